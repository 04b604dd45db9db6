#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/input_json.h"
#include "engine/input/replay_input.h"
#include "engine/input/scripted_input.h"
#include "engine/input/sdl_input.h"

using namespace ember;

namespace {

void expectSameFrame(const InputFrame& a, const InputFrame& b, uint64_t frame) {
  SCOPED_TRACE("frame " + std::to_string(frame));
  EXPECT_EQ(a.pointerDown, b.pointerDown);
  EXPECT_EQ(a.pointerHeld, b.pointerHeld);
  EXPECT_EQ(a.pointerUp, b.pointerUp);
  EXPECT_EQ(a.pointerPosition, b.pointerPosition);
  EXPECT_EQ(a.keysDown, b.keysDown);
  EXPECT_EQ(a.screenWidth, b.screenWidth);
  EXPECT_EQ(a.screenHeight, b.screenHeight);
  ASSERT_EQ(a.touches.size(), b.touches.size());
  for (size_t i = 0; i < a.touches.size(); ++i) {
    EXPECT_EQ(a.touches[i].fingerId, b.touches[i].fingerId);
    EXPECT_EQ(a.touches[i].position, b.touches[i].position);
    EXPECT_EQ(a.touches[i].deltaPosition, b.touches[i].deltaPosition);
    EXPECT_EQ(a.touches[i].phase, b.touches[i].phase);
  }
}

std::vector<InputFrame> run(InputSource& source, uint64_t frames) {
  std::vector<InputFrame> out;
  for (uint64_t f = 1; f <= frames; ++f) out.push_back(source.next(f));
  return out;
}

}  // namespace

TEST(ScriptedInput, SwipeFramesHaveTheirPhasesAndSignedMovement) {
  ScriptedInput input(1080, 1920);
  input.touchDrivesPointer = true;
  // Press on frame 2 at x 900, reach x 300 on frame 5 (three steps of -200), release on 6.
  input.swipe(2, {900, 800}, {300, 830}, 3);
  input.key(4, Key::Left);
  const auto frames = run(input, 8);

  EXPECT_FALSE(frames[0].pointerHeld);
  EXPECT_TRUE(frames[0].touches.empty());
  EXPECT_TRUE(frames[1].pointerDown && frames[1].pointerHeld && !frames[1].pointerUp);
  ASSERT_EQ(frames[1].touches.size(), 1u);
  EXPECT_EQ(frames[1].touches[0].phase, TouchPhase::Began);
  EXPECT_EQ(frames[1].touches[0].deltaPosition, glm::vec2(0, 0));
  for (int f : {2, 3, 4}) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(!frames[f].pointerDown && frames[f].pointerHeld && !frames[f].pointerUp);
    ASSERT_EQ(frames[f].touches.size(), 1u);
    EXPECT_EQ(frames[f].touches[0].phase, TouchPhase::Moved);
    EXPECT_EQ(frames[f].touches[0].deltaPosition, glm::vec2(-200, 10));
  }
  EXPECT_EQ(frames[4].pointerPosition, glm::vec2(300, 830));
  EXPECT_TRUE(frames[3].keyDown(Key::Left));
  EXPECT_FALSE(frames[4].keyDown(Key::Left));
  EXPECT_TRUE(!frames[5].pointerHeld && frames[5].pointerUp);
  ASSERT_EQ(frames[5].touches.size(), 1u);
  EXPECT_EQ(frames[5].touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(frames[5].pointerPosition, glm::vec2(300, 830));
  EXPECT_TRUE(frames[6].touches.empty());
  EXPECT_FALSE(frames[6].pointerUp);
}

TEST(ScriptedInput, FramesWithoutEventsKeepThePointerHeld) {
  ScriptedInput input;
  input.touchDrivesPointer = true;
  input.drag(1, {100, 100}, {200, 100}, 1);
  input.release(6);
  const auto frames = run(input, 6);
  for (int f = 2; f < 5; ++f) {
    SCOPED_TRACE(f);
    EXPECT_TRUE(frames[f].pointerHeld);
    EXPECT_FALSE(frames[f].pointerDown || frames[f].pointerUp);
    EXPECT_EQ(frames[f].pointerPosition, glm::vec2(200, 100));
    EXPECT_EQ(frames[f].touches.at(0).phase, TouchPhase::Stationary);
  }
  EXPECT_TRUE(frames[5].pointerUp);
}

TEST(ScriptedInput, ReleaseOnThePressFrameIsSeenOnTheNextFrame) {
  ScriptedInput input;
  input.press(1, {10, 10});
  input.release(1);
  const auto frames = run(input, 2);
  EXPECT_TRUE(frames[0].pointerDown && frames[0].pointerHeld && !frames[0].pointerUp);
  EXPECT_TRUE(!frames[1].pointerDown && !frames[1].pointerHeld && frames[1].pointerUp);
}

// A slow frame can hold several changes of the button; each frame shows at most one each
// way, and the rest follow on later frames in order, so no tap is merged into another.
TEST(ScriptedInput, ChangesOfTheButtonBeyondOneAFrameWaitForTheNextFrames) {
  struct Seen {
    bool down, held, up;
    glm::vec2 at;
  };
  struct Case {
    const char* name;
    void (*script)(ScriptedInput&);
    std::vector<Seen> frames;
  };
  const glm::vec2 a{10, 10}, b{50, 50}, c{70, 20};
  const Case cases[] = {
      {"two taps in one frame",
       [](ScriptedInput& in) {
         in.press(1, {10, 10});
         in.release(1);
         in.press(1, {50, 50});
         in.release(1);
       },
       {{true, true, false, a}, {false, false, true, a}, {true, true, false, b}, {false, false, true, b},
        {false, false, false, b}}},
      {"a release and the next press in one frame",
       [](ScriptedInput& in) {
         in.press(1, {10, 10});
         in.release(2);
         in.press(2, {50, 50});
       },
       {{true, true, false, a}, {false, false, true, a}, {true, true, false, b}, {false, true, false, b}}},
      {"a whole swipe in one frame still ends at its last point",
       [](ScriptedInput& in) {
         in.press(1, {10, 10});
         in.moveTo(1, {50, 50});
         in.moveTo(1, {70, 20});
         in.release(1);
       },
       {{true, true, false, c}, {false, false, true, c}, {false, false, false, c}}},
      {"a move after the release waits, so the release is seen where it happened",
       [](ScriptedInput& in) {
         in.press(1, {10, 10});
         in.release(2);
         in.moveTo(2, {70, 20});
       },
       {{true, true, false, a}, {false, false, true, a}, {false, false, false, c}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ScriptedInput input;
    k.script(input);
    const auto frames = run(input, k.frames.size());
    for (size_t f = 0; f < frames.size(); ++f) {
      SCOPED_TRACE("frame " + std::to_string(f + 1));
      EXPECT_EQ(frames[f].pointerDown, k.frames[f].down);
      EXPECT_EQ(frames[f].pointerHeld, k.frames[f].held);
      EXPECT_EQ(frames[f].pointerUp, k.frames[f].up);
      EXPECT_EQ(frames[f].pointerPosition, k.frames[f].at);
    }
  }
}

TEST(ScriptedInput, AStalledFrameKeepsABoundedBacklogAndEndsWithTheButtonUp) {
  ScriptedInput input;
  for (int i = 0; i < 200; ++i) {
    input.press(1, {float(i), 0});
    input.release(1);
  }
  int taps = 0;
  InputFrame last;
  for (uint64_t f = 1; f <= 400; ++f) {
    last = input.next(f);
    taps += last.pointerDown ? 1 : 0;
  }
  EXPECT_GE(taps, 2);
  EXPECT_LE(taps, 20) << "a stall must not replay every tap it swallowed";
  EXPECT_FALSE(last.pointerHeld);
}

TEST(ScriptedInput, PlayedFramesAreDroppedSoALongScriptStaysSmall) {
  ScriptedInput input;
  input.swipe(2, {0, 0}, {50, 0}, 5);  // events on frames 2 to 8
  input.tap(20, {5, 5});
  EXPECT_EQ(input.pendingFrames(), 9u);
  run(input, 8);
  EXPECT_EQ(input.pendingFrames(), 2u);
  EXPECT_EQ(input.lastScriptedFrame(), 21u);
  // Events keep being added while it plays, as the bot does: only the ones to come stay.
  for (uint64_t f = 9; f < 2000; ++f) {
    input.tap(f + 1, {1, 1});
    input.next(f);
  }
  EXPECT_LE(input.pendingFrames(), 3u);
  EXPECT_TRUE(input.next(2000).pointerDown);
}

TEST(InputJson, RecordedSwipeReplaysExactly) {
  ScriptedInput scripted(540, 960);
  scripted.touchDrivesPointer = true;
  scripted.swipe(3, {100.25f, 700.5f}, {413.7f, 655.1f}, 7);
  scripted.key(5, Key::Up);
  scripted.key(5, Key::Space);
  scripted.touchPress(6, 1, {20, 30});
  scripted.touchRelease(8, 1);
  const auto recorded = run(scripted, 14);

  std::stringstream file;
  InputJson::writeLines(file, recorded);
  std::string error;
  auto read = InputJson::readLines(file, error);
  ASSERT_TRUE(read) << error;
  ASSERT_EQ(read->size(), recorded.size());

  ReplayInput replay(*read);
  for (uint64_t f = 1; f <= recorded.size(); ++f) expectSameFrame(replay.next(f), recorded[f - 1], f);
  const InputFrame after = replay.next(recorded.size() + 1);
  EXPECT_FALSE(after.pointerHeld || after.pointerDown || after.pointerUp);
  EXPECT_EQ(after.screenWidth, 540);
}

TEST(InputJson, MalformedLinesAreRefusedWithTheFaultNamed) {
  const InputFrame sample = [] {
    InputFrame f;
    f.pointerHeld = true;
    f.touches.push_back({0, {1, 2}, {3, 4}, TouchPhase::Moved});
    return f;
  }();
  const std::string good = InputJson::toJson(sample);
  auto with = [&](const std::string& from, const std::string& to) {
    std::string s = good;
    const size_t at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return s.replace(at, from.size(), to);
  };
  const struct {
    std::string line;
    std::string error;
  } cases[] = {
      {"{\"down\":", "not valid JSON"},
      {"[1,2]", "expected a JSON object"},
      {with("\"down\":false", "\"down\":0"), "key \"down\": expected true or false"},
      {with("\"down\":false,", ""), "key \"down\": missing"},
      {with("\"down\":false", "\"down\":false,\"extra\":1"), "unknown key \"extra\""},
      {with("\"pos\":[0.0,0.0]", "\"pos\":[0.0]"), "key \"pos\": expected an array of 2 numbers"},
      {with("\"keys\":[]", "\"keys\":[\"tab\"]"), "key \"keys\": expected one of"},
      {with("\"screen\":[1080,1920]", "\"screen\":[0,1920]"), "key \"screen\": expected [width, height]"},
      {with("\"phase\":\"moved\"", "\"phase\":\"held\""), "touches[0]: key \"phase\": expected one of"},
      {with("\"id\":0", "\"id\":\"a\""), "touches[0]: key \"id\": expected an integer"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputJson::fromJson(c.line, error)) << c.line;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << " -> " << error;
  }
  std::string error;
  ASSERT_TRUE(InputJson::fromJson(good, error)) << error;

  std::stringstream file(good + "\n" + good + "\nnot json\n");
  EXPECT_FALSE(InputJson::readLines(file, error));
  EXPECT_EQ(error, "line 3: not valid JSON");
}

namespace {

SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.which = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event keyDown(SDL_Keycode code, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

}  // namespace

TEST(SdlInput, MouseIsFlippedToABottomLeftOrigin) {
  SdlInput input(nullptr, 540, 960);
  input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 0));
  InputFrame f = input.finishFrame();
  EXPECT_TRUE(f.pointerDown && f.pointerHeld);
  EXPECT_EQ(f.pointerPosition, glm::vec2(10, 959));  // top row of the window
  EXPECT_TRUE(f.touches.empty());

  input.translate(mouseMotion(30, 959));
  input.translate(mouseButton(SDL_MOUSEBUTTONUP, 30, 959));
  f = input.finishFrame();
  EXPECT_TRUE(f.pointerUp && !f.pointerHeld);
  EXPECT_EQ(f.pointerPosition, glm::vec2(30, 0));  // bottom row

  // Mouse events that SDL synthesises from touches are not counted a second time.
  input.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(input.finishFrame().pointerDown);
}

TEST(SdlInput, FirstFingerDrivesTouchZeroAndThePrimaryButton) {
  SdlInput input(nullptr, 1000, 2000);
  input.translate(finger(SDL_FINGERDOWN, 55, 0.25f, 0.25f));
  InputFrame f = input.finishFrame();
  EXPECT_TRUE(f.pointerDown && f.pointerHeld);
  EXPECT_EQ(f.pointerPosition, glm::vec2(250, 1500));
  ASSERT_EQ(f.touches.size(), 1u);
  EXPECT_EQ(f.touches[0].fingerId, 0);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Began);

  // A second finger joins the touch list but does not take the primary button.
  input.translate(finger(SDL_FINGERDOWN, 56, 0.9f, 0.5f));
  input.translate(finger(SDL_FINGERMOTION, 55, 0.2f, 0.3f));
  f = input.finishFrame();
  EXPECT_TRUE(!f.pointerDown && f.pointerHeld);
  EXPECT_EQ(f.pointerPosition, glm::vec2(200, 1400));
  ASSERT_EQ(f.touches.size(), 2u);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Moved);
  EXPECT_EQ(f.touches[0].deltaPosition, glm::vec2(-50, -100));  // moved left and down
  EXPECT_EQ(f.touches[1].fingerId, 1);
  EXPECT_EQ(f.touches[1].phase, TouchPhase::Began);

  input.translate(finger(SDL_FINGERUP, 55, 0.2f, 0.3f));
  f = input.finishFrame();
  EXPECT_TRUE(f.pointerUp && !f.pointerHeld);
  EXPECT_EQ(f.touches[0].phase, TouchPhase::Ended);
  EXPECT_EQ(f.touches[1].phase, TouchPhase::Stationary);

  // The remaining finger does not take the primary button over, and a new finger gets the
  // lowest free id.
  input.translate(finger(SDL_FINGERDOWN, 57, 0.5f, 0.5f));
  f = input.finishFrame();
  EXPECT_FALSE(f.pointerDown);
  ASSERT_EQ(f.touches.size(), 2u);
  EXPECT_EQ(f.touches[1].fingerId, 0);
}

TEST(SdlInput, ArrowKeysAndPolledEvents) {
  ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
  SdlInput input(nullptr, 540, 960);
  SDL_Event left = keyDown(SDLK_LEFT), repeat = keyDown(SDLK_UP, true), a = keyDown(SDLK_a);
  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 1920;
  resize.window.data2 = 1080;
  SDL_Event down = mouseButton(SDL_MOUSEBUTTONDOWN, 100, 80);
  for (SDL_Event* e : {&left, &repeat, &a, &resize, &down}) ASSERT_EQ(SDL_PushEvent(e), 1);
  int seen = 0;
  input.onEvent = [&](const SDL_Event&) { ++seen; };
  const InputFrame f = input.next(1);
  EXPECT_EQ(seen, 5);
  EXPECT_TRUE(f.keyDown(Key::Left));
  EXPECT_FALSE(f.keyDown(Key::Up));
  EXPECT_EQ(f.keysDown, 1u << static_cast<unsigned>(Key::Left));
  EXPECT_EQ(f.screenWidth, 1920);
  EXPECT_EQ(f.screenHeight, 1080);
  EXPECT_EQ(f.pointerPosition, glm::vec2(100, 999));
  EXPECT_FALSE(input.next(2).keyDown(Key::Left));
  SDL_Quit();
}
