// The doneness as a player sees it, drawn by the real renderer from the cooking view of the
// shipped grill: four steaks, raw, rare, medium and well done, each told apart from its
// neighbours on the steak itself, and a fifth left on to the maximum, which is still judged
// well done and so looks it (seared deep brown, not black); and the doneness bar above foods
// in the grill's slots.
// The frames go to look-shots/ in the build folder (skipped without a GL 3.3 context).
#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>

#include "app/engine_modules.h"
#include "engine/core/log.h"
#include "engine/data/data.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl.h"
#include "engine/store/settings_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_rig.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"
#include "game/flow/level_manager.h"
#include "game/kitchen/plate.h"
#include "game/kitchen/cook_slider.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grill_food.h"
#include "game/register.h"
#include "game/ui/doneness_focus.h"
#include "tests/engine/gl_scene.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::game;

namespace {

struct Doneness {
  const char* name;
  float amount;  ///< both sides
};
constexpr Doneness kRow[] = {{"raw", 0.0f}, {"rare", 0.22f}, {"medium", 0.5f}, {"well done", 0.75f}, {"far past well done", 1.0f}};
constexpr int kWidth = 540;
constexpr int kHeight = 960;

/// The shipped backyard scene drawn offscreen, seen from the cooking view with the grid shut
/// and the fire lit; foods are laid on the grid with both sides at a set doneness.
class GrillView {
 public:
  explicit GrillView(int width = kWidth, int height = kHeight) : width_(width), height_(height), input_{width, height} {
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    registerGameTypes();
    ScopedCapture quiet(LogChannel::Error);
    window_ = Window::open({.width = width_, .height = height_, .offscreen = true});
  }
  ~GrillView() { SettingsStore::setCurrent(nullptr); }

  bool ok() const { return window_ != nullptr; }

  void load() {
    auto backend = makeGlBackend(*window_, assets_);
    ASSERT_NE(backend, nullptr);
    gl_ = backend.get();
    SettingsStore::setCurrent(&store_);
    engine_.setInputSource(&input_);
    app::addEngineModules(engine_, dataDir_.path(), std::move(backend), {.headless = true});
    loader_.install(engine_);
    ASSERT_TRUE(engine_.loadSceneNow(1));
    engine_.tick();
    World& w = engine_.world();
    levels_ = w.find("/Managers")->getComponent<LevelManager>();
    levels_->currentLevel = levels_->levels.front();
    grid_ = levels_->grillManager->currentGrid.get();
    grid_->transform().setLocalEulerAngles({0, 0, 0});
    levels_->grillManager->startFire();
    w.find("/MainCamera")->getComponent<CameraRig>()->blendSpeed = 0.0f;
    levels_->cameraManager->EnableCookingCam();
  }

  /// A steak at `local` on the grid (its long side across the bars), both sides at `amount`.
  GrillFood& steak(const glm::vec3& local, float amount) {
    GrillFood& food = steakUnder(grid_->transform(), amount);
    food.transform().setLocalPosition(local);
    food.transform().setLocalEulerAngles({0, 90, 0});
    return food;
  }

  /// A steak lying in `slot`, which it takes as its own, both sides at `amount`.
  GrillFood& steakUnder(Transform& slot, float amount) {
    GameObject* copy = levels_->startingFood.instantiate(&slot);
    GrillFood& food = *copy->getComponent<GrillFood>();
    food.cookSpeed = 0.0f;
    food.frontCookAmount = food.backCookAmount = amount;
    food.isOnGrill = true;
    foods_.push_back(&food);
    return food;
  }

  /// The cooking step writes the side on the grill: a frame on each side shows both. Foods
  /// `offGrill` are then taken off (their bar and smoke go) as a served food would be.
  PixelImage draw(bool offGrill = false) {
    engine_.tick();
    for (GrillFood* food : foods_) food->currentCookSide = GrillFood::CookSide::back;
    engine_.tick();
    if (offGrill)
      for (GrillFood* food : foods_) {
        food->isOnGrill = false;
        food->cookSlider->gameObject().setActive(false);
        food->smokeParticle->setActive(false);
      }
    for (int i = 0; i < 30; ++i) engine_.tick();
    return gl_->readPixels();
  }

  /// The first customer waits at the serving point with the first order.
  Customer& customer() {
    CustomerManager& line = *levels_->customerManager;
    Customer& c = *line.customerList.front();
    c.gameObject().setActive(true);
    c.transform().setPosition(line.customerTakeFoodPoint->transform().position());
    c.SetCustomerRecepie(levels_->currentLevel.levelRecepie);
    return c;
  }

  void save(const std::string& name) {
    std::filesystem::create_directories("look-shots");
    EXPECT_TRUE(gl_->screenshot("look-shots/" + name));
  }

  glm::vec3 colorAt(const glm::vec3& world, const PixelImage& image, int radius = 3) const {
    const glm::vec3 p = Camera::main()->worldToScreenPoint(world, width_, height_);
    return test::meanColor(image, {static_cast<int>(p.x), static_cast<int>(p.y)}, radius);
  }

  const std::vector<Ref<FoodPlacementPoint>>& slots() const { return grid_->placementPoints; }

  /// The readout on the screen speaks of `food` from the next frame on.
  void focusOn(GrillFood& food) {
    focus().focusOn(food);
    engine_.tick();
    engine_.tick();
  }
  const CookSlider& readout() { return *focus().readout; }
  DonenessFocus& focus() { return *engine_.world().find("/Overlay")->getComponent<DonenessFocus>(); }

 private:
  int width_, height_;
  std::unique_ptr<Window> window_;
  Assets assets_{EMBER_SOURCE_DIR "/assets"};
  test::TempDir dataDir_;
  SettingsStore store_ = SettingsStore::open(dataDir_.path());
  Engine engine_{EngineConfig{.fixedDeltaTime = true}};
  ScriptedInput input_;
  SceneLoader loader_{assets_};
  GlBackend* gl_ = nullptr;
  LevelManager* levels_ = nullptr;
  Grid* grid_ = nullptr;
  std::vector<GrillFood*> foods_;
};

TEST(DonenessLook, EachClassReadsApartOnTheGrill) {
  GrillView view;
  if (!view.ok()) GTEST_SKIP() << "no GL 3.3 core context on this machine";
  ASSERT_NO_FATAL_FAILURE(view.load());
  std::vector<GrillFood*> foods;
  for (size_t i = 0; i < std::size(kRow); ++i) {
    GrillFood& food = view.steak({-0.35f, 0.03f, 0.48f - 0.24f * static_cast<float>(i)}, kRow[i].amount);
    // Five side by side leave no room for their bars: this food has none.
    food.cookSlider->gameObject().setActive(false);
    food.cookSlider = {};
    foods.push_back(&food);
  }
  const PixelImage image = view.draw();
  view.save("grill-doneness.png");

  glm::vec3 seen[std::size(kRow)];
  for (size_t i = 0; i < std::size(kRow); ++i)
    seen[i] = view.colorAt(foods[i]->transform().position() + glm::vec3(0, 0.035f, 0), image);
  for (size_t i = 0; i + 2 < std::size(kRow); ++i)
    EXPECT_GT(glm::length(seen[i] - seen[i + 1]), 0.08f) << kRow[i].name << " vs " << kRow[i + 1].name;
  // Medium is no longer red meat: much less red over green than raw.
  EXPECT_LT(seen[2].x - seen[2].y, 0.6f * (seen[0].x - seen[0].y));
  EXPECT_LT(test::luminance(seen[3]), test::luminance(seen[2]));
  // Far past well done it is judged well done, and it looks it: a deep brown, darker than or
  // like well done but far from black, with red over green over blue.
  const glm::vec3 pastWellDone = seen[4];
  EXPECT_LE(test::luminance(pastWellDone), test::luminance(seen[3]) * 1.05f);
  EXPECT_GT(test::luminance(pastWellDone), 0.6f * test::luminance(seen[3]));
  EXPECT_GT(pastWellDone.x, pastWellDone.y);
  EXPECT_GT(pastWellDone.y, pastWellDone.z);
}

// On the customer's plate, off the grill: a medium steak, as served for three stars, does not
// look raw. Raw and medium lie in the front slots, rare and well done behind them.
TEST(DonenessLook, AMediumSteakOnThePlateDoesNotLookRaw) {
  GrillView view;
  if (!view.ok()) GTEST_SKIP() << "no GL 3.3 core context on this machine";
  ASSERT_NO_FATAL_FAILURE(view.load());
  Plate& plate = *view.customer().plate;
  const float amounts[] = {kRow[0].amount, kRow[2].amount, kRow[1].amount, kRow[3].amount};
  std::vector<GrillFood*> foods;
  for (size_t i = 0; i < 4; ++i) foods.push_back(&view.steakUnder(plate.placementPoints[i]->transform(), amounts[i]));
  const PixelImage image = view.draw(true);
  view.save("plate-doneness.png");
  const glm::vec3 raw = view.colorAt(foods[0]->transform().position() + glm::vec3(0, 0.035f, 0), image, 1);
  const glm::vec3 medium = view.colorAt(foods[1]->transform().position() + glm::vec3(0, 0.035f, 0), image, 1);
  EXPECT_GT(glm::length(raw - medium), 0.08f);
  EXPECT_LT(medium.x - medium.y, 0.7f * (raw.x - raw.y));
}

// The bar above three steaks in the grill's front slots: rare, medium (the first order's
// doneness, framed) and well done, each with its zones and its word.
TEST(DonenessLook, TheBarShowsItsZonesAboveEachFood) {
  GrillView view;
  if (!view.ok()) GTEST_SKIP() << "no GL 3.3 core context on this machine";
  ASSERT_NO_FATAL_FAILURE(view.load());
  const float amounts[] = {0.22f, 0.5f, 0.75f};
  std::vector<GrillFood*> foods;
  for (size_t i = 0; i < 3; ++i) {
    const glm::vec3 at = view.slots()[i]->transform().localPosition();
    foods.push_back(&view.steak(at, amounts[i]));
  }
  const PixelImage image = view.draw();
  view.save("cook-slider-zones.png");
  for (GrillFood* food : foods) {
    EXPECT_TRUE(food->cookSlider->gameObject().activeSelf());
    EXPECT_EQ(food->cookSlider->classText->text, donenessWord(food->cookStatus));
  }
  // The medium zone of the middle bar is framed: the frame's yellow shows just above the zone.
  const CookSlider& middle = *foods[1]->cookSlider;
  EXPECT_TRUE(middle.wantedMark->gameObject().activeSelf());
  std::array<glm::vec2, 4> zone;
  ASSERT_TRUE(middle.mediumZone->screenCorners(kWidth, kHeight, zone));
  // A quarter of the way along the zone's top edge, clear of the tick at the middle: the most
  // yellow pixel of the few just above it.
  const glm::vec2 edgePoint = zone[1] + (zone[2] - zone[1]) * 0.25f;
  glm::vec3 frame(0.0f);
  for (int up = 1; up <= 8; ++up) {
    const glm::vec3 c = test::meanColor(image, {static_cast<int>(edgePoint.x), static_cast<int>(edgePoint.y) + up}, 0);
    if (c.x + c.y - 2.0f * c.z > frame.x + frame.y - 2.0f * frame.z) frame = c;
  }
  EXPECT_GT(frame.x, 0.8f);
  EXPECT_GT(frame.y, 0.65f);
  EXPECT_LT(frame.z, 0.35f);
}

// The words over four steaks, each side set apart: what the player reads is what the plate will
// be judged by, and a raw food names its raw side. The side under a steak is the one
// on the grill (the frame is drawn with the back cooking).
TEST(DonenessLook, TheBarReadsBothSidesAndTheJudgedClassInWords) {
  GrillView view;
  if (!view.ok()) GTEST_SKIP() << "no GL 3.3 core context on this machine";
  ASSERT_NO_FATAL_FAILURE(view.load());
  struct Reading {
    size_t slot;
    float top, under;
    const char *judged, *topWords, *underWords;
  };
  const Reading readings[] = {{0, 0.0f, 0.0f, "Raw", "Top: Raw", "Under: Raw"},
                              {2, 0.0f, 0.8f, "Raw on top", "Top: Raw", "Under: Well done"},
                              {3, 0.5f, 0.5f, "Medium", "Top: Medium", "Under: Medium"},
                              {5, 0.8f, 0.8f, "Well done", "Top: Well done", "Under: Well done"}};
  std::vector<GrillFood*> foods;
  for (const Reading& r : readings) {
    GrillFood& food = view.steak(view.slots()[r.slot]->transform().localPosition(), 0.0f);
    food.frontCookAmount = r.top;
    food.backCookAmount = r.under;
    foods.push_back(&food);
  }
  view.draw();
  view.save("cook-slider-words.png");
  // Each bar names its class; the readout on the screen, turned to each food in turn, reads
  // both sides and the order.
  for (size_t i = 0; i < std::size(readings); ++i) {
    EXPECT_EQ(foods[i]->cookSlider->classText->text, readings[i].judged);
    view.focusOn(*foods[i]);
    const CookSlider& readout = view.readout();
    EXPECT_EQ(readout.classText->text, readings[i].judged);
    EXPECT_EQ(readout.topText->text, readings[i].topWords);
    EXPECT_EQ(readout.underText->text, readings[i].underWords);
    EXPECT_EQ(readout.wantedText->text, "Order: Medium") << "the first order";
    EXPECT_TRUE(foods[i]->cookSlider->focusMark->activeSelf()) << "the bar spoken of is framed";
  }
  view.save("cook-slider-readout.png");
}

// A narrow phone with a steak in every slot of the grill, each cooked further than the one
// before it: the bars stand apart, and the readout in the corner speaks of the steak laid down
// last, whose bar is framed.
TEST(DonenessLook, ANarrowPhoneReadsTheLastSteakInTheCorner) {
  GrillView view(390, 844);
  if (!view.ok()) GTEST_SKIP() << "no GL 3.3 core context on this machine";
  ASSERT_NO_FATAL_FAILURE(view.load());
  std::vector<GrillFood*> foods;
  for (size_t i = 0; i < view.slots().size(); ++i)
    foods.push_back(&view.steakUnder(view.slots()[i]->transform(), 0.15f * static_cast<float>(i)));
  view.draw();
  view.save("cook-slider-390x844.png");
  EXPECT_EQ(view.focus().focused(), foods.back());
  EXPECT_TRUE(foods.back()->cookSlider->focusMark->activeSelf());
  EXPECT_EQ(view.readout().topText->text, "Top: Well done") << "the last, at 0.75";
}

}  // namespace
