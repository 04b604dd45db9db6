/*
 * Checks the saved player record and the game manager that edits it, using a real settings store
 * in a temporary folder. The fixture makes its store the current one, which SaveLoad and
 * GameManager then read and write, while the tests open the same folder again to see what reached
 * the disk. The manager tests save a record first and build the scene second, because the manager
 * loads its record as it is created. They then call one of its methods and compare the record in
 * memory, the text on disk, the label and the log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/loop/engine.h"
#include "engine/store/settings_store.h"
#include "game/core/game_manager.h"
#include "game/core/save_load.h"
#include "game/ui/in_game_ui_controller.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::game;

namespace {

// The exact stored bytes, so key order and the lack of spaces matter. It must agree with the
// defaults of PlayerData and with the box lists spelled out in the tests below.
constexpr const char* kDefaultText =
    R"({"moneyAmount":0,"currentLevelIndex":0,"unlockedFridgeBoxes":["meatBox","salmonBox","pepperBox","eggPlantBox"]})";

// Sets the same three fields that expectRecord compares. A field added to PlayerData has to go
// into both helpers before these tests notice it.
PlayerData record(int32_t money, int32_t level, std::vector<std::string> boxes) {
  PlayerData d;
  d.moneyAmount = money;
  d.currentLevelIndex = level;
  d.unlockedFridgeBoxes = std::move(boxes);
  return d;
}

// Compares field by field without stopping, so one failure shows each field that differs. The box
// lists must match in order and in repeats, not just in content.
void expectRecord(const PlayerData& actual, const PlayerData& expected) {
  EXPECT_EQ(actual.moneyAmount, expected.moneyAmount);
  EXPECT_EQ(actual.currentLevelIndex, expected.currentLevelIndex);
  EXPECT_EQ(actual.unlockedFridgeBoxes, expected.unlockedFridgeBoxes);
}

/// A settings store in a fresh folder, installed as the current one for the test.
class Progress : public ::testing::Test {
 protected:
  // The current store is this member's address, not a copy, so the destructor has to take it back.
  Progress() : store(SettingsStore::open(dir.path())) { SettingsStore::setCurrent(&store); }
  // Runs before the members are destroyed, so the current pointer never refers to a dead store.
  ~Progress() override { SettingsStore::setCurrent(nullptr); }

  /// What a later run would read from disk.
  std::optional<std::string> onDisk(const char* key) const { return SettingsStore::open(dir.path()).get(key); }

  // Declared before the store because members are built in this order and destroyed in reverse:
  // the folder must exist when the store opens and outlive it.
  test::TempDir dir;
  SettingsStore store;
};

// The fresh folder has no "udata" key, so loading takes the default path and writes the new record
// itself. The debug capture shows that this write does not log the line SavePlayer logs.
TEST_F(Progress, FirstRunStoresTheDefaultRecordWithoutTheSavedLine) {
  ScopedCapture debug(LogChannel::Debug);
  ScopedCapture errors(LogChannel::Error);
  const PlayerData loaded = SaveLoad::LoadPlayer();
  expectRecord(loaded, record(0, 0, {"meatBox", "salmonBox", "pepperBox", "eggPlantBox"}));
  EXPECT_EQ(onDisk("udata"), kDefaultText);
  // Ties the struct's own default values to the text, which lets the tests below use PlayerData{}
  // as the new record.
  EXPECT_EQ(SaveLoad::convertJson(PlayerData{}), kDefaultText);
  EXPECT_EQ(debug.count("Player data saved."), 0);
  EXPECT_TRUE(errors.lines().empty());
}

// The trace line carries the money and the level but not the boxes. The two channels are captured
// apart, so each one's lines are fixed but not the order between them.
TEST_F(Progress, SavePlayerStoresTheTextThenLogsAndTraces) {
  ScopedCapture debug(LogChannel::Debug);
  ScopedCapture trace(LogChannel::Trace);
  const PlayerData data = record(120, 7, {"meatBox"});
  SaveLoad::SavePlayer(data);
  EXPECT_EQ(onDisk("udata"), R"({"moneyAmount":120,"currentLevelIndex":7,"unlockedFridgeBoxes":["meatBox"]})");
  EXPECT_EQ(onDisk("udata"), SaveLoad::convertJson(data));
  EXPECT_EQ(debug.lines(), std::vector<std::string>{"Player data saved."});
  EXPECT_EQ(trace.lines(),
            std::vector<std::string>{R"({"event":"save","key":"udata","moneyAmount":120,"currentLevelIndex":7})"});
}

// Takes records through text and back: negative and extreme numbers, a repeated box, an empty
// list, and names with non-ASCII characters, quotes, a backslash or no characters.
TEST_F(Progress, WrittenRecordsReadBackUnchanged) {
  const std::vector<PlayerData> cases = {
      record(0, 0, {"meatBox", "salmonBox", "pepperBox", "eggPlantBox"}),
      record(-30, 12, {"meatBox", "meatBox"}),
      record(INT32_MAX, INT32_MIN, {}),
      record(INT32_MIN, INT32_MAX, {"Kürbis", "茄子Box", "🔥", "quote\"back\\slash", ""}),
  };
  for (const PlayerData& data : cases) {
    SCOPED_TRACE(SaveLoad::convertJson(data));
    ScopedCapture errors(LogChannel::Error);
    SaveLoad::SavePlayer(data);
    const std::string stored = *store.get("udata");
    SettingsStore reopened = SettingsStore::open(dir.path());
    // LoadPlayer reads the current store, so switching to the reopened one makes it parse what
    // came from disk. The switch back must come before this local store ends with the iteration
    // and before the next SavePlayer.
    SettingsStore::setCurrent(&reopened);
    const PlayerData loaded = SaveLoad::LoadPlayer();
    SettingsStore::setCurrent(&store);
    expectRecord(loaded, data);
    // Loading must lose nothing, so writing the loaded record again gives the same bytes. The next
    // check shows that loading did not alter the stored text.
    EXPECT_EQ(SaveLoad::convertJson(loaded), stored);
    EXPECT_EQ(reopened.get("udata"), stored);
    EXPECT_TRUE(errors.lines().empty());
  }
}

// One stored text and the outcome of loading it. An expected value of {} is the default record: no
// money, level 0 and the four starting boxes.
struct StoredText {
  const char* name;
  std::string text;
  PlayerData expected;
  /// What the error line says is wrong; empty when the text reads.
  std::string fault;
};

// One bad field rejects the whole text: money 5 beside level 1.5 loads as money 0, not 5. A
// missing key is no fault and takes its default, so money 55 and level 2 without boxes load with
// the four starting boxes.
TEST_F(Progress, StoredTextsThatDoNotReadAreKeptAsideAndANewRecordIsUsed) {
  const std::vector<std::string> defaults = {"meatBox", "salmonBox", "pepperBox", "eggPlantBox"};
  // The integer cases sit on both sides of the 32-bit range: 2147483647 reads and 2147483648 does
  // not, -2147483648 reads and -2147483649 does not.
  const std::vector<StoredText> cases = {
      {"not JSON", R"({"moneyAmount":12)", {}, "is not JSON (parse error"},
      {"empty", "", {}, "is not JSON (parse error"},
      {"nested 100,000 deep", R"({"moneyAmount":5,"hat":)" + std::string(100000, '[') + std::string(100000, ']') + "}",
       {}, "is nested deeper than 256 levels"},
      {"money no double holds", R"({"moneyAmount":1e999,"currentLevelIndex":1,"unlockedFridgeBoxes":[]})", {},
       "holds a number too large to read"},
      {"array", "[12,3]", {}, "is not a JSON object"},
      {"money as a string", R"({"moneyAmount":"12","currentLevelIndex":1,"unlockedFridgeBoxes":[]})", {},
       R"(has a "moneyAmount" that is not a 32-bit integer)"},
      {"money 2^31", R"({"moneyAmount":2147483648,"currentLevelIndex":1,"unlockedFridgeBoxes":[]})", {},
       R"(has a "moneyAmount" that is not a 32-bit integer)"},
      {"money -2^31-1", R"({"moneyAmount":-2147483649,"currentLevelIndex":1,"unlockedFridgeBoxes":[]})", {},
       R"(has a "moneyAmount" that is not a 32-bit integer)"},
      {"level as a fraction", R"({"moneyAmount":5,"currentLevelIndex":1.5,"unlockedFridgeBoxes":[]})", {},
       R"(has a "currentLevelIndex" that is not a 32-bit integer)"},
      {"number among boxes", R"({"moneyAmount":5,"currentLevelIndex":1,"unlockedFridgeBoxes":["meatBox",3]})", {},
       R"(has an "unlockedFridgeBoxes" that is not a list of strings)"},
      {"boxes as a string", R"({"moneyAmount":5,"currentLevelIndex":1,"unlockedFridgeBoxes":"meatBox"})", {},
       R"(has an "unlockedFridgeBoxes" that is not a list of strings)"},
      {"missing boxes", R"({"moneyAmount":55,"currentLevelIndex":2})", record(55, 2, defaults), ""},
      {"missing money", R"({"currentLevelIndex":2,"unlockedFridgeBoxes":["salmonBox"]})",
       record(0, 2, {"salmonBox"}), ""},
      {"unknown key", R"({"moneyAmount":5,"hat":{"a":[1]},"currentLevelIndex":1,"unlockedFridgeBoxes":["x"]})",
       record(5, 1, {"x"}), ""},
      {"keys in another order", R"({"unlockedFridgeBoxes":[],"currentLevelIndex":9,"moneyAmount":-4})",
       record(-4, 9, {}), ""},
      {"32-bit limits", R"({"moneyAmount":2147483647,"currentLevelIndex":-2147483648,"unlockedFridgeBoxes":[]})",
       record(INT32_MAX, INT32_MIN, {}), ""},
  };
  for (const StoredText& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case left. A different text still under this key would send the new
    // one to "udata.bad-2", and the check on "udata.bad" below would fail.
    store.remove("udata.bad");
    store.set("udata", c.text);
    ScopedCapture debug(LogChannel::Debug);
    ScopedCapture errors(LogChannel::Error);
    const PlayerData loaded = SaveLoad::LoadPlayer();
    expectRecord(loaded, c.expected);
    EXPECT_EQ(debug.count("Player data saved."), 0);
    if (c.fault.empty()) {
      EXPECT_TRUE(errors.lines().empty());
      // A text that reads is left as it was, with its key order, unknown keys and missing keys,
      // until something saves.
      EXPECT_EQ(onDisk("udata"), c.text);
      EXPECT_FALSE(onDisk("udata.bad"));
    } else {
      // Stops the test here on a wrong count, since the next line takes the first element.
      ASSERT_EQ(errors.lines().size(), 1u);
      const std::string& line = errors.lines()[0];
      // Searching backwards from position 0 can only match at the start, so this is a prefix test.
      EXPECT_EQ(line.rfind("SaveLoad: the stored \"udata\" " + c.fault, 0), 0u) << line;
      const std::string end = "; it is kept under \"udata.bad\" and a new record is used";
      // The min keeps the start position from wrapping below zero when the line is shorter than
      // the ending; the whole line is then compared and the check fails with its text.
      EXPECT_EQ(line.substr(line.size() - std::min(line.size(), end.size())), end) << line;
      EXPECT_EQ(onDisk("udata.bad"), c.text);
      EXPECT_EQ(onDisk("udata"), kDefaultText);
    }
  }
}

// Each load replaces the unreadable text with the default record, so the test sets "udata" again
// before the next one. Three loads give three error lines but only two kept texts, as the third
// text matches the first.
TEST_F(Progress, ASecondUnreadableTextIsKeptBesideTheFirstNotOverIt) {
  store.set("udata", "first bad");
  ScopedCapture errors(LogChannel::Error);
  SaveLoad::LoadPlayer();
  store.set("udata", "second bad");
  SaveLoad::LoadPlayer();
  store.set("udata", "first bad");  // the same text again needs no third key
  SaveLoad::LoadPlayer();
  EXPECT_EQ(onDisk("udata.bad"), "first bad");
  EXPECT_EQ(onDisk("udata.bad-2"), "second bad");
  EXPECT_FALSE(onDisk("udata.bad-3"));
  ASSERT_EQ(errors.lines().size(), 3u);
  EXPECT_NE(errors.lines()[1].find(R"(it is kept under "udata.bad-2")"), std::string::npos) << errors.lines()[1];
}

/// A game scene with the money label and a GameManager, built from what the store holds.
class ManagerScene {
 public:
  // The manager is added before its controller exists. Holding the build open until endBuild lets
  // the references be set first, so the load already finds the label to write to.
  ManagerScene() {
    World& w = engine.world();
    w.beginBuild();
    manager = &w.createObject("Game").addComponent<GameManager>();
    GameObject& overlay = w.createObject("Overlay");
    ui = &overlay.addComponent<InGameUIController>();
    money = &w.createObject("Money", &overlay.transform()).addComponent<Text>();
    ui->moneyAmount = money;
    manager->gameUIController = ui;
    w.endBuild();
  }
  // The pointers below refer to objects in this engine's world and are good only while the scene
  // lives.
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  GameManager* manager = nullptr;
  InGameUIController* ui = nullptr;
  Text* money = nullptr;
};

// The frame rate is first set to -1, so the 60 can only come from creating the manager. No tick
// runs: the record and the label are ready when the build ends.
TEST_F(Progress, CreationSetsTheFrameRateLoadsTheRecordAndShowsTheMoney) {
  SaveLoad::SavePlayer(record(-30, 3, {"meatBox"}));
  Time::setTargetFrameRate(-1);
  ManagerScene s;
  EXPECT_EQ(Time::targetFrameRate(), 60);
  EXPECT_EQ(GameManager::instance.get(), s.manager);
  expectRecord(s.manager->playerData, record(-30, 3, {"meatBox"}));
  EXPECT_EQ(s.money->text, "-30");
}

// The spend flag picks SpendMoney or AddMoney. The amount is signed, so either call can move the
// money both ways.
struct MoneyCase {
  const char* name;
  bool spend;
  int32_t start;
  int32_t amount;
  int32_t expected;
};

// Money stops at the 32-bit limits instead of wrapping. Spending INT32_MIN from 0 gives
// 2147483648, one too many, so it stays at INT32_MAX. From -5 it gives 2147483643, which fits and
// must come out exact, so the sum needs a wider type than 32 bits.
TEST_F(Progress, SpendAndAddMoneyStoreAtOnceAndShowTheMoney) {
  const std::vector<MoneyCase> cases = {
      {"spend 30 of 100", true, 100, 30, 70},
      {"earn a negative amount", false, 20, -50, -30},
      {"spend below zero", true, 10, 25, -15},
      {"spend INT_MIN", true, 0, INT32_MIN, INT32_MAX},
      {"spend INT_MIN from below zero", true, -5, INT32_MIN, INT32_MAX - 4},
      {"spend past the bottom", true, INT32_MIN + 1, 2, INT32_MIN},
      {"spend a negative amount past the top", true, INT32_MAX, -1, INT32_MAX},
      {"earn past the top", false, INT32_MAX - 1, 5, INT32_MAX},
      {"earn INT_MIN past the bottom", false, -1, INT32_MIN, INT32_MIN},
  };
  for (const MoneyCase& c : cases) {
    SCOPED_TRACE(c.name);
    SaveLoad::SavePlayer(record(c.start, 4, {"meatBox"}));
    ManagerScene s;
    // Starts after the setup save and the scene build, so the lines compared below come from the
    // one money call.
    ScopedCapture debug(LogChannel::Debug);
    if (c.spend)
      s.manager->SpendMoney(c.amount);
    else
      s.manager->AddMoney(c.amount);
    EXPECT_EQ(s.manager->playerData.moneyAmount, c.expected);
    EXPECT_EQ(onDisk("udata"), SaveLoad::convertJson(record(c.expected, 4, {"meatBox"})));
    EXPECT_EQ(s.money->text, std::to_string(c.expected));
    const std::string first =
        c.spend ? "Set ui money data after spending here." : "Set ui money data after earning here.";
    EXPECT_EQ(debug.lines(), (std::vector<std::string>{first, "Player data saved."}));
  }
}

// The boxes are a list, not a set: unlocking appends without looking for the name, and the repeat
// is saved too.
TEST_F(Progress, UnlockingABoxTwiceStoresItTwice) {
  SaveLoad::SavePlayer(record(50, 1, {"meatBox", "salmonBox"}));
  ManagerScene s;
  ScopedCapture debug(LogChannel::Debug);
  s.manager->AddUnlockBoxToPlayerData("salmonBox");
  const PlayerData expected = record(50, 1, {"meatBox", "salmonBox", "salmonBox"});
  expectRecord(s.manager->playerData, expected);
  EXPECT_EQ(onDisk("udata"), SaveLoad::convertJson(expected));
  EXPECT_EQ(debug.count("Player data saved."), 1);
}

TEST_F(Progress, AnUnlockWritesTheSpendAndTheBoxTogetherWithTheSameLinesAndRecord) {
  SaveLoad::SavePlayer(record(100, 2, {"meatBox"}));
  ManagerScene s;
  std::vector<std::string> written;
  // Set after the setup save, so that one is not counted. The hook opens the folder again at each
  // save, so the list holds what the file contained just then.
  store.setAfterSave([this, &written](const std::filesystem::path&) { written.push_back(*onDisk("udata")); });
  ScopedCapture debug(LogChannel::Debug);
  ScopedCapture trace(LogChannel::Trace);
  s.manager->SpendMoneyOnUnlock(40, "salmonBox");
  const PlayerData expected = record(60, 2, {"meatBox", "salmonBox"});
  expectRecord(s.manager->playerData, expected);
  EXPECT_EQ(written, std::vector<std::string>{SaveLoad::convertJson(expected)}) << "one write, the box in it";
  EXPECT_EQ(debug.lines(), (std::vector<std::string>{"Set ui money data after spending here.", "Player data saved.",
                                                     "Player data saved."}));
  // Built with parentheses to mean two copies of one string. Both lines already show 60, the money
  // after the spend (100 - 40).
  EXPECT_EQ(trace.lines(), std::vector<std::string>(
                               2, R"({"event":"save","key":"udata","moneyAmount":60,"currentLevelIndex":2})"));
  EXPECT_EQ(s.money->text, "60");
}

// Three saves fail while the record in memory moves on: 100 + 50 - 30 = 120, and level 2 becomes
// 3. The three failures share one error line, and the disk keeps the old record.
TEST_F(Progress, AFailedSaveIsNotReportedAsSavedAndTheNextSaveWritesTheWholeRecord) {
  SaveLoad::SavePlayer(record(100, 2, {"meatBox"}));
  ManagerScene s;
  // The temp file's name taken by a folder: the store cannot write.
  const std::filesystem::path blocker = dir.path() / "settings.json.tmp";
  std::filesystem::create_directory(blocker);
  ScopedCapture debug(LogChannel::Debug);
  ScopedCapture trace(LogChannel::Trace);
  ScopedCapture errors(LogChannel::Error);
  s.manager->AddMoney(50);
  s.manager->NextLevel();
  s.manager->SpendMoney(30);
  EXPECT_EQ(debug.lines(), (std::vector<std::string>{"Set ui money data after earning here.",
                                                     "Set ui money data after spending here."}));
  EXPECT_TRUE(trace.lines().empty());
  ASSERT_EQ(errors.lines().size(), 1u);
  EXPECT_NE(errors.lines()[0].find("could not save " + (dir.path() / "settings.json").string()), std::string::npos)
      << errors.lines()[0];
  expectRecord(s.manager->playerData, record(120, 3, {"meatBox"}));
  EXPECT_EQ(s.money->text, "120") << "the game plays on with the record in memory";
  EXPECT_EQ(onDisk("udata"), SaveLoad::convertJson(record(100, 2, {"meatBox"})));

  // With the name free again, one unlock saves the money and level changes that failed earlier
  // along with its own box.
  std::filesystem::remove(blocker);
  s.manager->AddUnlockBoxToPlayerData("pepperBox");
  EXPECT_EQ(onDisk("udata"), SaveLoad::convertJson(record(120, 3, {"meatBox", "pepperBox"})));
  // The captures span the whole test, so a count of one also shows that the failed saves logged
  // nothing as saved.
  EXPECT_EQ(debug.count("Player data saved."), 1);
  EXPECT_EQ(trace.lines(), std::vector<std::string>{
                               R"({"event":"save","key":"udata","moneyAmount":120,"currentLevelIndex":3})"});
  EXPECT_EQ(errors.lines().size(), 1u);
}

// The folder is put in the way before loading, so storing the default record fails. Loading still
// returns that record, reports one error and leaves no key on disk.
TEST_F(Progress, AFirstRunThatCannotWriteGoesOnWithTheNewRecord) {
  std::filesystem::create_directory(dir.path() / "settings.json.tmp");
  ScopedCapture errors(LogChannel::Error);
  expectRecord(SaveLoad::LoadPlayer(), PlayerData{});
  EXPECT_EQ(errors.lines().size(), 1u);
  EXPECT_FALSE(onDisk("udata"));
  std::filesystem::remove(dir.path() / "settings.json.tmp");
  SaveLoad::SavePlayer(PlayerData{});
  EXPECT_EQ(onDisk("udata"), kDefaultText) << "the retry writes although the text is the same";
}

// The index goes up by one and stays at INT32_MAX once there. The empty box list also stays empty
// through load and save, since only a missing list takes the default boxes.
TEST_F(Progress, NextLevelAdvancesTheStoredIndexUpToTheLimit) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {{0, 1}, {41, 42}, {-1, 0}, {INT32_MAX - 1, INT32_MAX},
                                                          {INT32_MAX, INT32_MAX}};
  for (const auto& [start, expected] : cases) {
    SCOPED_TRACE(start);
    SaveLoad::SavePlayer(record(9, start, {}));
    ManagerScene s;
    s.manager->NextLevel();
    EXPECT_EQ(s.manager->playerData.currentLevelIndex, expected);
    EXPECT_EQ(onDisk("udata"), SaveLoad::convertJson(record(9, expected, {})));
  }
}

TEST_F(Progress, ASecondGameManagerDestroysItsOwnObjectAndTheFirstStays) {
  SaveLoad::SavePlayer(record(80, 2, {}));
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  World& w = engine.world();
  w.beginBuild();
  auto& first = w.createObject("First").addComponent<GameManager>();
  auto& ui = w.createObject("Overlay").addComponent<InGameUIController>();
  first.gameUIController = &ui;
  GameObject& secondObject = w.createObject("Second");
  auto& second = secondObject.addComponent<GameManager>();
  second.gameUIController = &ui;
  // Turns false once the object is destroyed, which is how the test sees it go. The plain
  // reference to the second manager must not be used after the tick.
  const Ref<GameObject> secondRef(&secondObject);
  w.endBuild();
  // The duplicate still loads the record before its object goes.
  EXPECT_EQ(second.playerData.moneyAmount, 80);
  // The duplicate's object is still there when the build ends and goes during this tick.
  engine.tick();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(GameManager::instance.get(), &first);
  EXPECT_EQ(first.playerData.moneyAmount, 80);
}

// Without an open build the manager loads inside addComponent, before its controller could be set,
// so the error capture has to exist first. Each label update that finds no controller logs a line,
// while the money still changes and is saved.
TEST_F(Progress, WithoutTheControlsTheMoneyChangesAndOneErrorLineSaysWhatToSet) {
  SaveLoad::SavePlayer(record(10, 0, {}));
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  ScopedCapture errors(LogChannel::Error);
  auto& manager = engine.world().createObject("Game").addComponent<GameManager>();
  manager.AddMoney(5);
  EXPECT_EQ(manager.playerData.moneyAmount, 15);
  EXPECT_EQ(onDisk("udata"), SaveLoad::convertJson(record(15, 0, {})));
  ASSERT_EQ(errors.lines().size(), 2u);  // once when loading, once after earning
  EXPECT_EQ(errors.lines()[0],
            "GameManager: gameUIController is not set, so the money label is not updated; point it at the scene's "
            "InGameUIController");
}

}  // namespace
