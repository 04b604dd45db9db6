#include "engine/data/registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/game_object.h"
#include "game/stations/coal.h"
#include "game/stations/fire_wood.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/pouch.h"

namespace ember::game {
namespace {

void checkWayPoint(const WayPoint& point, const char* field, Checker& checker) {
  if (!point.pointTransform) checker.fail(std::string(field) + ".pointTransform", "name the point's node");
  if (!(point.moveSpeed > 0.0f)) checker.fail(std::string(field) + ".moveSpeed", "must be above 0");
}

}  // namespace

void registerStationTypes(Registry& registry) {
  registry.component<Coal>("Coal").check([](const Coal& coal, Checker& checker) {
    if (!coal.gameObject().getComponent<Rigidbody>()) checker.fail("rb", "a coal carries a Rigidbody on its own object");
    if (!coal.gameObject().getComponent<MeshRenderer>())
      checker.fail("startScale", "a coal carries a MeshRenderer on its own object, whose material glows");
  });

  registry.component<Pouch>("Pouch")
      .field("openingPart", &Pouch::openingPart)
      .field("blendShapeMaxValue", &Pouch::blendShapeMaxValue)
      .field("pouchBaseObject", &Pouch::pouchBaseObject)
      .field("coalDropPosition", &Pouch::coalDropPosition)
      .field("coalTemplates", &Pouch::coalTemplates)
      .field("coalParent", &Pouch::coalParent)
      .field("coalPoolCount", &Pouch::coalPoolCount)
      .field("pouchStartPoint", &Pouch::pouchStartPoint)
      .field("pouchOpenningPoint", &Pouch::pouchOpenningPoint)
      .field("pouchDropStartPoint", &Pouch::pouchDropStartPoint)
      .field("pouchDropEndPoint", &Pouch::pouchDropEndPoint)
      .field("pouchOutOfScenePoint", &Pouch::pouchOutOfScenePoint)
      .check([](const Pouch& pouch, Checker& checker) {
        if (!pouch.openingPart) checker.fail("openingPart", "name the pouch mesh whose blend shape 0 opens it");
        if (!(pouch.blendShapeMaxValue > 0.0f)) checker.fail("blendShapeMaxValue", "must be above 0");
        if (!pouch.pouchBaseObject) checker.fail("pouchBaseObject", "name the object the pouch movements move");
        if (!pouch.coalDropPosition) checker.fail("coalDropPosition", "name the point the coals fall from");
        if (pouch.coalTemplates.empty()) checker.fail("coalTemplates", "list at least one coal prefab");
        for (size_t i = 0; i < pouch.coalTemplates.size(); ++i)
          if (!pouch.coalTemplates[i]) checker.fail("coalTemplates[" + std::to_string(i) + "]", "name a coal prefab");
        if (!pouch.coalParent) checker.fail("coalParent", "name the parent of the coals");
        if (pouch.coalPoolCount < 1)
          checker.fail("coalPoolCount", "make at least one coal up front: a refire with none never ends");
        checkWayPoint(pouch.pouchStartPoint, "pouchStartPoint", checker);
        checkWayPoint(pouch.pouchOpenningPoint, "pouchOpenningPoint", checker);
        checkWayPoint(pouch.pouchDropStartPoint, "pouchDropStartPoint", checker);
        checkWayPoint(pouch.pouchDropEndPoint, "pouchDropEndPoint", checker);
        checkWayPoint(pouch.pouchOutOfScenePoint, "pouchOutOfScenePoint", checker);
        const Transform* parent = pouch.pouchBaseObject ? pouch.pouchBaseObject->transform().parent() : nullptr;
        for (const auto& [point, name] : {std::pair{&pouch.pouchStartPoint, "pouchStartPoint"},
                                           {&pouch.pouchOpenningPoint, "pouchOpenningPoint"},
                                           {&pouch.pouchDropStartPoint, "pouchDropStartPoint"},
                                           {&pouch.pouchDropEndPoint, "pouchDropEndPoint"},
                                           {&pouch.pouchOutOfScenePoint, "pouchOutOfScenePoint"}})
          if (pouch.pouchBaseObject && point->pointTransform && point->pointTransform->transform().parent() != parent)
            checker.fail(std::string(name) + ".pointTransform",
                         "the pouch moves in local positions: give the node the parent of pouchBaseObject");
      });

  registry.component<FireWood>("FireWood")
      .field("moveSpeed", &FireWood::moveSpeed)
      .field("endOfPathInstruction", &FireWood::endOfPathInstruction)
      .check([](const FireWood& wood, Checker& checker) {
        if (!wood.getComponent<PathSpline>()) checker.fail("woodPath", "a stick carries its PathSpline on its own object");
        const Transform* body = wood.transform().child(0);
        if (!body) return checker.fail("woodBase", "give the stick its body as the first child");
        if (!body->gameObject().getComponent<Rigidbody>()) checker.fail("rb", "the stick body carries a Rigidbody");
        if (!body->gameObject().getComponent<Collider>()) checker.fail("woodCollider", "the stick body carries a collider");
      });

  registry.component<FireWoodManager>("FireWoodManager")
      .field("fireWoods", &FireWoodManager::fireWoods)
      .field("ignoreLayer", &FireWoodManager::ignoreLayer)
      .check([](const FireWoodManager& manager, Checker& checker) {
        if (manager.fireWoods.empty()) checker.fail("fireWoods", "list at least one stick");
        for (size_t i = 0; i < manager.fireWoods.size(); ++i)
          if (!manager.fireWoods[i]) checker.fail("fireWoods[" + std::to_string(i) + "]", "name a FireWood");
        if (!manager.getComponent<Collider>())
          checker.fail("objectCollider", "the station carries a collider on its own object: the pick area");
      });
}

}  // namespace ember::game
