// The shipped backyard scene laid out on the six window shapes a player meets (phone portrait
// at two densities and a narrower phone, desktop landscape at two, a small square): nothing a player needs
// overlaps another element or leaves the screen, in the title, cooking, fridge and grill views;
// the doneness in words is drawn at a size a phone's player reads.
// Headless: the screen rects come from the UI layout and the main camera's projection.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/data/data.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/path/path_spline.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/overlay_item.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/camera/camera_manager.h"
#include "game/camera/camera_rig.h"
#include "game/customers/customer.h"
#include "game/customers/customer_manager.h"
#include "game/flow/level_manager.h"
#include "game/kitchen/fridge.h"
#include "engine/render/render_backend.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/fridge_box.h"
#include "game/kitchen/grid.h"
#include "game/kitchen/grill.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/grill_wood.h"
#include "game/kitchen/cook_slider.h"
#include "tests/e2e/headless_game.h"

using namespace ember;
using namespace ember::game;

namespace {

struct ScreenSize {
  int width;
  int height;
};

std::string sizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

/// A screen-aligned box in pixels.
struct Box {
  glm::vec2 min{1e9f};
  glm::vec2 max{-1e9f};
  void add(const glm::vec2& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  bool overlaps(const Box& o) const { return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y; }
  bool inside(float w, float h) const { return min.x >= 0 && min.y >= 0 && max.x <= w && max.y <= h; }
  bool outside(float w, float h) const { return max.x <= 0 || max.y <= 0 || min.x >= w || min.y >= h; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "[" << b.min.x << ", " << b.min.y << " .. " << b.max.x << ", " << b.max.y << "]";
}

class Layout : public ::testing::TestWithParam<ScreenSize>, protected test::HeadlessGame {
 protected:
  void SetUp() override {
    engine.setInputSource(&input);
    ASSERT_TRUE(engine.loadSceneNow(1));
    engine.tick();
    levels = engine.world().find("/Managers")->getComponent<LevelManager>();
    ASSERT_NE(levels, nullptr);
    engine.world().find("/MainCamera")->getComponent<CameraRig>()->blendSpeed = 0.0f;
  }

  float w() const { return static_cast<float>(GetParam().width); }
  float h() const { return static_cast<float>(GetParam().height); }

  GameObject& object(const std::string& path) {
    GameObject* o = engine.world().find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  Box rectOf(const std::string& path) {
    Box b;
    std::array<glm::vec2, 4> corners;
    const UiRect* rect = object(path).getComponent<UiRect>();
    EXPECT_TRUE(rect && rect->screenCorners(w(), h(), corners)) << path;
    for (const glm::vec2& c : corners) b.add(c);
    return b;
  }
  Box worldBox(const glm::vec3& center, const glm::vec3& half) {
    Box b;
    for (int i = 0; i < 8; ++i) {
      const glm::vec3 corner = center + half * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
      const glm::vec3 p = Camera::main()->worldToScreenPoint(corner, w(), h());
      b.add({p.x, p.y});
    }
    return b;
  }
  void settle(int frames = 3) {
    for (int i = 0; i < frames; ++i) engine.tick();
  }
  /// The first customer waits at the serving point and shows the first order.
  Customer& waitingCustomer() {
    CustomerManager& line = *levels->customerManager;
    Customer& c = *line.customerList.front();
    c.gameObject().setActive(true);
    c.transform().setPosition(line.customerTakeFoodPoint->transform().position());
    c.SetCustomerRecepie(levels->levels.front().levelRecepie);
    return c;
  }
  void expectApart(const std::vector<std::string>& paths) {
    for (size_t i = 0; i < paths.size(); ++i) {
      const Box a = rectOf(paths[i]);
      EXPECT_TRUE(a.inside(w(), h())) << paths[i] << " " << a << " leaves the screen";
      for (size_t j = i + 1; j < paths.size(); ++j) {
        const Box b = rectOf(paths[j]);
        EXPECT_FALSE(a.overlaps(b)) << paths[i] << " " << a << " overlaps " << paths[j] << " " << b;
      }
    }
  }
  /// The order bubble over the waiting customer stays clear of the corner panels.
  void expectBubbleClear(bool mayBeOffScreen) {
    const Box bubble = rectOf("/Customers/Ada/Bubble");
    if (mayBeOffScreen && bubble.outside(w(), h())) return;
    EXPECT_TRUE(bubble.inside(w(), h())) << "bubble " << bubble;
    for (const char* panel : {"/Overlay/Money", "/PauseOverlay/PauseButton", "/Overlay/Recepie", "/Overlay/Doneness"}) {
      if (!object(panel).activeInHierarchy()) continue;
      const Box b = rectOf(panel);
      EXPECT_FALSE(bubble.overlaps(b)) << "bubble " << bubble << " overlaps " << panel << " " << b;
    }
  }

  ScriptedInput input{GetParam().width, GetParam().height};
  LevelManager* levels = nullptr;
};

TEST_P(Layout, TheTitleScreenKeepsItsLinesAndButtonsApart) {
  const std::string screen = "/Cameras/LevelStartCam/StartScreen/";
  expectApart({screen + "Title", screen + "Kitchen", screen + "Start", screen + "NextKitchen",
               screen + "NextKitchenLine", "/Overlay/Money", "/PauseOverlay/PauseButton"});
}

// A new player cannot guess what "Next kitchen" does from its name: the line right under it says.
TEST_P(Layout, TheLineUnderNextKitchenSaysWhatItDoes) {
  const std::string screen = "/Cameras/LevelStartCam/StartScreen/";
  const Text* line = object(screen + "NextKitchenLine").getComponent<Text>();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text, "Moves you to another of the three kitchens");
  EXPECT_TRUE(object(screen + "NextKitchenLine").activeInHierarchy());
  const Box button = rectOf(screen + "NextKitchen"), under = rectOf(screen + "NextKitchenLine");
  EXPECT_LE(under.max.y, button.min.y) << "under the button";
  EXPECT_GT(under.max.y, button.min.y - 0.1f * h()) << "close under it, not elsewhere on the screen";
  EXPECT_LT(under.min.x, button.max.x);
  EXPECT_GT(under.max.x, button.min.x);
}

TEST_P(Layout, TheCookingViewShowsTheBoardTheGrillAndTheOrder) {
  levels->cameraManager->EnableCookingCam();
  waitingCustomer();
  settle();
  expectBubbleClear(false);
  const GrillWood& board = *levels->grillWoodManager;
  const Box boardBox = worldBox(board.transform().position(), {0.43f, 0.05f, 0.23f});
  EXPECT_TRUE(boardBox.inside(w(), h())) << "board " << boardBox;
  for (const auto& slot : levels->grillManager->currentGrid->placementPoints) {
    const Box food = worldBox(slot->transform().position(), {0.12f, 0.04f, 0.12f});
    EXPECT_TRUE(food.inside(w(), h())) << slot->gameObject().path() << " " << food;
  }
}

// A food in every slot of the grill: no bar above a food covers another's, and the readout on
// the screen, which speaks of the food last laid down, is drawn at a size a phone's player reads
// (11 CSS pixels at least; a 1080x1920 screen is a phone at twice its CSS pixels) and covers no
// bar, food, panel or the order bubble.
TEST_P(Layout, TheDonenessReadsOnAPhoneAndNoBarCoversAnother) {
  levels->cameraManager->EnableCookingCam();
  waitingCustomer();
  settle();
  std::vector<GrillFood*> foods;
  for (const auto& slot : levels->grillManager->currentGrid->placementPoints) {
    GrillFood& food = *levels->startingFood.instantiate(&slot->transform())->getComponent<GrillFood>();
    food.cookSpeed = 0.0f;
    food.isOnGrill = true;
    foods.push_back(&food);
  }
  settle();
  std::vector<std::pair<std::string, Box>> taken;
  for (GrillFood* food : foods) {
    const std::string bar = food->cookSlider->gameObject().path();
    Box b = rectOf(bar);
    if (object(bar + "/Focus").activeSelf()) {
      const Box frame = rectOf(bar + "/Focus");
      b.add(frame.min);
      b.add(frame.max);
    }
    EXPECT_TRUE(b.inside(w(), h())) << bar << " " << b;
    for (const auto& [other, o] : taken) EXPECT_FALSE(b.overlaps(o)) << bar << " " << b << " covers " << other << " " << o;
    taken.emplace_back(bar, b);
  }
  for (GrillFood* food : foods) taken.emplace_back(food->gameObject().path(), worldBox(food->transform().position(), {0.12f, 0.04f, 0.12f}));

  ASSERT_TRUE(object("/Overlay/Doneness").activeInHierarchy()) << "no readout with foods on the grill";
  const Box readout = rectOf("/Overlay/Doneness");
  EXPECT_TRUE(readout.inside(w(), h())) << "readout " << readout;
  for (const auto& [name, b] : taken) EXPECT_FALSE(readout.overlaps(b)) << "readout " << readout << " covers " << name << " " << b;
  expectBubbleClear(false);
  expectApart({"/Overlay/Money", "/PauseOverlay/PauseButton", "/Overlay/Doneness"});

  if (h() <= w()) return;
  const float cssPixel = w() > 540.0f ? w() / 540.0f : 1.0f;
  std::vector<OverlayItem> items;
  UiPainter::paint(engine.world(), w(), h(), items);
  const auto largest = [&](const std::string& text) {
    float size = 0.0f;
    for (const OverlayItem& item : items)
      if (item.kind == OverlayItem::Kind::Text && item.text == text) size = std::max(size, item.fontSize);
    return size / cssPixel;
  };
  for (const char* words : {"Raw", "Top: Raw", "Under: Raw", "Order: Medium"}) EXPECT_GE(largest(words), 11.0f) << words;
}

TEST_P(Layout, TheFridgeViewShowsEveryBoxAndTheBoard) {
  levels->cameraManager->EnableProductPickCam(0.0f);
  waitingCustomer();
  object("/Overlay/Recepie").setActive(true);
  object("/Overlay/PickComplete").setActive(true);
  GrillWood& board = *levels->grillWoodManager;
  board.transform().setPosition(board.productPickPoint->transform().position());
  settle(30);
  // Every box in sight and clear of the panels over the view: none hides a box a player taps.
  for (const auto& box : levels->fridgeManager->fridgeBoxes) {
    const Box b = worldBox(box->transform().position(), {0.31f, 0.15f, 0.28f});
    EXPECT_TRUE(b.inside(w(), h())) << box->gameObject().path() << " " << b;
    // The front of the box, where its products lie and a player taps.
    const Box front = worldBox(box->transform().transformPoint({0, 0, -0.28f}), {0.31f, 0.15f, 0.0f});
    for (const char* panel : {"/Overlay/Money", "/PauseOverlay/PauseButton", "/Overlay/Recepie", "/Overlay/PickComplete"}) {
      const Box p = rectOf(panel);
      EXPECT_FALSE(front.overlaps(p)) << box->gameObject().path() << " " << front << " under " << panel << " " << p;
    }
  }
  const Box boardBox = worldBox(board.transform().position(), {0.43f, 0.05f, 0.23f});
  EXPECT_TRUE(boardBox.inside(w(), h())) << "board " << boardBox;
  expectBubbleClear(true);
  // Pick complete sits between the order and the pause control, touching neither.
  expectApart({"/Overlay/Money", "/PauseOverlay/PauseButton", "/Overlay/Recepie", "/Overlay/PickComplete"});
}

// The fridge's hint strips lie where no box is, nor a box slid out to be picked from, nor a spot
// of the board: a player reads the words and still sees and taps every box and every spot.
TEST_P(Layout, TheFridgeHintsCoverNoBox) {
  levels->cameraManager->EnableProductPickCam(0.0f);
  GrillWood& board = *levels->grillWoodManager;
  board.transform().setPosition(board.productPickPoint->transform().position());
  settle(30);
  const Fridge& fridge = *levels->fridgeManager;
  const glm::vec3 boxHalf{0.31f, 0.15f, 0.28f};
  std::vector<std::pair<std::string, Box>> boxes;
  for (const auto& box : fridge.fridgeBoxes)
    boxes.emplace_back(box->gameObject().path(), worldBox(box->transform().position(), boxHalf));
  boxes.emplace_back("the presented box", worldBox(fridge.selectedPoint->transform().position(), boxHalf));
  for (const auto& spot : board.foodPlacementPoints)
    boxes.emplace_back(spot->gameObject().path(), worldBox(spot->transform().position(), {0.1f, 0.03f, 0.08f}));
  for (const char* hint : {"TapBoxHint", "DragProductHint", "LetBoxGoHint", "UnlockHint", "PickCompleteHint"}) {
    object(std::string("/Overlay/") + hint).setActive(true);
    const Box strip = rectOf(std::string("/Overlay/") + hint + "/Strip");
    EXPECT_TRUE(strip.inside(w(), h())) << hint << " " << strip;
    for (const auto& [name, box] : boxes) EXPECT_FALSE(strip.overlaps(box)) << hint << " " << strip << " covers " << name << " " << box;
    object(std::string("/Overlay/") + hint).setActive(false);
  }
}

// The sticks land on the coal bed and the coals cover it: from the grill view each landing
// and each part of the bed is in the picture, and no wall of the grill stands in front of it.
TEST_P(Layout, TheGrillViewSeesTheSticksAndTheCoalBed) {
  levels->cameraManager->EnableGrillPrepCam();
  settle();
  const GameObject& wall = object("/Kitchen/Grill/Body/FrontWall");
  std::vector<glm::vec3> spots;
  for (int i = 0; i < 3; ++i) {
    const auto* path = object("/Kitchen/Firewood/Wood" + std::to_string(i)).getComponent<PathSpline>();
    ASSERT_NE(path, nullptr);
    const glm::vec3 end = path->transform().transformPoint(path->points.back());
    spots.push_back({end.x, 0.8f, end.z});
  }
  // Where the pouch pours: the middle of the bed and its front and back thirds.
  for (float x : {-0.45f, 0.0f, 0.45f})
    for (float z : {-0.2f, 0.0f, 0.2f}) spots.push_back({x, 0.79f, z});
  const glm::vec3 eye = Camera::main()->transform().position();
  for (const glm::vec3& spot : spots) {
    const glm::vec3 p = Camera::main()->worldToScreenPoint(spot, w(), h());
    EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < w() && p.y < h()) << "spot " << spot.x << ", " << spot.z;
    RaycastHit hit;
    const glm::vec3 to = spot - eye;
    const LayerMask grill = layerBit(wall.layer());
    const bool blocked = Physics::raycast(eye, glm::normalize(to), glm::length(to) - 0.02f, grill, hit);
    EXPECT_FALSE(blocked) << "spot " << spot.x << ", " << spot.z << " hidden by "
                          << (hit.object ? hit.object->path() : "");
  }
}

// The fan hand, where it waits for the swipe and at each pose of its fan: all of it in the grill
// view, the fan's leaf too.
TEST_P(Layout, TheFanHandIsInSightWhileItWaitsAndFans) {
  levels->cameraManager->EnableGrillPrepCam();
  settle();
  GameObject& hand = object("/Kitchen/Hand");
  // Before its first frame the hand took its place in the scene and moved (3, 3, 3) out of view.
  hand.transform().setPosition(hand.transform().position() - glm::vec3(3.0f));
  Transform& palm = object("/Kitchen/Hand/Palm").transform();
  std::vector<const MeshRenderer*> parts;
  for (Component* c : engine.world().components())
    if (auto* part = dynamic_cast<const MeshRenderer*>(c); part && part->mesh() && part->transform().isChildOf(hand.transform()))
      parts.push_back(part);
  ASSERT_FALSE(parts.empty());
  for (float pitch : {0.0f, -35.0f, 10.0f}) {
    palm.setLocalEulerAngles({pitch, 0.0f, 0.0f});
    Box seen;
    for (const MeshRenderer* part : parts)
      for (const glm::vec3& p : part->mesh()->positions) {
        const glm::vec3 at = Camera::main()->worldToScreenPoint(part->transform().transformPoint(p), w(), h());
        seen.add({at.x, at.y});
      }
    EXPECT_TRUE(seen.inside(w(), h())) << "the hand at a pitch of " << pitch << " " << seen;
  }
}

// World-space text is part of the scene: at twice the pixels of one shape, the order's words
// over the customer are drawn twice as large, as the money on the overlay is.
TEST_P(Layout, WorldSpaceTextScalesWithTheScreen) {
  levels->cameraManager->EnableCookingCam();
  waitingCustomer();
  settle();
  const auto sizeOf = [&](float scale, const std::string& text) {
    std::vector<OverlayItem> items;
    UiPainter::paint(engine.world(), w() * scale, h() * scale, items);
    for (const OverlayItem& item : items)
      if (item.kind == OverlayItem::Kind::Text && item.text == text) return item.fontSize;
    ADD_FAILURE() << "no text \"" << text << "\" drawn";
    return 0.0f;
  };
  const std::string order = "Medium Please !";
  EXPECT_NEAR(sizeOf(2.0f, order) / sizeOf(1.0f, order), 2.0f, 0.02f);
  EXPECT_NEAR(sizeOf(2.0f, "0") / sizeOf(1.0f, "0"), 2.0f, 0.02f);
  // Large enough to read on a phone: at least 14 points at 540x960.
  if (GetParam().width == 540) {
    EXPECT_GE(sizeOf(1.0f, order), 14.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(ScreenSize{540, 960}, ScreenSize{1080, 1920}, ScreenSize{390, 844},
                                           ScreenSize{1280, 720}, ScreenSize{1920, 1080}, ScreenSize{400, 400}),
                         sizeName);

}  // namespace
