/*
 * Writes doneness numbers into named parameters of every material on a renderer, without reading
 * any back.
 */
#include "game/kitchen/food_shading.h"

#include "engine/render/mesh_renderer.h"
#include "game/kitchen/cook_thresholds.h"

namespace ember::game::food_shading {

void showMean(MeshRenderer& band, const std::string& cookParameter, float mean) {
  for (const auto& material : band.materials()) material->setFloat(cookParameter, mean);
}

void showSide(MeshRenderer& side, const std::string& cookParameter, const std::string& grillLineParameter,
              const std::string& burnParameter, float amount) {
  for (const auto& material : side.materials()) {
    material->setFloat(cookParameter, amount);
    material->setFloat(grillLineParameter, amount);
    // At 0.7 the burn parameter becomes 0.3. At exactly wellDoneAbove nothing is written, so the
    // material keeps the value it last had.
    if (amount > cook_thresholds::wellDoneAbove) material->setFloat(burnParameter, 1.0f - amount);
  }
}

}  // namespace ember::game::food_shading
