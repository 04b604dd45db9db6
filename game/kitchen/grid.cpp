#include "game/kitchen/grid.h"

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/time.h"
#include "engine/scene/game_object.h"
#include "game/kitchen/food_placement_point.h"

namespace ember::game {

void Grid::Open() { startRoutine(openRoutine()); }

void Grid::Close() { startRoutine(closeRoutine()); }

void Grid::setSwingAngle(float degrees) { transform().setLocalRotation(math::fromEuler({0.0f, 0.0f, degrees})); }

Routine Grid::openRoutine() {
  float angle = 0.0f;
  do {
    angle -= openCloseSpeed * Time::deltaTime();
    setSwingAngle(angle);
    co_await endOfFrame();
  } while (angle > -57.0f);
  Log::debug("Grid is opened.");
}

// The end test reads the angle back from the transform, wrapped into [0, 360), so the grid
// rests up to 2 degrees short of closed.
Routine Grid::closeRoutine() {
  float angle = transform().localEulerAngles().z;
  while (transform().localEulerAngles().z < 358.0f) {
    angle += openCloseSpeed * Time::deltaTime();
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
