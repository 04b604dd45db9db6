#include <gtest/gtest.h>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/store/settings_store.h"
#include "temp_dir.h"

using namespace ember;
using ember::test::filesStartingWith;
using ember::test::readBytes;
using ember::test::TempDir;
using ember::test::writeBytes;
namespace fs = std::filesystem;

namespace {

/// The settings file as the JSON library reads it, as a plain map.
std::map<std::string, std::string> fileContents(const fs::path& dir) {
  return nlohmann::json::parse(readBytes(dir / "settings.json")).get<std::map<std::string, std::string>>();
}

const std::vector<std::pair<std::string, std::string>> kAwkwardValues = {
    {"plain", "hello"},
    {"empty", ""},
    {"quotes", "say \"hi\" and \\ back\\slash"},
    {"lines", "one\ntwo\r\n\tthree"},
    {"unicode", "h\xC3\xA9llo \xF0\x9F\x94\xA5 \xE6\x97\xA5\xE6\x9C\xAC \xE2\x80\xA8"},
    {"nul", std::string("before\0after", 12)},
    {"controls", "\x01\x1f\x7f"},
    {"record", R"({"moneyAmount":0,"currentLevelIndex":0,"unlockedFridgeBoxes":["meatBox","salmonBox"]})"},
};

}  // namespace

TEST(SettingsStore, ValuesRoundTripThroughTheFileByteForByte) {
  TempDir dir;
  ScopedCapture errors(LogChannel::Error);
  std::map<std::string, std::string> expected;
  {
    auto store = SettingsStore::open(dir.path());
    EXPECT_TRUE(store.keys().empty());
    for (const auto& [key, value] : kAwkwardValues) {
      ASSERT_TRUE(store.set(key, value)) << key;
      expected[key] = value;
      EXPECT_EQ(store.get(key), value) << key;
    }
    ASSERT_TRUE(store.set("plain", "changed"));
    expected["plain"] = "changed";
  }
  EXPECT_EQ(fileContents(dir.path()), expected);

  auto reopened = SettingsStore::open(dir.path());
  for (const auto& [key, value] : expected) {
    EXPECT_TRUE(reopened.has(key)) << key;
    EXPECT_EQ(reopened.get(key), value) << key;
  }
  std::vector<std::string> keys;
  for (const auto& [key, value] : expected) keys.push_back(key);
  EXPECT_EQ(reopened.keys(), keys);
  EXPECT_TRUE(errors.lines().empty());
  EXPECT_EQ(filesStartingWith(dir.path(), ""), std::vector<std::string>{"settings.json"});
}

TEST(SettingsStore, RemoveIsSavedAndMissingKeysFallBack) {
  TempDir dir;
  {
    auto store = SettingsStore::open(dir.path());
    ASSERT_TRUE(store.set("udata", "{}"));
    ASSERT_TRUE(store.set("other", "x"));
    EXPECT_TRUE(store.remove("udata"));
    EXPECT_FALSE(store.has("udata"));
    EXPECT_TRUE(store.remove("never-set"));
  }
  auto reopened = SettingsStore::open(dir.path());
  EXPECT_FALSE(reopened.has("udata"));
  EXPECT_EQ(reopened.get("udata"), std::nullopt);
  EXPECT_EQ(reopened.getOr("udata", "fallback"), "fallback");
  EXPECT_EQ(reopened.getOr("other", "fallback"), "x");
  EXPECT_EQ(reopened.keys(), std::vector<std::string>{"other"});
}

TEST(SettingsStore, TextThatIsNotUtf8IsRefusedAndChangesNothing) {
  const std::vector<std::string> badText = {
      "\xFF", "caf\xC3", "\xC0\xAF", "\xED\xA0\x80", std::string("ok\0\xFE", 4),
  };
  TempDir dir;
  auto store = SettingsStore::open(dir.path());
  ASSERT_TRUE(store.set("k", "good"));
  const std::string fileBefore = readBytes(dir.path() / "settings.json");
  for (const auto& bad : badText) {
    ScopedCapture errors(LogChannel::Error);
    EXPECT_FALSE(store.set("k", bad));
    EXPECT_FALSE(store.set(bad, "value"));
    ASSERT_EQ(errors.lines().size(), 2u);
    EXPECT_NE(errors.lines()[0].find("not valid UTF-8"), std::string::npos) << errors.lines()[0];
    EXPECT_NE(errors.lines()[1].find("not valid UTF-8"), std::string::npos) << errors.lines()[1];
    EXPECT_EQ(store.get("k"), "good");
    EXPECT_EQ(store.keys(), std::vector<std::string>{"k"});
  }
  EXPECT_EQ(readBytes(dir.path() / "settings.json"), fileBefore);
  EXPECT_TRUE(store.set("k", "still works"));
  EXPECT_EQ(SettingsStore::open(dir.path()).get("k"), "still works");
}

TEST(SettingsStore, KeysAreDataNeverPaths) {
  const std::vector<std::string> keys = {
      "../../etc/passwd", "a/b", "/absolute", "..", ".", "settings.json", "settings.json.tmp",
      "", "C:\\windows", std::string("nul\0key", 7), "~",
  };
  TempDir root;
  const fs::path dir = root.path() / "data";
  fs::create_directory(dir);
  {
    auto store = SettingsStore::open(dir);
    for (const auto& key : keys) ASSERT_TRUE(store.set(key, "v:" + key));
  }
  std::vector<fs::path> everything;
  for (const auto& entry : fs::recursive_directory_iterator(root.path()))
    everything.push_back(fs::relative(entry.path(), root.path()));
  std::sort(everything.begin(), everything.end());
  EXPECT_EQ(everything, (std::vector<fs::path>{"data", "data/settings.json"}));

  const auto onDisk = fileContents(dir);
  EXPECT_EQ(onDisk.size(), keys.size());
  auto reopened = SettingsStore::open(dir);
  for (const auto& key : keys) {
    EXPECT_EQ(onDisk.count(key), 1u) << key;
    EXPECT_EQ(reopened.get(key), "v:" + key) << key;
  }
}

TEST(SettingsStore, AFailedWriteIsReportedAndTheValueStaysInMemory) {
  struct Case {
    const char* name;
    void (*breakIt)(const fs::path& dir);
    void (*mend)(const fs::path& dir);
  };
  const Case cases[] = {
      {"directory removed", [](const fs::path& dir) { fs::remove_all(dir); },
       [](const fs::path& dir) { fs::create_directory(dir); }},
      {"temp name taken by a folder", [](const fs::path& dir) { fs::create_directory(dir / "settings.json.tmp"); },
       [](const fs::path& dir) { fs::remove(dir / "settings.json.tmp"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir root;
    const fs::path dir = root.path() / "data";
    fs::create_directory(dir);
    auto store = SettingsStore::open(dir);
    ASSERT_TRUE(store.set("first", "1"));
    c.breakIt(dir);
    {
      ScopedCapture errors(LogChannel::Error);
      EXPECT_FALSE(store.set("second", "2"));
      ASSERT_EQ(errors.lines().size(), 1u);
      EXPECT_NE(errors.lines()[0].find((dir / "settings.json").string()), std::string::npos) << errors.lines()[0];
      EXPECT_FALSE(store.set("third", "3"));
      EXPECT_FALSE(store.set("third", "3")) << "a value only in memory is written again, not taken as saved";
      EXPECT_EQ(errors.lines().size(), 1u) << "one line for the whole run of failures";
    }
    EXPECT_EQ(store.get("second"), "2");
    c.mend(dir);
    ASSERT_TRUE(store.set("third", "3")) << "the same value again: the retry writes it";
    auto reopened = SettingsStore::open(dir);
    EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"first", "second", "third"}));
    c.breakIt(dir);
    ScopedCapture errors(LogChannel::Error);
    EXPECT_FALSE(store.set("fourth", "4"));
    EXPECT_EQ(errors.lines().size(), 1u) << "a new failure after a save that worked is told again";
  }
}

TEST(SettingsStore, ASetThatChangesNothingWritesNothing) {
  TempDir dir;
  auto store = SettingsStore::open(dir.path());
  std::vector<fs::path> writes;
  store.setAfterSave([&writes](const fs::path& file) { writes.push_back(file); });
  ASSERT_TRUE(store.set("udata", "a"));
  ASSERT_TRUE(store.set("udata", "a"));
  ASSERT_TRUE(store.set("udata", "b"));
  ASSERT_TRUE(store.set("udata", "b"));
  ASSERT_TRUE(store.set("other", "b"));
  EXPECT_EQ(writes, std::vector<fs::path>(3, dir.path() / "settings.json"));
  EXPECT_EQ(fileContents(dir.path()), (std::map<std::string, std::string>{{"other", "b"}, {"udata", "b"}}));
}

TEST(SettingsStore, APlantedTempLinkIsNeverWrittenThrough) {
  TempDir root;
  const fs::path dir = root.path() / "data";
  fs::create_directory(dir);
  const fs::path target = root.path() / "target.txt";
  writeBytes(target, "outside the data directory");
  fs::create_symlink(target, dir / "settings.json.tmp");
  auto store = SettingsStore::open(dir);
  ScopedCapture errors(LogChannel::Error);
  ASSERT_TRUE(store.set("udata", "saved"));
  EXPECT_EQ(readBytes(target), "outside the data directory");
  EXPECT_FALSE(fs::is_symlink(fs::symlink_status(dir / "settings.json")));
  EXPECT_EQ(SettingsStore::open(dir).get("udata"), "saved");
  EXPECT_EQ(filesStartingWith(dir, ""), std::vector<std::string>{"settings.json"});
  EXPECT_TRUE(errors.lines().empty());
}

// The file is set aside whole; of its top-level entries those that still read one by one are
// kept (and written to a new file), so that damage beside the record does not cost the record.
TEST(SettingsStore, AFileThatDoesNotReadIsKeptAsideWithTheEntriesThatStillRead) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  using Kept = std::map<std::string, std::string>;
  struct Case {
    const char* name;
    std::string bytes;
    const char* problem;  ///< part of the error line
    Kept kept;
  };
  const Case cases[] = {
      {"garbage bytes", std::string("\x00\xFF\x13garbage", 10), "is not JSON", {}},
      {"empty file", "", "is not JSON", {}},
      {"truncated", R"({"udata":"{\"moneyAmount\":1)", "is not JSON", {}},
      {"array", R"(["udata", "x"])", "array instead of an object", {}},
      {"a number no double holds", R"({"udata":"{}","volume":1e999})", "number too large to read", {{"udata", "{}"}}},
      {"nested 100,000 deep", R"({"udata":)" + deep + "}", "nested deeper than 256 levels", {}},
      {"nested 100,000 deep beside the record", R"({"hat":)" + deep + R"(,"udata":"{}"})",
       "nested deeper than 256 levels", {{"udata", "{}"}}},
      {"a bare deep array", deep, "nested deeper than 256 levels", {}},
      {"bytes that are not UTF-8 beside the record", "{\"udata\":\"{}\",\"name\":\"\xC3\x28\"}", "is not JSON",
       {{"udata", "{}"}}},
      {"text after the object", R"({"udata":"{}","sound.muted":"1"} and more)", "is not JSON",
       {{"sound.muted", "1"}, {"udata", "{}"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    writeBytes(file, c.bytes);

    ScopedCapture errors(LogChannel::Error);
    auto store = SettingsStore::open(dir.path());
    Kept held;
    for (const auto& key : store.keys()) held[key] = *store.get(key);
    EXPECT_EQ(held, c.kept);
    const auto asides = filesStartingWith(dir.path(), "settings.json.corrupt-");
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(readBytes(dir.path() / asides[0]), c.bytes);
    if (c.kept.empty()) EXPECT_FALSE(fs::exists(file));
    else EXPECT_EQ(fileContents(dir.path()), c.kept) << "what was kept is on disk at once";
    ASSERT_EQ(errors.lines().size(), 1u);
    const std::string& line = errors.lines()[0];
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;
    EXPECT_NE(line.find(asides[0]), std::string::npos) << line;
    EXPECT_NE(line.find(c.problem), std::string::npos) << line;
    EXPECT_LT(line.size(), 400u) << "one readable line, not the file";
    EXPECT_NE(line.find(c.kept.empty() ? "started empty" : "kept the " + std::to_string(c.kept.size())),
              std::string::npos)
        << line;

    ASSERT_TRUE(store.set("udata", "fresh"));
    EXPECT_EQ(SettingsStore::open(dir.path()).get("udata"), "fresh");
    EXPECT_EQ(errors.lines().size(), 1u);
  }
}

TEST(SettingsStore, SomethingOtherThanAFileUnderItsNameIsMovedAsideUntouched) {
  struct Case {
    const char* name;
    void (*plant)(const fs::path& file, const fs::path& outside);
    const char* problem;
  };
  const Case cases[] = {
      {"a folder", [](const fs::path& file, const fs::path&) { fs::create_directories(file / "inside"); },
       "is a folder, not a file"},
      {"a link to a file outside", [](const fs::path& file, const fs::path& outside) {
         fs::create_symlink(outside, file); }, "is a symbolic link"},
      {"a pipe nobody writes to", [](const fs::path& file, const fs::path&) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
       "is a pipe, not a file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir root;
    const fs::path dir = root.path() / "data";
    fs::create_directory(dir);
    const fs::path outside = root.path() / "outside.json";
    writeBytes(outside, R"({"udata":"from outside"})");
    const fs::path file = dir / "settings.json";
    c.plant(file, outside);

    ScopedCapture errors(LogChannel::Error);
    auto store = SettingsStore::open(dir);
    EXPECT_FALSE(store.has("udata"));
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find(c.problem), std::string::npos) << errors.lines()[0];
    EXPECT_EQ(filesStartingWith(dir, "settings.json.corrupt-").size(), 1u);
    ASSERT_TRUE(store.set("udata", "mine"));
    EXPECT_EQ(SettingsStore::open(dir).get("udata"), "mine");
    EXPECT_EQ(readBytes(outside), R"({"udata":"from outside"})");
    EXPECT_EQ(errors.lines().size(), 1u);
  }
}

TEST(SettingsStore, EntriesThatAreNotTextAreDroppedAndEveryStringEntryIsKept) {
  const std::string record = R"({"moneyAmount":500,"currentLevelIndex":7,"unlockedFridgeBoxes":["meatBox"]})";
  struct Case {
    const char* name;
    std::string bytes;
    std::map<std::string, std::string> kept;
    const char* named;  ///< how the error line names what was dropped
  };
  const std::string recordJson = nlohmann::json(record).dump();
  const Case cases[] = {
      {"a boolean beside the record", R"({"udata":)" + recordJson + R"(,"sound":true})", {{"udata", record}},
       R"("sound" (boolean))"},
      {"several kinds", R"({"a":"fine","udata":12,"n":null,"o":{"moneyAmount":1},"l":[1],"b":"ok"})",
       {{"a", "fine"}, {"b", "ok"}}, R"("udata" (number), "n" (null), "o" (object) and "l" (array))"},
      {"nothing but bad entries", R"({"udata":false})", {}, R"("udata" (boolean))"},
      {"a second record that is a number", R"({"udata":)" + recordJson + R"(,"udata":12})", {{"udata", record}},
       R"("udata" (number))"},
      {"a number, then the record", R"({"udata":12,"udata":)" + recordJson + "}", {{"udata", record}},
       R"("udata" (number))"},
      {"two records", R"({"udata":)" + recordJson + R"(,"udata":"{}"})", {{"udata", record}},
       R"("udata" (a second one))"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const fs::path file = dir.path() / "settings.json";
    writeBytes(file, c.bytes);

    ScopedCapture errors(LogChannel::Error);
    auto store = SettingsStore::open(dir.path());
    std::map<std::string, std::string> held;
    for (const auto& key : store.keys()) held[key] = *store.get(key);
    EXPECT_EQ(held, c.kept);
    EXPECT_EQ(fileContents(dir.path()), c.kept) << "the file is rewritten without the dropped entries";
    const auto asides = filesStartingWith(dir.path(), "settings.json.corrupt-");
    ASSERT_EQ(asides.size(), 1u);
    EXPECT_EQ(readBytes(dir.path() / asides[0]), c.bytes) << "a copy of the file as it was";
    ASSERT_EQ(errors.lines().size(), 1u);
    const std::string& line = errors.lines()[0];
    EXPECT_NE(line.find(c.named), std::string::npos) << line;
    EXPECT_NE(line.find(asides[0]), std::string::npos) << line;
    EXPECT_NE(line.find(file.string()), std::string::npos) << line;

    auto reopened = SettingsStore::open(dir.path());
    EXPECT_EQ(reopened.keys().size(), c.kept.size());
    EXPECT_EQ(errors.lines().size(), 1u) << "the rewritten file reads cleanly";
  }
}

TEST(SettingsStore, ALongListOfDroppedEntriesIsCountedNotSpelledOut) {
  nlohmann::json doc = {{"udata", "kept"}};
  for (int i = 0; i < 16000; ++i) doc["n" + std::to_string(i)] = i;
  const auto contents = SettingsStore::parse(doc.dump());
  EXPECT_EQ(contents.dropped.size(), 16000u);
  EXPECT_EQ(contents.values, (SettingsStore::Values{{"udata", "kept"}}));

  TempDir dir;
  writeBytes(dir.path() / "settings.json", doc.dump());
  ScopedCapture errors(LogChannel::Error);
  auto store = SettingsStore::open(dir.path());
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_NE(errors.lines()[0].find("and 15992 more"), std::string::npos) << errors.lines()[0];
  EXPECT_LT(errors.lines()[0].size(), 600u);
}

TEST(SettingsStore, AHugeKeyIsQuotedByItsStartOnly) {
  const std::string huge(200000, 'k');
  TempDir dir;
  writeBytes(dir.path() / "settings.json", "{\"udata\": \"kept\", \"" + huge + "\": 5}");
  ScopedCapture errors(LogChannel::Error);
  auto store = SettingsStore::open(dir.path());
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_LT(errors.lines()[0].size(), 600u);
  EXPECT_NE(errors.lines()[0].find("(200000 bytes) (number)"), std::string::npos) << errors.lines()[0].substr(0, 300);
  EXPECT_EQ(store.getOr("udata", ""), "kept");

  ScopedCapture refused(LogChannel::Error);
  EXPECT_FALSE(store.set(huge + "\xff", "v"));
  ASSERT_EQ(refused.lines().size(), 1u);
  EXPECT_LT(refused.lines()[0].size(), 300u);
}

TEST(SettingsStore, TheFileNeverGrowsPastItsStatedSize) {
  TempDir dir;
  auto store = SettingsStore::open(dir.path());
  ASSERT_TRUE(store.set("udata", "small"));
  const std::string big(SettingsStore::maxFileBytes, 'v');
  for (const char* key : {"udata", "other"}) {
    SCOPED_TRACE(key);
    ScopedCapture errors(LogChannel::Error);
    EXPECT_FALSE(store.set(key, big));
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find("more than a settings file may hold (1048576); nothing stored"), std::string::npos)
        << errors.lines()[0];
    EXPECT_EQ(store.keys(), std::vector<std::string>{"udata"});
    EXPECT_EQ(store.getOr("udata", ""), "small");
    EXPECT_EQ(fileContents(dir.path()), (std::map<std::string, std::string>{{"udata", "small"}}));
  }
  EXPECT_TRUE(store.set("other", std::string(SettingsStore::maxFileBytes / 2, 'v')));
}

TEST(SettingsStore, AnOversizedFileIsSetAsideWholeAndOnlyTheEntriesOfItsHeadAreKept) {
  const std::string junk(SettingsStore::maxFileBytes * 3, 'v');
  std::string tiny = "{";
  for (size_t i = 0; tiny.size() <= SettingsStore::maxFileBytes; ++i) tiny += "\"" + std::to_string(i) + "\":\"\",";
  tiny.back() = '}';
  struct Case {
    const char* name;
    std::string text;
    SettingsStore::Values kept;
  };
  const Case cases[] = {
      {"the record before a huge entry", "{\"udata\": \"kept\", \"junk\": \"" + junk + "\"}", {{"udata", "kept"}}},
      {"the record inside a huge one", "{\"udata\": \"" + junk + "\"}", {}},
      {"the record past the head", "{\"junk\": \"" + junk + "\", \"udata\": \"unread\"}", {}},
      {"the record before a huge tail of spaces", "{\"udata\": \"kept\"}" + std::string(SettingsStore::maxFileBytes, ' '),
       {{"udata", "kept"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    writeBytes(dir.path() / "settings.json", c.text);
    ScopedCapture errors(LogChannel::Error);
    auto store = SettingsStore::open(dir.path());
    ASSERT_EQ(errors.lines().size(), 1u);
    EXPECT_NE(errors.lines()[0].find("is " + std::to_string(c.text.size()) +
                                     " bytes, more than a settings file may hold (1048576); only its first 524288 "
                                     "bytes were read; moved it aside to settings.json.corrupt-"),
              std::string::npos)
        << errors.lines()[0];
    SettingsStore::Values held;
    for (const std::string& key : store.keys()) held[key] = store.getOr(key, "");
    EXPECT_EQ(held, c.kept);
    const auto aside = filesStartingWith(dir.path(), "settings.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readBytes(dir.path() / aside[0]), c.text) << "set aside whole";
    if (c.kept.empty()) EXPECT_FALSE(fs::exists(dir.path() / "settings.json"));
    else EXPECT_EQ(fileContents(dir.path()), (std::map<std::string, std::string>(c.kept.begin(), c.kept.end())));
    ASSERT_TRUE(store.set("udata", "fresh"));
    EXPECT_LT(fs::file_size(dir.path() / "settings.json"), 100u);
  }

  // The most entries a head can hold, written again, stay under the cap.
  TempDir dir;
  writeBytes(dir.path() / "settings.json", tiny);
  ScopedCapture errors(LogChannel::Error);
  auto store = SettingsStore::open(dir.path());
  EXPECT_GT(store.keys().size(), SettingsStore::oversizedHeadBytes / 16);
  EXPECT_LE(fs::file_size(dir.path() / "settings.json"), SettingsStore::maxFileBytes);
  EXPECT_EQ(SettingsStore::open(dir.path()).keys().size(), store.keys().size());
  EXPECT_EQ(errors.lines().size(), 1u) << "the file written again reads whole";
}

TEST(SettingsStore, AByteOrderMarkIsAcceptedAsInContentFiles) {
  const auto contents = SettingsStore::parse("\xEF\xBB\xBF{\"udata\": \"kept\"}");
  EXPECT_TRUE(contents.problem.empty()) << contents.problem;
  EXPECT_TRUE(contents.dropped.empty());
  EXPECT_EQ(contents.values, (SettingsStore::Values{{"udata", "kept"}}));
}

TEST(SettingsStore, ParseReadsBytesWithoutAFile) {
  const auto good = SettingsStore::parse(R"({"b":"2","a":"1"})");
  EXPECT_TRUE(good.problem.empty());
  EXPECT_TRUE(good.dropped.empty());
  EXPECT_EQ(good.values, (SettingsStore::Values{{"a", "1"}, {"b", "2"}}));
  const auto bad = SettingsStore::parse("{\"a\":\"\xFF\"}");
  EXPECT_NE(bad.problem.find("is not JSON"), std::string::npos) << bad.problem;
  EXPECT_TRUE(bad.values.empty());
}

TEST(SettingsStore, AnAsideFileIsNeverOverwritten) {
  // Three bad files in quick succession: at least two get the same second in their name.
  TempDir dir;
  const std::vector<std::string> contents = {"first bad", "second bad", "third bad"};
  for (const auto& bytes : contents) {
    writeBytes(dir.path() / "settings.json", bytes);
    SettingsStore::open(dir.path());
  }
  const auto asides = filesStartingWith(dir.path(), "settings.json.corrupt-");
  ASSERT_EQ(asides.size(), 3u);
  std::vector<std::string> kept;
  for (const auto& name : asides) kept.push_back(readBytes(dir.path() / name));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first bad", "second bad", "third bad"}));
}

TEST(SettingsStore, CurrentIsTheInstalledStoreElseADetachedOne) {
  TempDir dir;
  auto store = SettingsStore::open(dir.path());
  SettingsStore::setCurrent(&store);
  EXPECT_EQ(&SettingsStore::current(), &store);
  EXPECT_TRUE(SettingsStore::current().set("udata", "saved"));
  SettingsStore::setCurrent(nullptr);
  EXPECT_EQ(SettingsStore::open(dir.path()).get("udata"), "saved");

  SettingsStore& detached = SettingsStore::current();
  EXPECT_NE(&detached, &store);
  EXPECT_TRUE(detached.filePath().empty());
  ScopedCapture errors(LogChannel::Error);
  EXPECT_FALSE(detached.set("udata", "memory only"));
  EXPECT_EQ(detached.get("udata"), "memory only");
  EXPECT_EQ(errors.lines().size(), 1u);
  EXPECT_FALSE(detached.remove("udata"));
  EXPECT_FALSE(detached.has("udata"));
}
