#include <gtest/gtest.h>

#include "engine/input/input_json.h"
#include "engine/input/recording_input.h"
#include "engine/input/run_recording.h"
#include "engine/input/scripted_input.h"
#include "tests/engine/temp_dir.h"

using namespace ember;

TEST(RecordingInput, PassesFramesOnAndWritesEachOneBeforeTheNextFrame) {
  test::TempDir dir;
  const std::string path = (dir.path() / "run.jsonl").string();
  ScriptedInput script;
  script.touchDrivesPointer = true;
  script.swipe(2, {100, 200}, {400, 900}, 3);
  script.key(4, Key::Left);
  ScriptedInput twin;  // the same script, to see what the recorder must pass on
  twin.touchDrivesPointer = true;
  twin.swipe(2, {100, 200}, {400, 900}, 3);
  twin.key(4, Key::Left);

  RecordingInput recorder(path, {.seed = 42,
                                 .scene = 3,
                                 .fixedDt = false,
                                 .version = "9.9.9",
                                 .settings = {{"udata", R"({"moneyAmount":5})"}, {"sound.muted", "1"}}});
  ASSERT_TRUE(recorder.ok());
  recorder.wrap(&script);
  std::vector<std::string> expected;
  for (uint64_t f = 1; f <= 8; ++f) {
    const std::string seen = InputJson::toJson(recorder.next(f));
    expected.push_back(InputJson::toJson(twin.next(f)));
    EXPECT_EQ(seen, expected.back()) << "frame " << f;
    // Read while the recorder is still open: every frame so far is on disk.
    std::string error;
    const auto onDisk = RunRecording::read(path, error);
    ASSERT_TRUE(onDisk) << error;
    // Frame numbers start at 1, so after next(f) the file must hold exactly f frames. Stopping
    // here on a mismatch also keeps back() off an empty list.
    ASSERT_EQ(onDisk->frames.size(), f);
    EXPECT_EQ(InputJson::toJson(onDisk->frames.back()), expected.back());
  }
  std::string error;
  const auto recording = RunRecording::read(path, error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->header.seed, 42u);
  EXPECT_EQ(recording->header.scene, 3);
  EXPECT_FALSE(recording->header.fixedDt);
  EXPECT_EQ(recording->header.version, "9.9.9");
  // The map sorts its keys, so "sound.muted" comes before "udata" although they were passed in the
  // other order.
  EXPECT_EQ(recording->header.settings, (std::map<std::string, std::string>{{"sound.muted", "1"},
                                                                              {"udata", R"({"moneyAmount":5})"}}));
  // Compares the raw first line up to its newline, which pins what parsing would hide: the key
  // order, the absence of spaces and the escaped quotes of the nested JSON.
  EXPECT_EQ(test::readBytes(path).substr(0, test::readBytes(path).find('\n')),
            R"({"ember-record":1,"seed":42,"scene":3,"fixedDt":false,"version":"9.9.9",)"
            R"("settings":{"sound.muted":"1","udata":"{\"moneyAmount\":5}"}})");
}

TEST(RecordingInput, WithoutASourceRecordsTheIdleFrame) {
  test::TempDir dir;
  const std::string path = (dir.path() / "idle.jsonl").string();
  {
    // wrap() is not called, so the recorder has no source. The inner scope destroys it before the
    // file is read.
    RecordingInput recorder(path, {});
    recorder.next(1);
    recorder.next(2);
  }
  std::string error;
  const auto recording = RunRecording::read(path, error);
  ASSERT_TRUE(recording) << error;
  ASSERT_EQ(recording->frames.size(), 2u);
  EXPECT_EQ(InputJson::toJson(recording->frames[1]), InputJson::toJson(InputFrame{}));
}

TEST(RecordingInput, UnwritableFileIsNotOk) {
  EXPECT_FALSE(RecordingInput("/nonexistent/dir/run.jsonl", {}).ok());
  // On Linux this device opens normally and fails writes for lack of space, so ok() has to reflect
  // the header write and not just the open.
  EXPECT_FALSE(RecordingInput("/dev/full", {}).ok());  // the header cannot be flushed
}

TEST(RunRecording, HeaderFaultsNameTheLineAndTheKey) {
  const std::string frame = InputJson::toJson(InputFrame{}) + "\n";
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {R"({"ember-record":1,"seed":-1,"scene":0,"fixedDt":true,"version":"x"})" "\n" + frame,
       "r:1: header: key \"seed\": expected a non-negative integer"},
      {R"({"ember-record":1,"seed":1,"fixedDt":true,"version":"x"})" "\n" + frame,
       "r:1: header: key \"scene\": missing"},
      {R"({"ember-record":1,"seed":1,"scene":0,"fixedDt":1,"version":"x"})" "\n" + frame,
       "r:1: header: key \"fixedDt\": expected true or false"},
      {R"({"ember-record":1,"seed":1,"scene":0,"fixedDt":true,"version":"x","speed":2})" "\n" + frame,
       "r:1: header: unknown key \"speed\""},
      {R"({"ember-record":"1","seed":1,"scene":0,"fixedDt":true,"version":"x"})" "\n" + frame,
       "r:1: recording format \"1\", this ember reads format 1 only"},
      {R"({"ember-record":1,"seed":1,"scene":0,"fixedDt":true,"version":"x","settings":{"a":1}})" "\n" + frame,
       "r:1: header: key \"settings\": expected an object of string values"},
      {R"({"ember-record":1,"seed":1,"scene":0,"fixedDt":true,"version":"x"})" "\n" + frame,
       "r:1: header: key \"settings\": missing"},
      {R"({"ember-record":1,"seed":1,"scene":0,"fixedDt":true,"version":"x","settings":{}})" "\n",
       "r:2: no frames after the header"},
      {R"({"ember-record":1,"seed":1,"scene":0,"fixedDt":true,"version":"x","settings":{}})" "\n" + frame + "\n",
       "r:3: not valid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(RunRecording::parse(c.text, "r", error));
    EXPECT_EQ(error, c.error);
  }
}
