#include <gtest/gtest.h>

#include "data_fixture.h"
#include "engine/data/scene_loader.h"
#include "engine/input/input.h"
#include "engine/loop/engine.h"
#include "engine/ui/button.h"

using namespace ember;
using namespace datatest;

// A button authored in a scene calls the bound method on a click inside its rect.
TEST(ButtonBinding, AuthoredOnClickCallsTheBoundMethod) {
  registerTestTypes();
  TempAssets files;
  files.write("scenes/ui.json", R"({"scene": "ui", "buildIndex": 1, "objects": [
    {"name": "Target", "components": [{"type": "TestProbe"}]},
    {"name": "Overlay", "components": [{"type": "Canvas"}, {"type": "UiRect"}], "children": [
      {"name": "Go", "components": [
        {"type": "UiRect", "fields": {"size": [200, 100]}},
        {"type": "Button", "fields": {"onClick": [{"target": "/Target#TestProbe", "method": "Poke"}]}}]}]}]})");
  Engine engine({.fixedDeltaTime = true});
  Assets assets(files.root());
  SceneLoader loader(assets);
  Faults faults;
  ASSERT_TRUE(loader.loadFile(engine.world(), "scenes/ui.json", faults)) << faults.lines().front();
  Probe& target = *engine.world().find("/Target")->getComponent<Probe>();
  engine.tick();
  const auto press = [&](glm::vec2 at, bool down, bool up) {
    Input::set(InputFrame::pointer(at, down, down, up));
    engine.tick();
  };
  press({540, 960}, true, false);  // the screen's centre, inside the button
  press({540, 960}, false, true);
  EXPECT_EQ(target.pokes, 1);
  press({10, 10}, true, false);  // outside
  press({10, 10}, false, true);
  EXPECT_EQ(target.pokes, 1);
}
