#pragma once
// Small helpers shared by the engine's tests.
#include <functional>
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/scene/component.h"

namespace ember::test {

/// A component whose callbacks append "<tag>.<callback>" to a shared journal.
struct Journaled : Component {
  std::vector<std::string>* journal = nullptr;
  std::string tag;
  std::function<void(Journaled&)> onUpdate;
  std::function<void(Journaled&)> onStart;
  void note(const std::string& what) {
    if (journal) journal->push_back(tag + "." + what);
  }
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override {
    note("start");
    if (onStart) onStart(*this);
  }
  void update() override {
    note("update");
    if (onUpdate) onUpdate(*this);
  }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

/// Builds one object with a Journaled component, awake deferred until the fields are set.
inline Journaled& addJournaled(World& world, std::vector<std::string>& journal, const std::string& tag,
                               Transform* parent = nullptr) {
  world.beginBuild();
  GameObject& object = world.createObject(tag, parent);
  auto& c = object.addComponent<Journaled>();
  c.journal = &journal;
  c.tag = tag;
  world.endBuild();
  return c;
}

}  // namespace ember::test
