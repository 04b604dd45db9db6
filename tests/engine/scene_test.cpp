#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/single_instance.h"
#include "tests/engine/test_support.h"

using namespace ember;
using ember::test::addJournaled;
using ember::test::Journaled;

TEST(Scene, DestroyIsDeferredToTheEndOfTheFrameAndTakesChildren) {
  std::vector<std::string> journal;
  Engine engine({.fixedDeltaTime = true});
  auto& parent = addJournaled(engine.world(), journal, "parent");
  auto& child = addJournaled(engine.world(), journal, "child", &parent.transform());
  Ref<Journaled> parentRef(parent), childRef(child);
  Ref<GameObject> childObject(child.gameObject());
  engine.tick();
  journal.clear();
  parent.onUpdate = [](Journaled& self) { destroy(self.gameObject()); };
  engine.tick();
  // Still updated in the frame of the destroy call (child after parent, creation order),
  // then torn down at the end of it.
  EXPECT_EQ(journal, (std::vector<std::string>{"parent.update", "child.update", "parent.disable", "child.disable",
                                               "parent.destroy", "child.destroy"}));
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(childObject);
  EXPECT_TRUE(childRef.isSet());
  EXPECT_EQ(engine.world().objectCount(), 0u);
}

TEST(Scene, RefReadsTheObjectUntilItIsDestroyed) {
  Engine engine;
  GameObject& a = engine.world().createObject("A");
  Ref<GameObject> ref(a);
  destroy(a);
  EXPECT_EQ(ref.get(), &a);
  EXPECT_TRUE(a.destroyPending());
  engine.tick();
  EXPECT_EQ(ref.get(), nullptr);
  // A new object never answers to the old handle, even in the same slot.
  GameObject& b = engine.world().createObject("B");
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_NE(Ref<GameObject>(b).id(), ref.id());
}

TEST(Scene, ActiveInHierarchyFollowsAncestorsAndCallsEnableDisable) {
  std::vector<std::string> journal;
  Engine engine({.fixedDeltaTime = true});
  auto& root = addJournaled(engine.world(), journal, "root");
  root.gameObject().setActive(false);
  auto& leaf = addJournaled(engine.world(), journal, "leaf", &root.transform());
  EXPECT_FALSE(leaf.gameObject().activeInHierarchy());
  EXPECT_TRUE(leaf.gameObject().activeSelf());
  engine.tick();
  root.gameObject().setActive(true);  // the leaf wakes on its first activation
  engine.tick();
  EXPECT_EQ(journal, (std::vector<std::string>{"root.awake", "root.enable", "root.disable", "root.enable", "leaf.awake",
                                               "leaf.enable", "root.start", "leaf.start", "root.update",
                                               "leaf.update"}));
}

TEST(Scene, DontDestroyOnLoadKeepsARootAcrossAScenLoadAtTheEndOfTheFrame) {
  Engine engine({.fixedDeltaTime = true});
  std::vector<int> built;
  engine.setSceneBuilder([&](World& world, int index) {
    built.push_back(index);
    world.createObject("Scene" + std::to_string(index));
    return true;
  });
  ASSERT_TRUE(engine.loadSceneNow(0));
  GameObject& keeper = engine.world().createObject("Keeper");
  engine.world().createObject("Child", &keeper.transform());
  dontDestroyOnLoad(keeper);
  Ref<GameObject> keeperRef(keeper), scene0(engine.world().find("/Scene0"));
  engine.loadScene(1);
  EXPECT_EQ(engine.activeScene(), 0);  // only requested so far
  engine.tick();
  EXPECT_EQ(built, (std::vector<int>{0, 1}));
  EXPECT_EQ(engine.activeScene(), 1);
  EXPECT_TRUE(keeperRef);
  EXPECT_NE(engine.world().find("/Keeper/Child"), nullptr);
  EXPECT_FALSE(scene0);
  EXPECT_NE(engine.world().find("/Scene1"), nullptr);
}

namespace {
struct Keeper : Component {
  static inline Ref<Keeper> instance;
  bool kept = false;
  void awake() override { kept = claimSingleInstance(instance, *this); }
};
}  // namespace

TEST(Scene, ASecondSingleInstanceDestroysItsOwnObject) {
  Engine engine;
  auto& first = engine.world().createObject("First").addComponent<Keeper>();
  auto& second = engine.world().createObject("Second").addComponent<Keeper>();
  Ref<GameObject> secondObject(second.gameObject());
  EXPECT_TRUE(first.kept);
  EXPECT_FALSE(second.kept);
  engine.tick();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(Keeper::instance.get(), &first);
  // Once the first is gone a newcomer takes over.
  destroy(first.gameObject());
  engine.tick();
  auto& third = engine.world().createObject("Third").addComponent<Keeper>();
  EXPECT_TRUE(third.kept);
  Keeper::instance.reset();
}

TEST(Scene, TransformWorldAndLocalAgreeThroughParents) {
  Engine engine;
  GameObject& parent = engine.world().createObject("P");
  GameObject& child = engine.world().createObject("C", &parent.transform());
  parent.transform().setPosition({1, 2, 3});
  parent.transform().setLocalEulerAngles({0, 90, 0});
  parent.transform().setLocalScale({2, 2, 2});
  child.transform().setLocalPosition({0, 0, 1});
  // +90 about y turns local +z to world +x; the parent's scale doubles the offset.
  const glm::vec3 p = child.transform().position();
  EXPECT_NEAR(p.x, 3.0f, 1e-5);
  EXPECT_NEAR(p.y, 2.0f, 1e-5);
  EXPECT_NEAR(p.z, 3.0f, 1e-5);
  child.transform().setPosition({1, 2, 5});
  EXPECT_NEAR(child.transform().localPosition().x, -1.0f, 1e-5);
  // Re-parenting keeps the world pose by default.
  const glm::vec3 before = child.transform().position();
  child.transform().setParent(nullptr);
  EXPECT_NEAR(glm::distance(before, child.transform().position()), 0.0f, 1e-5);
  EXPECT_EQ(parent.transform().childCount(), 0u);
  // A cycle is refused.
  ScopedCapture errors(LogChannel::Error);
  child.transform().setParent(&parent.transform());
  parent.transform().setParent(&child.transform());
  EXPECT_EQ(parent.transform().parent(), nullptr);
  EXPECT_EQ(errors.lines().size(), 1u);
}

TEST(Scene, WorldValuesFollowEveryChangeAboveThem) {
  Engine engine;
  GameObject& top = engine.world().createObject("Top");
  GameObject& middle = engine.world().createObject("Middle", &top.transform());
  GameObject& leaf = engine.world().createObject("Leaf", &middle.transform());
  leaf.transform().setLocalPosition({0, 0, 1});
  EXPECT_EQ(leaf.transform().position(), glm::vec3(0, 0, 1));  // read once: now cached
  const uint64_t version = leaf.transform().worldVersion();
  EXPECT_EQ(leaf.transform().worldVersion(), version);
  // Each change two levels up, or a change of parent, shows in the leaf's next reading.
  top.transform().setLocalPosition({5, 0, 0});
  EXPECT_GT(leaf.transform().worldVersion(), version);
  EXPECT_NEAR(glm::distance(leaf.transform().position(), glm::vec3(5, 0, 1)), 0.0f, 1e-6f);
  top.transform().setLocalEulerAngles({0, 90, 0});
  EXPECT_NEAR(glm::distance(leaf.transform().position(), glm::vec3(6, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(leaf.transform().forward(), glm::vec3(1, 0, 0)), 0.0f, 1e-6f);
  middle.transform().setLocalScale({3, 3, 3});
  EXPECT_NEAR(glm::distance(leaf.transform().position(), glm::vec3(8, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(glm::vec3(leaf.transform().localToWorldMatrix()[3]), glm::vec3(8, 0, 0)), 0.0f, 1e-5f);
  middle.transform().setParent(nullptr, false);
  EXPECT_NEAR(glm::distance(leaf.transform().position(), glm::vec3(0, 0, 3)), 0.0f, 1e-6f);
  middle.transform().setParent(&top.transform(), false);
  top.transform().setRotation(glm::quat(1, 0, 0, 0));
  EXPECT_NEAR(glm::distance(leaf.transform().position(), glm::vec3(5, 0, 3)), 0.0f, 1e-6f);
}

namespace {
struct Shape : Component {};
struct RoundShape : Shape {};
struct Other : Component {};
}  // namespace

TEST(Scene, ComponentsOfAKindAreListedInCreationOrderAsTheyComeAndGo) {
  Engine engine;
  World& world = engine.world();
  Shape& first = world.createObject("A").addComponent<Shape>();
  world.createObject("B").addComponent<Other>();
  GameObject& c = world.createObject("C");
  RoundShape& round = c.addComponent<RoundShape>();
  EXPECT_EQ(world.componentsOf<Shape>(), (std::vector<Component*>{&first, &round}));
  EXPECT_EQ(world.componentsOf<RoundShape>(), (std::vector<Component*>{&round}));
  // Added after the first call, and destroyed at the end of a frame.
  Shape& late = world.createObject("D").addComponent<Shape>();
  EXPECT_EQ(world.componentsOf<Shape>(), (std::vector<Component*>{&first, &round, &late}));
  world.destroy(c);
  engine.tick();
  EXPECT_EQ(world.componentsOf<Shape>(), (std::vector<Component*>{&first, &late}));
  EXPECT_TRUE(world.componentsOf<RoundShape>().empty());
  EXPECT_EQ(world.componentsOf<Other>().size(), 1u);
}

TEST(Scene, LookAtPointsForwardAtTheTarget) {
  Engine engine;
  GameObject& o = engine.world().createObject("O");
  o.transform().setPosition({1, 0, 1});
  o.transform().lookAt({1, 0, -4});
  const glm::vec3 f = o.transform().forward();
  EXPECT_NEAR(f.z, -1.0f, 1e-5);
  EXPECT_NEAR(o.transform().localEulerAngles().y, 180.0f, 1e-3);
}

// A loader drops everything a refused build made in one pass: roots, their subtrees, and an
// object it had placed under one that stays, which must leave that parent's children.
TEST(Scene, DiscardingUnbuiltObjectsTakesTheirSubtreesAndLeavesTheirParents) {
  Engine engine({.fixedDeltaTime = true});
  World& world = engine.world();
  GameObject& kept = world.createObject("Kept");
  GameObject& sibling = world.createObject("Sibling", &kept.transform());
  world.beginBuild();
  GameObject& rootA = world.createObject("A");
  GameObject& rootB = world.createObject("B");
  world.createObject("BChild", &rootB.transform());
  GameObject& under = world.createObject("Under", &kept.transform());
  world.createObject("UnderChild", &under.transform());
  Ref<GameObject> a(rootA), b(rootB), u(under);
  world.discardUnbuilt({&rootA, &rootB, &under});
  world.endBuild();
  EXPECT_FALSE(a);
  EXPECT_FALSE(b);
  EXPECT_FALSE(u);
  EXPECT_EQ(world.objectCount(), 2u);
  ASSERT_EQ(kept.transform().children().size(), 1u);
  EXPECT_EQ(kept.transform().children()[0], &sibling.transform());
  EXPECT_EQ(world.find("/Kept/Under"), nullptr);
  EXPECT_EQ(world.find("/Kept/Sibling"), &sibling);
}
