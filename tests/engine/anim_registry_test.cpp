/*
 * Registers a small component type with the shared registry, then checks that an animator finds
 * its event methods through it: the known name is called as the clip plays, and the unknown one
 * becomes a fault when the type's checks run.
 */
#include <gtest/gtest.h>

#include "engine/anim/anim.h"
#include "engine/data/registry.h"
#include "engine/loop/engine.h"

using namespace ember;

namespace {

struct Waver : Component {
  int waves = 0;
  void Wave() { ++waves; }
};

}  // namespace

TEST(AnimatorRegistry, EventsCallRegisteredMethodsAndUnboundOnesAreLoadFaults) {
  // The static initialiser runs once per process, so repeating the test does not register the name
  // again.
  static const bool registered = [] {
    Registry::instance().component<Waver>("AnimRegistryTestWaver").method("Wave", &Waver::Wave);
    return true;
  }();
  ASSERT_TRUE(registered);
  Engine engine({.fixedDeltaTime = true});
  GameObject& object = engine.world().createObject("Greeter");
  auto& waver = object.addComponent<Waver>();
  auto& animator = object.addComponent<Animator>();
  auto clip = std::make_shared<AnimationClip>();
  clip->setLength(0.2f).event(0.1f, "Wave").event(0.2f, "Bow");
  auto controller = std::make_shared<AnimatorController>();
  controller->addState("Greet", clip);
  animator.setController(controller);

  EXPECT_EQ(animator.unresolvedEventMethods(), std::vector<std::string>{"Bow"});
  const TypeInfo* info = Registry::instance().find("Animator");
  ASSERT_NE(info, nullptr);
  Faults faults;
  Checker checker(faults, "scenes/test.json", "/Greeter", "Animator", "");
  info->runChecks(&animator, checker);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults.lines()[0].find("animation event \"Bow\""), std::string::npos) << faults.lines()[0];
  EXPECT_NE(faults.lines()[0].find("/Greeter"), std::string::npos);

  // 30 ticks are 0.5 s, well past the 0.2 s clip; it does not loop, so "Wave" fires once.
  for (int i = 0; i < 30; ++i) engine.tick();
  EXPECT_EQ(waver.waves, 1);
}
