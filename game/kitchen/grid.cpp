#include "game/kitchen/grid.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/kitchen/food_placement_point.h"

namespace ember::game {

namespace {
/// Degrees about the local z axis: the open pose, and the read-back angle from which the grid
/// counts as closed.
constexpr float kOpenAngle = -57.0f;
constexpr float kClosedFrom = 358.0f;
}  // namespace

void Grid::Open() { startRoutine(openRoutine()); }

void Grid::Close() { startRoutine(closeRoutine()); }

void Grid::setSwingAngle(float degrees) { transform().setLocalRotation(math::fromEuler({0.0f, 0.0f, degrees})); }

Routine Grid::openRoutine() {
  float angle = 0.0f;
  do {
    angle -= openCloseSpeed * Time::deltaTime();
    setSwingAngle(angle);
    co_await endOfFrame();
  } while (angle > kOpenAngle);
  Log::debug("Grid is opened.");
}

// The end test reads the angle back from the transform, wrapped into [0, 360), so the grid
// rests up to 2 degrees short of closed. A step that would carry the angle past 360 (a long
// frame, a fast swing) jumps the 2-degree window; the grid then ends in the closed pose
// instead of turning round again.
Routine Grid::closeRoutine() {
  float angle = transform().localEulerAngles().z;
  for (;;) {
    const float readBack = transform().localEulerAngles().z;
    if (readBack >= kClosedFrom) co_return;
    const float step = openCloseSpeed * Time::deltaTime();
    if (readBack + step >= 360.0f) {
      setSwingAngle(0.0f);
      co_return;
    }
    angle += step;
    setSwingAngle(angle);
    co_await endOfFrame();
  }
}

void Grid::RemoveFoodsOnGrid() {
  for (const auto& point : placementPoints)
    if (point) point->ResetPlacementPoint();
}

bool Grid::CheckIfGridEmpty() {
  isGridEmpty = true;
  for (const auto& point : placementPoints) {
    if (point && !point->isEmpty) {
      isGridEmpty = false;
      break;
    }
  }
  return isGridEmpty;
}

}  // namespace ember::game
