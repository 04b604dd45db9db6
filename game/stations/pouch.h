#pragma once
// The coal pouch. It waits out of view at its start point; MoveOpenningPoint springs it into
// view at its opening point, where horizontal rubbing (InputManager::swipeDelta.x) opens its
// mouth, a blend shape of the pouch mesh. Fully open, it tilts into its pouring pose on the
// way to the drop start point, slides to the drop end point dropping a coal every 0.025 s
// (as that wait ends at the frame rate the game aims at, so that a slow device, which drops
// several coals in one long frame, pours the same heap), and leaves to its exit point, which
// raises IsPouchOutOfScene.
//
// The coals are a pool made before the first frame and only ever grown: a pour activates
// inactive coals from the front of the list and makes new ones when none is left. Once the
// fire is fanned burnThemAll makes every coal glow ("FireAmount" on its own material); when
// the fire is renewed resetThemAllForRefire fades, freezes, shrinks and returns them all.
//
// Every movement target is a WayPoint whose node shares the parent of pouchBaseObject: the
// pouch is moved in local positions.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/data/prefab_ref.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/component.h"
#include "game/core/way_point.h"
#include "game/stations/coal.h"

namespace ember::game {

class Pouch : public Component {
 public:
  /// The mesh part whose blend shape 0 opens the mouth: 0 closed, blendShapeMaxValue open.
  Ref<SkinnedMeshRenderer> openingPart;
  /// The blend-shape weight at which the pouch counts as open.
  float blendShapeMaxValue = 180.0f;
  /// The object every pouch movement moves and turns.
  Ref<GameObject> pouchBaseObject;
  /// Each poured coal is placed at its world position, read at each drop.
  Ref<GameObject> coalDropPosition;
  /// Each new coal is a copy of one of these, picked at random.
  std::vector<PrefabRef<Coal>> coalTemplates;
  /// The parent of every coal.
  Ref<GameObject> coalParent;
  /// Coals made before the first frame.
  int32_t coalPoolCount = 0;

 protected:
  /// Every coal made so far, in creation order.
  std::vector<Ref<Coal>> generatedCoals;
  /// The own material instance of each coal, in the same order; the glow ramps write these.
  std::vector<std::shared_ptr<Material>> coalMaterials;

 public:
  WayPoint pouchStartPoint;
  /// Its moveSpeed paces the entry: it lasts 1 / moveSpeed seconds.
  WayPoint pouchOpenningPoint;
  /// Its node's world rotation is the pouring pose.
  WayPoint pouchDropStartPoint;
  /// Its moveSpeed is the travel speed while pouring.
  WayPoint pouchDropEndPoint;
  WayPoint pouchOutOfScenePoint;

 protected:
  RoutineHandle listenInput;
  RoutineHandle coalDropRoutine;
  float currentBlendShapeValue = 0.0f;
  bool isPouchOpened = false;
  bool isPouchOutOfScene = false;
  bool isCoalsResetted = false;

 public:
  void start() override;

  /// True once the pouch, its coals poured, has reached its exit point; false from ResetPouch on.
  bool IsPouchOutOfScene() const { return isPouchOutOfScene; }
  /// True once a refire reset has finished, until the next pour starts.
  bool IsCoalsResetted() const { return isCoalsResetted; }
  /// How far the mouth is open, 0 closed to 1 open.
  float OpenShare() const {
    if (isPouchOpened || blendShapeMaxValue <= 0.0f) return 1.0f;
    return std::clamp(currentBlendShapeValue / blendShapeMaxValue, 0.0f, 1.0f);
  }

  /// After `delay` seconds the pouch enters; `endCallBack` runs once on arrival, when the
  /// pouch starts listening for the rub.
  void MoveOpenningPoint(float delay, std::function<void()> endCallBack);
  /// Back at the start point, unturned and closed, flags cleared. Running routines go on and
  /// the coals stay where they are.
  void ResetPouch();
  /// Opens the mouth by `value` without the rub's factor. Marks the pouch opened at the
  /// maximum but neither changes the blend shape nor starts the pour.
  void OpenPouch(float value);
  /// Ramps the glow of every coal up to 0.18 over about 0.36 s.
  void burnThemAll();
  /// ResetPouch, then fades, freezes, shrinks and returns every coal to the pool.
  void resetThemAllForRefire();

 private:
  void GenerateCoals();
  /// A copy of a random template under coalParent; null when none can be made.
  GameObject* CreateCoal();
  /// CreateCoal, and the new coal joins the pool.
  Coal* addCoal();
  void UpdateBlendShapeValue(float value);
  /// The first inactive coal of the pool, activated, or a new one.
  Coal* nextCoal();
  /// Drops one coal at `point`, as far on in its fall as `age` seconds take it.
  void dropCoalAt(const glm::vec3& point, float age);

  Routine moveOpenningPoint(float delay, std::function<void()> endCallback);
  Routine ListenSwipeInput();
  Routine moveDropStartPoint();
  Routine moveDropEndPoint();
  Routine DropCoal();
  Routine moveOutOfScenePoint();
  Routine burnCoals();
  Routine resetCoals();

  /// Writes the glow amount `num` on every coal's material.
  void setFireAmount(float num);

  static constexpr double kDropWait = 0.025;
  static constexpr double kTimeTolerance = 1e-6;
  /// How near its point the pouch counts as arrived (position equality).
  static constexpr float kArrivedWithin = 1e-5f;
  uint32_t dropsSounded_ = 0;  ///< varies the sound of each coal drop
};

}  // namespace ember::game
