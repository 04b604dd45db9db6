// The refill and unlock controls: dimmed while the player cannot pay, and a press then says how
// much is missing.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/input/scripted_input.h"
#include "engine/loop/engine.h"
#include "engine/scene/game_object.h"
#include "engine/store/settings_store.h"
#include "engine/ui/ui.h"
#include "game/core/game_manager.h"
#include "game/core/save_load.h"
#include "game/ui/ui_button_controller.h"
#include "tests/engine/temp_dir.h"

using namespace ember;
using namespace ember::game;

namespace {

// Red exceeds blue by 0.70 here, which lets the first test measure greying: the dimmed image must
// keep less than half of that difference, under 0.35.
constexpr glm::vec4 kAuthored{0.85f, 0.62f, 0.15f, 1.0f};

/// A player with `money` and one cost control in the middle of a 1080 x 1920 screen.
class CostControl {
 public:
  explicit CostControl(int32_t money) : store(SettingsStore::open(dir.path())), input(1080, 1920) {
    SettingsStore::setCurrent(&store);
    // The record goes into the current store before the world is built, so GameManager finds this
    // amount of money when it starts.
    PlayerData record;
    record.moneyAmount = money;
    store.set(SaveLoad::key, SaveLoad::convertJson(record));
    engine.setInputSource(&input);
    World& w = engine.world();
    w.beginBuild();
    w.createObject("Game").addComponent<GameManager>();
    GameObject& canvas = w.createObject("Overlay");
    canvas.addComponent<Canvas>();
    GameObject& o = w.createObject("Unlock", &canvas.transform());
    o.addComponent<UiRect>().size = {400, 160};
    image = &o.addComponent<Image>();
    image->color = kAuthored;
    o.addComponent<Button>();
    control = &o.addComponent<UIButtonController>();
    control->costText = &w.createObject("Cost", &o.transform()).addComponent<Text>();
    note = &w.createObject("Note", &o.transform()).addComponent<Text>();
    control->noteText = note;
    w.endBuild();
    // The tick lets the control compare the new cost with the money and set its colour before a
    // test looks.
    control->SetCost(900);
    tick();
  }
  // A destructor body runs before the members are destroyed, so the global pointer is cleared
  // while `store` still exists.
  ~CostControl() { SettingsStore::setCurrent(nullptr); }

  void tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.tick();
  }
  void tapTheControl() {
    // Aims at the centre of the screen, where the control sits, from the next frame on; the four
    // ticks carry the tap through to its release.
    input.tap(Time::frameCount() + 1, {540, 960}, 2);
    tick(4);
  }

  test::TempDir dir;
  SettingsStore store;
  ScriptedInput input;
  // Declared after dir, store and input and therefore destroyed before them, so they outlast the
  // engine as it closes.
  Engine engine{EngineConfig{.fixedDeltaTime = true}};
  Image* image = nullptr;
  UIButtonController* control = nullptr;
  Text* note = nullptr;
};

TEST(CostControl, TooLittleMoneyDimsItAndAPressSaysHowMuchIsMissing) {
  CostControl c(50);
  EXPECT_FALSE(c.control->affordable());
  EXPECT_FALSE(c.note->gameObject().activeSelf());
  EXPECT_LT(c.image->color.w, kAuthored.w);
  EXPECT_LT(c.image->color.x - c.image->color.z, (kAuthored.x - kAuthored.z) * 0.5f) << "greyed";

  c.tapTheControl();
  EXPECT_TRUE(c.note->gameObject().activeSelf());
  // 900 - 50 = 850.
  EXPECT_EQ(c.note->text, "You need 850 more coins");
  c.tick(160);
  EXPECT_FALSE(c.note->gameObject().activeSelf()) << "the note goes after a moment";
}

TEST(CostControl, EnoughMoneyKeepsItsColourAndSaysNothing) {
  // Exactly the cost, which pins the boundary: money equal to the cost is enough.
  CostControl c(900);
  EXPECT_TRUE(c.control->affordable());
  EXPECT_EQ(c.image->color, kAuthored);
  c.tapTheControl();
  EXPECT_FALSE(c.note->gameObject().activeSelf());
}

TEST(CostControl, ItBrightensOnceTheMoneyIsThere) {
  CostControl c(50);
  // 50 + 850 reaches the cost of 900 exactly. SetCost is not called again, so the control has to
  // notice the new balance by itself within one tick.
  GameManager::instance->AddMoney(850);
  c.tick();
  EXPECT_EQ(c.image->color, kAuthored);
}

}  // namespace
