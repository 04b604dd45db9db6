#pragma once
// The fire stations built in code as a scene file would author them: the coal pouch with its
// way points, blend-shape mesh and coal prefabs (written to a throw-away assets folder), and
// the firewood station with its pick area, sticks and paths, seen by a main camera. Shared by
// the station tests and the kitchen scene. Build them inside world.beginBuild()/endBuild().
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/prefab_asset.h"
#include "engine/data/registry.h"
#include "engine/path/path_spline.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/primitives.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/world.h"
#include "game/register.h"
#include "game/stations/coal.h"
#include "game/stations/fire_wood.h"
#include "game/stations/fire_wood_manager.h"
#include "game/stations/pouch.h"
#include "tests/engine/temp_dir.h"

namespace ember::game::testing {

/// Coal prefabs in a throw-away assets folder: "big" at scale 0.5 and "small" at scale 0.3,
/// each with a Coal, a Rigidbody, a SphereCollider and a MeshRenderer at its root.
class CoalAssets {
 public:
  CoalAssets() : assets(dir.path()) {
    registerGameTypes();
    big = load("big", 0.5f);
    small = load("small", 0.3f);
  }
  PrefabRef<Coal> big;
  PrefabRef<Coal> small;

 private:
  PrefabRef<Coal> load(const std::string& name, float scale) {
    std::filesystem::create_directories(dir.path() / "prefabs");
    test::writeBytes(dir.path() / "prefabs" / (name + ".json"),
                     R"({"prefab": ")" + name + R"(", "root": {"name": ")" + name + R"(",
                         "transform": {"position": [0.1, 0.2, 0.3], "scale": [)" +
                         std::to_string(scale) + "," + std::to_string(scale) + "," + std::to_string(scale) +
                         R"(]}, "components": [{"type": "Coal"}, {"type": "Rigidbody"},
                         {"type": "SphereCollider"}, {"type": "MeshRenderer"}]}})");
    Faults faults;
    auto prefab = assets.load<PrefabAsset>("prefabs/" + name + ".json", faults);
    EXPECT_TRUE(prefab) << (faults.lines().empty() ? "" : faults.lines().front());
    PrefabRef<Coal> ref;
    ref.set(prefab);
    return ref;
  }

  test::TempDir dir;
  Assets assets;
};

/// A box mesh with one blend shape, the pouch's mouth.
inline std::shared_ptr<const Mesh> mouthMesh() {
  auto mesh = std::make_shared<Mesh>(primitives::box());
  BlendShape open;
  open.name = "open";
  open.positionDeltas.assign(mesh->vertexCount(), glm::vec3(0.0f, 0.1f, 0.0f));
  mesh->blendShapes.push_back(open);
  return mesh;
}

/// Local positions of the pouch's points under its root, and their speeds.
struct PouchLayout {
  glm::vec3 start{0, 5, 0};
  glm::vec3 opening{0, 2, 0};
  glm::vec3 dropStart{0.5f, 1.5f, 0};
  glm::vec3 dropEnd{1.5f, 1.5f, 0};
  glm::vec3 outOfScene{1.5f, 5, 0};
  glm::vec3 pouringEuler{0, 0, 100};
  /// 7.5 makes each entry step exactly 1/8 at 60 fps: the entry lasts 8 frames.
  float openingSpeed = 7.5f;
  float dropStartSpeed = 30.0f;
  float dropEndSpeed = 6.0f;
  float outOfSceneSpeed = 30.0f;
  int32_t poolCount = 16;
};

template <class P = Pouch>
struct PouchRig {
  P* pouch = nullptr;
  GameObject* root = nullptr;
  GameObject* base = nullptr;
  GameObject* drop = nullptr;
  GameObject* coals = nullptr;
  SkinnedMeshRenderer* mouth = nullptr;

  /// Everything at `origin`, with a static bed under the pour for the coals to rest on.
  PouchRig(World& w, const std::vector<PrefabRef<Coal>>& templates, const PouchLayout& l = {},
           glm::vec3 origin = {3, 0, 0}) {
    root = &w.createObject("PouchStation");
    root->transform().setPosition(origin);
    base = &w.createObject("PouchBase", &root->transform());
    auto& mouthObject = w.createObject("Mouth", &base->transform());
    mouth = &mouthObject.addComponent<SkinnedMeshRenderer>();
    mouth->setMesh(mouthMesh());
    drop = &w.createObject("CoalDrop", &base->transform());
    drop->transform().setLocalPosition({0, -0.3f, 0});
    coals = &w.createObject("Coals");
    coals->transform().setPosition(origin + glm::vec3(0, 0.5f, 0));
    auto& bed = w.createObject("CoalBed");
    bed.transform().setPosition(origin + glm::vec3(1, -0.1f, 0));
    bed.addComponent<BoxCollider>().size = {6, 0.2f, 6};

    pouch = &w.createObject("Pouch").addComponent<P>();
    pouch->openingPart = mouth;
    pouch->pouchBaseObject = base;
    pouch->coalDropPosition = drop;
    pouch->coalTemplates = templates;
    pouch->coalParent = coals;
    pouch->coalPoolCount = l.poolCount;
    auto point = [&](const char* name, glm::vec3 p, float speed) {
      GameObject& node = w.createObject(name, &root->transform());
      node.transform().setLocalPosition(p);
      return WayPoint{&node, speed};
    };
    pouch->pouchStartPoint = point("Start", l.start, 1.0f);
    pouch->pouchOpenningPoint = point("Opening", l.opening, l.openingSpeed);
    pouch->pouchDropStartPoint = point("DropStart", l.dropStart, l.dropStartSpeed);
    pouch->pouchDropStartPoint.pointTransform->transform().setLocalEulerAngles(l.pouringEuler);
    pouch->pouchDropEndPoint = point("DropEnd", l.dropEnd, l.dropEndSpeed);
    pouch->pouchOutOfScenePoint = point("OutOfScene", l.outOfScene, l.outOfSceneSpeed);
  }
};

/// The firewood station: the pick area is a box on the station's object at the origin; each
/// stick's path runs one unit straight from above the pile towards +z, over a static grill bed.
/// The main camera looks at the pile from the front.
template <class W = FireWood>
struct FireWoodRig {
  static constexpr float kPathLength = 1.0f;
  FireWoodManager* manager = nullptr;
  Camera* camera = nullptr;
  std::vector<W*> sticks;
  std::vector<GameObject*> bodies;

  FireWoodRig(World& w, int stickCount, float moveSpeed = 1.0f) {
    auto& camObject = w.createObject("MainCamera");
    camObject.transform().setPosition({0, 4, -6});
    camObject.transform().lookAt({0, 0, 0});
    camera = &camObject.addComponent<Camera>();

    auto& station = w.createObject("Firewood");
    station.addComponent<BoxCollider>().size = {2, 0.5f, 1};
    manager = &station.addComponent<FireWoodManager>();
    auto& grillBed = w.createObject("GrillBed");
    grillBed.transform().setPosition({0, -0.5f, 2});
    grillBed.addComponent<BoxCollider>().size = {4, 0.2f, 2};
    for (int i = 0; i < stickCount; ++i) {
      auto& stick = w.createObject("Stick" + std::to_string(i), &station.transform());
      auto& path = stick.addComponent<PathSpline>();
      const float x = -0.5f + 0.5f * static_cast<float>(i);
      path.points = {{x, 0.6f, 0}, {x, 0.6f, kPathLength}};
      auto& body = w.createObject("Body", &stick.transform());
      body.transform().setLocalPosition({x, 0.35f, -0.2f});
      body.transform().setLocalEulerAngles({0, 90, 0});
      body.addComponent<Rigidbody>();
      body.addComponent<BoxCollider>().size = {0.1f, 0.1f, 0.8f};
      W& wood = stick.addComponent<W>();
      wood.moveSpeed = moveSpeed;
      sticks.push_back(&wood);
      bodies.push_back(&body);
      manager->fireWoods.push_back(&wood);
    }
  }

  /// The screen point of the top of the pick area.
  glm::vec2 pickPoint() const { return glm::vec2(camera->worldToScreenPoint({0, 0.25f, 0})); }
};

}  // namespace ember::game::testing
