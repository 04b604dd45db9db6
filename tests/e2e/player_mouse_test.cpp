// The first level played as a person plays it, through the X server's real mouse under Xvfb:
// the game reads the presses back from its window's events. The cooking is done with a
// person's timing and aim: each press rests a moment before it moves, the steak is turned by a
// plain tap on the grill, and it is let go a little beside the plate, on no slot. Three stars.
//
// With EMBER_HINT_SHOTS=DIR the test also plays the second level, in the fridge and then badly
// on purpose, and writes a 540x960 screenshot of every gesture hint as it appears and of the
// one-star end screen into DIR (scripts/hint-shots runs it so). A second test plays a returning
// player's second level: the fridge and cooking by the doneness readout's words.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "app/bot/bot_task.h"
#include "app/bot/control_tap.h"
#include "app/bot/finger.h"
#include "app/bot/fire_play.h"
#include "app/bot/scene_view.h"
#include "app/bot/x_test_mouse.h"
#include "app/engine_modules.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/data/data.h"
#include "engine/input/sdl_input.h"
#include "engine/loop/engine.h"
#include "engine/platform/window.h"
#include "engine/render/gl/gl.h"
#include "engine/scene/world.h"
#include "engine/store/settings_store.h"
#include "game/core/game_manager.h"
#include "game/core/save_load.h"
#include "game/ui/doneness_focus.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"
#include "game/flow/level_manager.h"
#include "engine/ui/text.h"
#include "game/kitchen/cook_slider.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/fridge.h"
#include "game/kitchen/fridge_box.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "game/kitchen/plate.h"
#include "game/register.h"
#include "game/ui/fire_step_cues.h"
#include "game/ui/gesture_hints.h"
#include "game/ui/serve_reward.h"
#include "tests/e2e/private_x_server.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::app;
using game::FoodPlacementPoint;
using ember::Text;
using game::GrillFood;
using game::LevelState;

namespace {

bool onPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

/// Frames of a person's pauses at 60 frames per second: a press rests this long before it moves.
constexpr int kRest = 15;

/// The person: plays through a Finger whose frames go out as the X server's mouse, and the
/// game reads its window's events.
class Person final : public InputSource {
 public:
  /// What the person plays: the first level (and with `playSecondLevel` the second, badly, for
  /// the shots), or, with `fridgeLevel`, a returning player's level 2 read off the screen.
  Person(int width, int height, XTestMouse& mouse, SdlInput& window, bool playSecondLevel, bool fridgeLevel = false)
      : finger_(width, height),
        view_(glm::vec2(static_cast<float>(width), static_cast<float>(height))),
        fire_(finger_, view_),
        mouse_(mouse),
        window_(window),
        secondLevel_(playSecondLevel),
        reaction_(playSecondLevel ? 60 : 20),
        root_(fridgeLevel ? playFridgeLevel() : play()) {}

  /// The board slot the steak was put in, and the one the pepper landed in after its drop on it.
  FoodPlacementPoint* steakSpot = nullptr;
  FoodPlacementPoint* pepperSpot = nullptr;
  /// The words on the steak's bar when it was turned and when it was served.
  std::string turnedAt, servedAt;
  /// Called with a name at the moments worth a screenshot: over the taken spot, after the serve.
  std::function<void(const std::string&)> shoot = [](const std::string&) {};

  InputFrame next(uint64_t frame) override {
    finger_.begin(frame);
    root_.step();
    mouse_.play(finger_.finish());
    return window_.next(frame);
  }
  bool done() const { return root_.done(); }

 private:
  game::LevelManager& lm() { return *view_.levelManager(); }
  bool in(LevelState s) { return view_.levelManager() && lm().currentLevelState == s; }

  BotTask waitFor(LevelState s) {
    while (!in(s)) co_await BotTask::frames(1);
  }

  /// Press, rest, move there in `frames`, rest, release: a person's drag.
  BotTask drag(glm::vec2 from, glm::vec2 to, int frames = 30) {
    finger_.press(from);
    co_await BotTask::frames(kRest);
    co_await finger_.slide(to, frames);
    co_await BotTask::frames(6);
    co_await finger_.lift();
  }
  /// Press and release on the spot.
  BotTask tap(glm::vec2 at) {
    co_await finger_.tap(at);
    co_await BotTask::frames(2);
  }

  std::optional<glm::vec2> on(const glm::vec3& world) { return view_.screenPoint(world); }
  std::optional<glm::vec2> over(const glm::vec3& world, const GrillFood& food) {
    return view_.screenPointOver(world, food.movementAreaMask);
  }

  FoodPlacementPoint* firstSlot(const std::vector<Ref<FoodPlacementPoint>>& slots, bool empty) {
    for (const auto& s : slots)
      if (s && s->isEmpty == empty) return s.get();
    return nullptr;
  }
  /// The serve's coins in the air now.
  size_t coinsInFlight() {
    const game::ServeReward* reward = lm().serveReward.get();
    size_t flying = 0;
    if (reward)
      for (const auto& coin : reward->coins) flying += coin && coin->gameObject().activeSelf() ? 1 : 0;
    return flying;
  }
  game::Plate* plate() {
    game::Customer* c = lm().customerManager ? lm().customerManager->CurrentCustomer() : nullptr;
    return c ? c->plate.get() : nullptr;
  }
  GrillFood* foodOnBoard() {
    FoodPlacementPoint* s = firstSlot(lm().grillWoodManager->foodPlacementPoints, false);
    return s ? s->food.get() : nullptr;
  }

  /// A point on the camera's side of the dish, just past its rim: on no slot of the plate.
  glm::vec3 besideThePlate() { return plate()->transform().position() + glm::vec3(0.0f, 0.0f, -0.24f); }

  /// The level started from its first view, and the fire made step by step.
  BotTask startAndMakeFire() {
    co_await waitFor(LevelState::None);
    co_await BotTask::frames(40);
    co_await tapControl(finger_, view_, "StartLevel");
    co_await waitFor(LevelState::CoalState);
    co_await fire_.rubPouch();
    co_await fire_.pushSticks();
    co_await fire_.strikeMatch();
    co_await fire_.fan();
  }

  BotTask play() {
    co_await startAndMakeFire();
    co_await waitFor(LevelState::CookAndServeState);
    co_await BotTask::frames(60);  // the view settles; the player looks
    co_await cookMedium();
    co_await waitFor(LevelState::CookAndServeCompleteState);
    co_await BotTask::frames(330);  // the judgement, the stars and the count-up
    if (!secondLevel_) co_return;

    // The end screen, then the second customer: a visit to the fridge, then a raw steak served.
    co_await tapControl(finger_, view_, "NextLevel");
    co_await waitFor(LevelState::ProductPickState);
    co_await BotTask::frames(90);
    co_await pickInTheFridge();
    co_await waitFor(LevelState::CookAndServeState);
    co_await BotTask::frames(80);
    // Everything straight from the board onto the plate, the steak raw.
    for (int food = 0; food < 4 && !in(LevelState::CookAndServeCompleteState); ++food) {
      GrillFood* next = foodOnBoard();
      FoodPlacementPoint* spot = firstSlot(plate()->placementPoints, true);
      if (!next || !spot) break;
      if (auto from = on(next->transform().position()))
        if (auto to = over(spot->transform().position(), *next)) co_await drag(*from, *to);
      co_await BotTask::frames(reaction_);
    }
    co_await waitFor(LevelState::CookAndServeCompleteState);
    co_await BotTask::frames(420);
  }

  BotTask cookMedium() {
    GrillFood* steak = foodOnBoard();
    FoodPlacementPoint* slot = firstSlot(lm().grillManager->currentGrid->placementPoints, true);
    if (!steak || !slot) co_return;
    const Ref<GrillFood> food(steak);
    if (auto from = on(steak->transform().position()))
      if (auto to = over(slot->transform().position(), *steak)) co_await drag(*from, *to);
    // Turn when the side under the steak is in the middle of medium: a plain tap on it.
    auto cooking = [&] {
      return food->currentCookSide == GrillFood::CookSide::front ? food->frontCookAmount : food->backCookAmount;
    };
    while (food && cooking() < 0.5f) co_await BotTask::frames(1);
    co_await BotTask::frames(reaction_);
    if (auto at = on(food->transform().position())) co_await tap(*at);
    co_await BotTask::frames(40);
    while (food && food->cookStatus != game::CookStatus::medium) co_await BotTask::frames(1);
    co_await BotTask::frames(reaction_);
    if (!food) co_return;
    if (auto from = on(food->transform().position()))
      if (auto to = over(besideThePlate(), *food)) co_await drag(*from, *to, 40);
  }

  game::FridgeBox* box(game::FoodType kind, bool locked) {
    for (const auto& b : lm().fridgeManager->fridgeBoxes)
      if (b && b->FridgeBoxFoodType() == kind && b->isLocked == locked) return b.get();
    return nullptr;
  }
  BotTask takeFrom(game::FridgeBox* b) {
    if (!b) co_return;
    if (auto at = on(b->transform().position())) co_await tap(*at);
    co_await BotTask::frames(45 + reaction_);
    FoodPlacementPoint* product = firstSlot(b->fppList, false);
    FoodPlacementPoint* spot = firstSlot(lm().grillWoodManager->foodPlacementPoints, true);
    if (product && spot && product->food)
      if (auto from = on(product->food->transform().position()))
        if (auto to = over(spot->transform().position(), *product->food)) co_await drag(*from, *to);
    co_await BotTask::frames(reaction_ * 2);
  }
  /// An upward swipe from where the hint shows it, beside the chosen box, clear of its products.
  BotTask swipeUp() {
    const game::FridgeBox* chosen = lm().fridgeManager->selectedBox.get();
    const glm::vec2 size = view_.screenSize();
    const auto beside = chosen ? on(game::GestureHints::besideBox(*chosen)) : std::nullopt;
    const glm::vec2 from = beside ? *beside : glm::vec2(size.x * 0.5f, size.y * 0.45f);
    co_await finger_.drag(from, from + glm::vec2(0.0f, size.y * 0.3f), 6);
    co_await finger_.lift();
    co_await BotTask::frames(50);
  }
  BotTask pickInTheFridge() {
    co_await takeFrom(box(game::FoodType::meat, false));
    co_await swipeUp();
    if (game::FridgeBox* locked = box(game::FoodType::sausage, true))
      if (auto at = on(locked->transform().position())) {
        co_await tap(*at);
        co_await BotTask::frames(70);
        co_await swipeUp();
      }
    co_await takeFrom(box(game::FoodType::pepper, false));
    co_await swipeUp();
    co_await BotTask::frames(reaction_ * 2);
    co_await tapControl(finger_, view_, "PickCompleted");
  }

  /// The doneness readout on the screen, which speaks of the food last laid on the grill or turned.
  static const game::CookSlider& readout() {
    return *Engine::current().world().find("/Overlay")->getComponent<game::DonenessFocus>()->readout;
  }
  /// The readout's words about `food`, as the player reads them; empty while it speaks of another.
  static std::string words(const GrillFood& food) {
    const game::CookSlider& bar = readout();
    if (bar.food != &food) return "";
    return bar.classText->text + " | " + bar.topText->text + " | " + bar.underText->text;
  }
  /// Waits, a frame at a time, until the readout's `line` about `food` reads `wanted`.
  BotTask waitForWords(const Ref<GrillFood>& food, const Ref<Text> game::CookSlider::*line, std::string wanted) {
    while (food && (readout().food != food || (readout().*line)->text != wanted)) co_await BotTask::frames(1);
  }
  BotTask tapOutside() {
    // The open ground below the board.
    co_await tap({view_.screenSize().x * 0.5f, view_.screenSize().y * 0.04f});
    co_await BotTask::frames(50);
  }

  /// Level 2 of a returning player: the fire, then the fridge (steak, then the pepper dropped
  /// on the steak's spot), then the steak cooked by what its bar says, served with the pepper.
  BotTask playFridgeLevel() {
    co_await startAndMakeFire();
    co_await waitFor(LevelState::ProductPickState);
    co_await BotTask::frames(60);

    co_await takeFrom(box(game::FoodType::meat, false));
    steakSpot = firstSlot(lm().grillWoodManager->foodPlacementPoints, false);
    co_await tapOutside();
    if (game::FridgeBox* peppers = box(game::FoodType::pepper, false); peppers && steakSpot) {
      if (auto at = on(peppers->transform().position())) co_await tap(*at);
      co_await BotTask::frames(45 + reaction_);
      FoodPlacementPoint* product = firstSlot(peppers->fppList, false);
      if (product && product->food) {
        const Ref<GrillFood> pepper(product->food.get());
        if (auto from = on(pepper->transform().position()))
          if (auto to = over(steakSpot->transform().position(), *pepper)) {
            finger_.press(*from);
            co_await BotTask::frames(kRest);
            co_await finger_.slide(*to, 30);
            co_await BotTask::frames(6);
            shoot("FridgeDropOnATakenSpot");
            co_await finger_.lift();
          }
        co_await BotTask::frames(reaction_);
        if (pepper) pepperSpot = pepper->currentPlacementPoint.get();
      }
    }
    co_await tapOutside();
    co_await tapControl(finger_, view_, "PickCompleted");
    co_await waitFor(LevelState::CookAndServeState);
    co_await BotTask::frames(60);

    GrillFood* steak = steakSpot ? steakSpot->food.get() : nullptr;
    FoodPlacementPoint* slot = firstSlot(lm().grillManager->currentGrid->placementPoints, true);
    if (!steak || !slot) co_return;
    const Ref<GrillFood> food(steak);
    if (auto from = on(steak->transform().position()))
      if (auto to = over(slot->transform().position(), *steak)) co_await drag(*from, *to);
    // The order asks for well done: turn it when the side under it reads so, serve it when
    // the other side reads so too. (The bar's word says "Well done" as soon as one side is,
    // the other barely past raw, and such a steak shows its rare side on the plate.)
    co_await waitForWords(food, &game::CookSlider::underText, "Under: Well done");
    co_await BotTask::frames(reaction_);
    if (!food) co_return;
    turnedAt = words(*food);
    if (auto at = on(food->transform().position())) co_await tap(*at);
    co_await BotTask::frames(40);
    co_await waitForWords(food, &game::CookSlider::underText, "Under: Well done");
    co_await BotTask::frames(reaction_);
    if (!food) co_return;
    servedAt = words(*food);
    for (GrillFood* next : {food.get(), pepperSpot ? pepperSpot->food.get() : nullptr}) {
      FoodPlacementPoint* spot = firstSlot(plate()->placementPoints, true);
      if (!next || !spot || in(LevelState::CookAndServeCompleteState)) break;
      if (auto from = on(next->transform().position()))
        if (auto to = over(spot->transform().position(), *next)) co_await drag(*from, *to);
      co_await BotTask::frames(reaction_);
    }
    // The reaction twice, by what is on screen rather than by frames (the window's frames take
    // their real time): in full swing, the customer cheering and a stream of coins on their way
    // up; and as the last coins reach the money display.
    co_await waitFor(LevelState::CookAndServeCompleteState);
    for (int frame = 0; frame < 90 && coinsInFlight() < 5; ++frame) co_await BotTask::frames(1);
    shoot("ServeReaction");
    for (int frame = 0; frame < 90 && coinsInFlight() > 2; ++frame) co_await BotTask::frames(1);
    shoot("ServeCoinsLanding");
    co_await BotTask::frames(240);
  }

  Finger finger_;
  SceneView view_;
  FirePlay fire_;
  XTestMouse& mouse_;
  SdlInput& window_;
  bool secondLevel_;
  /// Frames from seeing something to acting on it; slower while hints are shot, so that each
  /// hint is on screen a while first.
  int reaction_;
  BotTask root_;
};

/// Writes a screenshot of each gesture hint, once, after it has been on screen a moment.
class HintShots {
 public:
  HintShots(GlBackend& renderer, std::filesystem::path dir) : renderer_(renderer), dir_(std::move(dir)) {}
  void afterFrame(World& world) {
    const game::GestureHints* hints = nullptr;
    for (Component* c : world.components())
      if (auto* h = dynamic_cast<game::GestureHints*>(c)) hints = h;
    const GameObject* shown = hints ? hints->shownHint() : nullptr;
    const std::string name = shown ? shown->name() : "";
    frames_ = name == last_ ? frames_ + 1 : 0;
    last_ = name;
    if (!name.empty() && frames_ == 45 && taken_.insert(name).second) renderer_.screenshot((dir_ / (name + ".png")).string());
    fireCue(world);
  }
  /// The fire's cue, once per kind (the sack, each push and each count of sticks), a moment
  /// after it shows.
  void fireCue(World& world) {
    const game::FireStepCues* cues = nullptr;
    for (Component* c : world.components())
      if (auto* f = dynamic_cast<game::FireStepCues*>(c)) cues = f;
    const bool shown = cues && cues->cue && cues->cue->activeInHierarchy() && cues->cueText;
    const std::string words = shown ? cues->cueText->text : "";
    std::string name;
    if (words.rfind("Keep rubbing", 0) == 0) name = "FireCueSack";
    else if (words.rfind("Keep pushing", 0) == 0) name = "FireCuePush" + std::to_string(pushes_);
    else if (!words.empty()) name = "FireCueSticks" + std::to_string(pushes_);
    if (name.rfind("FireCuePush", 0) == 0 && lastCue_.rfind("FireCuePush", 0) != 0) name = "FireCuePush" + std::to_string(++pushes_);
    cueFrames_ = name == lastCue_ ? cueFrames_ + 1 : 0;
    lastCue_ = name;
    if (!name.empty() && cueFrames_ == 12 && cuesTaken_.insert(name).second) renderer_.screenshot((dir_ / (name + ".png")).string());
  }
  void endScreen() { renderer_.screenshot((dir_ / "EndScreenOneStar.png").string()); }
  const std::set<std::string>& taken() const { return taken_; }

 private:
  GlBackend& renderer_;
  std::filesystem::path dir_;
  std::string last_;
  int frames_ = 0;
  std::string lastCue_;
  int cueFrames_ = 0;
  /// Pushes seen so far, to tell the cues of one stick from the next.
  int pushes_ = 0;
  std::set<std::string> taken_, cuesTaken_;
};

/// A person at a real window: a private X server, a fresh data folder and the game's log
/// captured. Small unless shots are wanted: the software rasteriser of a machine without a GPU
/// is slow.
class PlayerMouse : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("Xvfb")) GTEST_SKIP() << "no Xvfb (scripts/setup installs it)";
    ASSERT_TRUE(x_.start(width + 60, height + 60)) << "Xvfb did not start on " << x_.display();
    x_.enter();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    static const bool once = (game::registerGameTypes(), true);
    (void)once;
    SettingsStore::setCurrent(&store);
  }
  void TearDown() override { SettingsStore::setCurrent(nullptr); }

  /// The window, the renderer and the engine on scene 1, with `seat` making the person who
  /// plays through the mouse; false, with the reason as a test failure, when one is missing.
  struct Desk {
    std::unique_ptr<Window> window;
    std::unique_ptr<Assets> assets;
    GlBackend* renderer = nullptr;
    std::unique_ptr<SceneLoader> loader;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlInput> sdl;
    std::unique_ptr<XTestMouse> mouse;
  };
  using Seat = std::function<std::unique_ptr<Person>(XTestMouse&, SdlInput&, GlBackend&)>;
  bool open(Desk& desk, std::unique_ptr<Person>& person, const Seat& seat) {
    desk.window = Window::open({.width = width, .height = height, .vsync = false});
    if (!desk.window) {
      ADD_FAILURE() << "no window on " << x_.display() << ": "
                    << (errors.lines().empty() ? std::string("no error line") : errors.lines().front());
      return false;
    }
    desk.assets = std::make_unique<Assets>(EMBER_SOURCE_DIR "/assets");
    std::unique_ptr<GlBackend> gl = makeGlBackend(*desk.window, *desk.assets);
    if (!gl) {
      ADD_FAILURE() << "no GL renderer";
      return false;
    }
    desk.renderer = gl.get();
    desk.loader = std::make_unique<SceneLoader>(*desk.assets);
    desk.engine = std::make_unique<Engine>(EngineConfig{.fixedDeltaTime = true, .seed = 1});
    desk.sdl = std::make_unique<SdlInput>(desk.window->sdlWindow());
    std::string problem;
    desk.mouse = XTestMouse::open(desk.window->sdlWindow(), problem);
    if (!desk.mouse) {
      ADD_FAILURE() << problem;
      return false;
    }
    person = seat(*desk.mouse, *desk.sdl, *desk.renderer);
    desk.engine->setInputSource(person.get());
    desk.loader->install(*desk.engine);
    addEngineModules(*desk.engine, data.path(), std::move(gl), {.headless = false, .mute = true});
    if (!desk.engine->loadSceneNow(1)) {
      ADD_FAILURE() << "scene 1 did not load";
      return false;
    }
    return true;
  }

  const char* shotsDir = std::getenv("EMBER_HINT_SHOTS");
  const int width = shotsDir ? 540 : 180, height = shotsDir ? 960 : 320;
  test::TempDir data;
  SettingsStore store = SettingsStore::open(data.path());
  ScopedCapture debug{LogChannel::Debug};
  ScopedCapture errors{LogChannel::Error};
  ScopedCapture trace{LogChannel::Trace};

 private:
  test::PrivateXServer x_;
};

TEST_F(PlayerMouse, AFirstTimePlayersTimingAndAimEarnThreeStarsOnTheFirstLevel) {
  if (shotsDir) {
    // Enough money that the unlock hint has something to offer in the fridge.
    game::PlayerData record;
    record.moneyAmount = 2000;
    store.set(game::SaveLoad::key, game::SaveLoad::convertJson(record));
  }
  {
    Desk desk;
    std::unique_ptr<Person> person;
    ASSERT_TRUE(open(desk, person, [&](XTestMouse& mouse, SdlInput& sdl, GlBackend&) {
      return std::make_unique<Person>(width, height, mouse, sdl, shotsDir != nullptr);
    }));
    std::optional<HintShots> shots;
    if (shotsDir) {
      std::filesystem::create_directories(shotsDir);
      shots.emplace(*desk.renderer, shotsDir);
    }
    bool endShot = false;
    const int frameLimit = shotsDir ? 20000 : 9000;  // two levels, at a slower reader's pace
    for (int frame = 0; frame < frameLimit && !person->done(); ++frame) {
      desk.engine->tick(Engine::kFixedDeltaTime);
      if (!shots) continue;
      shots->afterFrame(desk.engine->world());
      const auto& lines = trace.lines();
      if (!endShot && std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
            return l.find(R"("event":"endScreen","stars":1)") != std::string::npos;
          })) {
        shots->endScreen();
        endShot = true;
      }
    }
    EXPECT_TRUE(person->done()) << "the player did not get through";
    if (shots) {
      EXPECT_TRUE(endShot) << "no one-star end screen to shoot";
      EXPECT_EQ(shots->taken().size(), 8u) << "a hint was never shown";
    }
  }

  EXPECT_TRUE(debug.contains("Main products are well cooked.")) << "the steak was not served medium";
  EXPECT_TRUE(debug.contains("Final result is :none"));
  EXPECT_TRUE(trace.contains(R"({"event":"endScreen","stars":3,"money":250})")) << "three stars, 250 coins";
  EXPECT_TRUE(debug.contains("Medium cooked food.")) << "the steak landed on the plate though let go beside it";
  EXPECT_EQ(errors.lines(), std::vector<std::string>{});
}

// A returning player's second level, through the real mouse with a person's timing: the
// fridge, where the pepper is dropped on the spot the steak already takes and lands on a free
// one, the box let go by a tap on the open ground, the pick completed; then the steak turned
// and served by what the doneness readout says in words, for three stars.
TEST_F(PlayerMouse, AReturningPlayerPicksInTheFridgeAndCooksByTheBarsWords) {
  game::PlayerData record;
  record.currentLevelIndex = 1;  // the second order of the list: steak well done, a pepper
  record.moneyAmount = 250;
  store.set(game::SaveLoad::key, game::SaveLoad::convertJson(record));
  std::string turnedAt, servedAt;
  bool pepperMoved = false;
  std::string pepperLanded;
  {
    Desk desk;
    std::unique_ptr<Person> person;
    ASSERT_TRUE(open(desk, person, [&](XTestMouse& mouse, SdlInput& sdl, GlBackend& renderer) {
      auto p = std::make_unique<Person>(width, height, mouse, sdl, false, true);
      if (shotsDir) {
        std::filesystem::create_directories(shotsDir);
        p->shoot = [&renderer, dir = std::string(shotsDir)](const std::string& name) {
          renderer.screenshot((std::filesystem::path(dir) / (name + ".png")).string());
        };
      }
      return p;
    }));
    for (int frame = 0; frame < 12000 && !person->done(); ++frame) desk.engine->tick(Engine::kFixedDeltaTime);
    EXPECT_TRUE(person->done()) << "the player did not get through";
    ASSERT_NE(person->steakSpot, nullptr) << "no steak on the board";
    ASSERT_NE(person->pepperSpot, nullptr) << "no pepper taken";
    pepperMoved = person->pepperSpot != person->steakSpot &&
                  person->pepperSpot->surface == game::PlacementSurface::wood;
    pepperLanded = person->pepperSpot->gameObject().path();
    turnedAt = person->turnedAt;
    servedAt = person->servedAt;
  }

  EXPECT_TRUE(pepperMoved) << "the pepper dropped on the steak's spot did not land on a free board spot but in "
                           << pepperLanded;
  EXPECT_NE(turnedAt.find("Under: Well done"), std::string::npos) << turnedAt;
  EXPECT_EQ(servedAt, "Well done | Top: Well done | Under: Well done");
  EXPECT_TRUE(debug.contains("Well done cooked food."));
  EXPECT_TRUE(debug.contains("Final result is :none"));
  EXPECT_TRUE(trace.contains(R"({"event":"endScreen","stars":3,"money":300})")) << "three stars, 300 coins";
  EXPECT_EQ(errors.lines(), std::vector<std::string>{});
}

}  // namespace
