/*
 * Checks a cache of GL program binaries that is kept in one file, keyed by shader sources and tied
 * to one driver string. The tests without GL work on the file alone: they open a cache at a path,
 * ask what it found there, and where they put and save a binary, they open a second cache on that
 * path to see what reached the disk. The GL test first records a reference picture and the
 * binaries behind it, then rewrites the file in several ways. Each variant must give the same
 * pixels and leave a usable file behind.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "engine/render/gl/detail/program_cache.h"
#include "tests/engine/gl_scene.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using ember::test::GlScene;
using ember::test::TempDir;

namespace {

constexpr const char* kDriver = "Vendor\nRenderer 1\n3.3 Driver 7.1\n3.30\n";

void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The second binary has a zero byte in the middle, so its length of 7 is passed explicitly; built
// from the bare literal, the string would stop after "sha". It shows that the file stores lengths
// and does not rely on terminators.
const std::map<std::string, ProgramCache::Binary> kTwo = {{"lit sources", {7, "lit binary"}},
                                                          {"shadow sources", {7, std::string("sha\0dow", 7)}}};

/// Sets an environment variable for the test's length.
class ScopedEnv {
 public:
  // The old value is copied into a string before setenv runs, because the pointer from getenv may
  // not survive the change. The name is kept only as a pointer, so it must outlive the guard; a
  // string literal does.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    // A variable that was not set before is removed again and not set to an empty string, since a
    // reader can tell the two apart.
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(ProgramCache, AFileOfThisDriverGivesItsBinariesBack) {
  TempDir dir;
  const auto file = dir.path() / "programs.bin";
  writeBytes(file, ProgramCache::encode(kDriver, kTwo));
  ProgramCache cache(file, kDriver);
  EXPECT_EQ(cache.found(), ProgramCache::Found::binaries);
  ASSERT_NE(cache.find("shadow sources"), nullptr);
  EXPECT_EQ(cache.find("shadow sources")->bytes, std::string("sha\0dow", 7));
  EXPECT_EQ(cache.find("lit sources")->format, 7u);
  EXPECT_EQ(cache.find("other sources"), nullptr);
  // Reading a good file leaves nothing to save; only a put makes the cache dirty.
  EXPECT_FALSE(cache.dirty());
}

TEST(ProgramCache, AnythingButAFileOfThisDriverIsReadAsEmptyAndReplacedWhole) {
  const std::string good = ProgramCache::encode(kDriver, kTwo);
  std::string flipped = good;
  // Flipping one bit keeps the length intact, so a check of sizes alone could not notice it.
  flipped[good.size() / 2] ^= 0x20;
  std::string lying = good;  // a count past the entries, its checksum made to match
  lying.resize(lying.size() - 8);
  // The count follows 8 leading bytes, a 4-byte field and the driver string: 8 + 4 + 38 puts it at
  // offset 50. Its first byte becomes 9 while only two entries follow.
  lying[8 + 4 + std::string(kDriver).size()] = 9;
  {
    // The checksum runs over everything before it, one xor and one multiplication per byte, and
    // fills the last 8 bytes that were cut off above. With it matching, the file can only be
    // refused by the bounds check on the entries.
    uint64_t h = 14695981039346656037ull;
    for (const char c : lying) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    lying.append(reinterpret_cast<const char*>(&h), sizeof h);
  }
  struct Case {
    const char* name;
    std::optional<std::string> bytes;  ///< nullopt: no file
    ProgramCache::Found found;
    // Having no file, or one from another driver, is an ordinary start and gives no message; only
    // damage has to be explained.
    bool saysWhy;
  };
  const Case cases[] = {
      {"no file", std::nullopt, ProgramCache::Found::nothing, false},
      {"another driver or version", ProgramCache::encode("Vendor\nRenderer 1\n3.3 Driver 7.2\n3.30\n", kTwo),
       ProgramCache::Found::otherDriver, false},
      {"empty", std::string(), ProgramCache::Found::damaged, true},
      {"cut after the magic", good.substr(0, 10), ProgramCache::Found::damaged, true},
      {"cut in the last binary", good.substr(0, good.size() - 12), ProgramCache::Found::damaged, true},
      {"one byte changed", flipped, ProgramCache::Found::damaged, true},
      {"a count past its entries", lying, ProgramCache::Found::damaged, true},
      {"another program's file", std::string("\x89PNG\r\n\x1a\n and then some bytes of a picture"),
       ProgramCache::Found::damaged, true},
      {"bytes after a good file", good + "more", ProgramCache::Found::damaged, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own folder, so the file saved by one case cannot turn up in the next,
    // which matters most for the case that has no file.
    TempDir dir;
    const auto file = dir.path() / "programs.bin";
    if (c.bytes) writeBytes(file, *c.bytes);
    ProgramCache cache(file, kDriver);
    EXPECT_EQ(cache.found(), c.found);
    EXPECT_EQ(cache.problem().empty(), !c.saysWhy) << cache.problem();
    EXPECT_EQ(cache.find("lit sources"), nullptr);
    // The program compiled from source replaces the file whole.
    cache.put("lit sources", {7, "fresh binary"});
    ASSERT_TRUE(cache.dirty());
    EXPECT_EQ(cache.save(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "programs.bin.tmp"));
    ProgramCache again(file, kDriver);
    EXPECT_EQ(again.found(), ProgramCache::Found::binaries);
    ASSERT_NE(again.find("lit sources"), nullptr);
    EXPECT_EQ(again.find("lit sources")->bytes, "fresh binary");
    // The second entry was in several of the files above, but a refused file contributes nothing
    // to the new one: only what was put since then is saved.
    EXPECT_EQ(again.find("shadow sources"), nullptr);
  }
}

// The link is placed once at the final name and once at the temp name, both pointing to a file
// outside the data folder. The save must still succeed, leave the outside file as it was and end
// with a regular file that can be read back.
TEST(ProgramCache, ALinkPlantedUnderTheFileOrItsTempFileIsNeverWrittenThrough) {
  for (const char* planted : {"programs.bin", "programs.bin.tmp"}) {
    SCOPED_TRACE(planted);
    TempDir dir;
    const auto outside = dir.path() / "outside.txt";
    writeBytes(outside, "not the game's");
    std::filesystem::create_directory(dir.path() / "data");
    std::filesystem::create_symlink(outside, dir.path() / "data" / planted);
    ProgramCache cache(dir.path() / "data" / "programs.bin", kDriver);
    cache.put("lit sources", {7, "fresh binary"});
    EXPECT_EQ(cache.save(), "");
    std::ifstream in(outside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path() / "data" / "programs.bin"));
    ProgramCache again(dir.path() / "data" / "programs.bin", kDriver);
    ASSERT_NE(again.find("lit sources"), nullptr);
    EXPECT_EQ(again.find("lit sources")->bytes, "fresh binary");
  }
}

TEST(ProgramCache, AFolderThatCannotBeWrittenIsSaidOnceAndTriedAgainOnlyForANewBinary) {
  TempDir dir;
  ProgramCache cache(dir.path() / "no such folder" / "programs.bin", kDriver);
  cache.put("lit sources", {7, "binary"});
  EXPECT_NE(cache.save(), "");
  // A failed save clears the dirty state too, so the next save returns an empty string without
  // reporting the same failure again.
  EXPECT_FALSE(cache.dirty());
  EXPECT_EQ(cache.save(), "");
}

// The GL side: a frame compiles only what it draws, keeps the binaries, and a start whose
// file the driver cannot use draws the same frame from the sources and writes the file anew.
TEST(GlProgramCache, AFrameKeepsWhatItDrewAndABadFileIsCompiledFromSourceAndReplaced) {
  TempDir dir;
  // Mesa offers program binaries only with its own cache on; that one goes in our folder.
  ScopedEnv cacheOn("MESA_SHADER_CACHE_DISABLE", "false");
  // Both variables must be set before the first GlScene creates its context. They are declared
  // after the folder, so they are restored before it is deleted.
  ScopedEnv cacheDir("MESA_SHADER_CACHE_DIR", (dir.path() / "mesa").c_str());
  const auto file = dir.path() / "gl-programs.bin";
  const glm::vec4 sky{0.3f, 0.5f, 0.8f, 1.0f};
  const auto boxFrame = [&](GlScene& s) {
    s.camera({0.0f, 3.0f, -6.0f}, {0.0f, 0.3f, 0.0f}, sky);
    s.keyLight(glm::normalize(glm::vec3(1.0f, -1.0f, 0.5f)), {1.0f, 0.92f, 0.8f});
    s.shape("plane", {0.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 10.0f}, "lit", {0.6f, 0.6f, 0.6f, 1.0f});
    s.shape("box", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f), "lit", {0.9f, 0.1f, 0.1f, 1.0f});
    return s.frame();
  };

  PixelImage reference;
  std::string driver;
  std::map<std::string, ProgramCache::Binary> kept;
  {
    GlScene s(96, 96, file);
    EMBER_REQUIRE_GL(s);
    if (!s.gl().programCache()) GTEST_SKIP() << "this driver keeps no program binaries (Mesa: not once a test before in this process "
                                        "turned its shader cache off)";
    s.camera({0.0f, 3.0f, -6.0f}, {0.0f, 0.0f, 0.0f}, sky);
    s.frame();
    EXPECT_FALSE(std::filesystem::exists(file)) << "a frame of sky alone compiles nothing";
  }
  {
    GlScene s(96, 96, file);
    reference = boxFrame(s);
    driver = s.gl().programCache()->driver();
  }
  {
    ProgramCache written(file, driver);
    ASSERT_EQ(written.found(), ProgramCache::Found::binaries);
    kept = written.binaries();
  }
  // The lit meshes and their shadows; no particle was drawn, so none is compiled.
  EXPECT_EQ(kept.size(), 2u);

  std::map<std::string, ProgramCache::Binary> refused = kept;
  // Only the bytes of each binary are spoiled; length and format stay. Encoded again, the file is
  // well formed with a matching checksum, so the cache accepts it and the driver is the one to
  // refuse.
  for (auto& [sources, binary] : refused) binary.bytes.assign(binary.bytes.size(), '\x5a');
  const std::string good = ProgramCache::encode(driver, kept);
  struct Case {
    const char* name;
    std::string bytes;
    bool errorLine;  ///< a damaged file is named on the error log
  };
  const Case cases[] = {
      {"binaries the driver takes", good, false},
      {"binaries the driver refuses", ProgramCache::encode(driver, refused), false},
      {"another driver's file", ProgramCache::encode(driver + "older\n", refused), false},
      {"a file cut short", good.substr(0, good.size() / 2), true},
      {"foreign bytes", std::string(4096, '\x01'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeBytes(file, c.bytes);
    // The capture starts before the scene does, so that a line logged while the file is being
    // opened is counted as well.
    ScopedCapture errors(LogChannel::Error);
    PixelImage image;
    {
      GlScene s(96, 96, file);
      ASSERT_TRUE(s.ok()) << s.problem();
      image = boxFrame(s);
    }
    EXPECT_EQ(image.rgba, reference.rgba);
    EXPECT_EQ(errors.lines().size(), c.errorLine ? 1u : 0u);
    if (c.errorLine && !errors.lines().empty()) {
      EXPECT_NE(errors.lines()[0].find(file.string()), std::string::npos) << errors.lines()[0];
    }
    ProgramCache after(file, driver);
    ASSERT_EQ(after.found(), ProgramCache::Found::binaries);
    EXPECT_EQ(after.binaries().size(), kept.size());
    for (const auto& [sources, binary] : after.binaries()) {
      ASSERT_TRUE(kept.count(sources));
      EXPECT_NE(binary.bytes, refused.at(sources).bytes) << "a refused binary is replaced";
    }
    // Only the first file may stay untouched, so it is compared byte for byte with what was
    // written before the scene started.
    if (&c == &cases[0]) {
      EXPECT_EQ(readBytes(file), good) << "binaries the driver takes are not written again";
    }
  }
}
