// The coal pour of the first kitchen at the frame rates a phone may manage, each frame's delta
// time as given (down to the cap of a third of a second): the bot opens the pouch and the
// pour runs to its end. Poured coals lie in the grill's fire box, between its walls above its
// bed. A slow frame used to drop one coal where the pour had dropped several: at seven frames
// a second about a quarter of the heap was poured.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "app/bot/autoplay_bot.h"
#include "app/engine_modules.h"
#include "engine/core/time.h"
#include "engine/data/data.h"
#include "engine/loop/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/render_backend.h"
#include "engine/scene/game_object.h"
#include "engine/store/settings_store.h"
#include "game/flow/level_manager.h"
#include "game/register.h"
#include "game/stations/coal.h"
#include "tests/engine/temp_dir.h"

namespace ember {
namespace {

struct Heap {
  int poured = 0;   ///< active coals
  int inGrill = 0;  ///< of them, lying in the fire box
};

game::LevelManager* levelManagerOf(Engine& engine) {
  for (Component* c : engine.world().components())
    if (auto* lm = dynamic_cast<game::LevelManager*>(c); lm && lm->isActiveAndEnabled()) return lm;
  return nullptr;
}

/// Plays level 1 at frames of `frameSeconds` until the firewood state has lasted 1.5 s (the
/// coals have landed and settled), and counts the heap.
Heap pourAt(double frameSeconds) {
  static const bool once = (game::registerGameTypes(), true);
  (void)once;
  test::TempDir data;
  SettingsStore store = SettingsStore::open(data.path());
  SettingsStore::setCurrent(&store);
  Heap heap;
  {
    Engine engine{EngineConfig{.fixedDeltaTime = false, .seed = 1}};
    app::addEngineModules(engine, data.path(), nullptr, {.headless = true});
    Assets assets{EMBER_SOURCE_DIR "/assets"};
    SceneLoader loader{assets};
    loader.install(engine);
    app::AutoplayBot bot(1, app::BotSkill::perfect, 1080, 1920);
    engine.setInputSource(&bot);
    EXPECT_TRUE(engine.loadSceneNow(1));
    double woodSince = -1.0;
    for (int frame = 0; frame < 20000 && (woodSince < 0.0 || Time::timeExact() < woodSince + 1.5); ++frame) {
      engine.tick(frameSeconds);
      const game::LevelManager* lm = levelManagerOf(engine);
      if (woodSince < 0.0 && lm && lm->currentLevelState == game::LevelState::FireWoodState) woodSince = Time::timeExact();
    }
    EXPECT_GE(woodSince, 0.0) << "the pour ended";
    GameObject* bed = engine.world().find("/Kitchen/Grill/Body/Bed");
    GameObject* wall = engine.world().find("/Kitchen/Grill/Body/BackWall");
    EXPECT_TRUE(bed && wall);
    if (!bed || !wall) return heap;
    const glm::vec3 size = bed->getComponent<BoxCollider>()->size;
    const glm::vec3 centre = bed->transform().position();
    const float wallTop = wall->transform().position().y + 0.5f * wall->getComponent<BoxCollider>()->size.y;
    for (Component* c : engine.world().components()) {
      auto* coal = dynamic_cast<game::Coal*>(c);
      if (!coal || !coal->gameObject().activeInHierarchy()) continue;
      ++heap.poured;
      const glm::vec3 p = coal->transform().position() - centre;
      if (std::abs(p.x) < 0.5f * size.x && std::abs(p.z) < 0.5f * size.z && p.y > 0.0f &&
          p.y < wallTop - centre.y)
        ++heap.inGrill;
    }
  }
  SettingsStore::setCurrent(nullptr);
  return heap;
}

TEST(PourFrameRate, AnyFrameRatePoursTheSameHeapIntoTheGrill) {
  const Heap reference = pourAt(1.0 / 60.0);
  ASSERT_GT(reference.poured, 30) << "the shipped pour drops a coal every second frame for about 1.2 s";
  EXPECT_EQ(reference.inGrill, reference.poured);
  for (double fps : {30.0, 15.0, 7.0, 3.0}) {
    SCOPED_TRACE(testing::Message() << fps << " frames a second");
    const Heap heap = pourAt(1.0 / fps);
    // The pour drops the coals the pour at 60 frames a second drops, one for one.
    EXPECT_EQ(heap.poured, reference.poured);
    // Where each lands is physics, stepped differently within longer frames: a piece may
    // bounce over a wall, as one may at 60 (it never did in the runs this was written on).
    EXPECT_GE(heap.inGrill, reference.poured - 2);
  }
}

}  // namespace
}  // namespace ember
