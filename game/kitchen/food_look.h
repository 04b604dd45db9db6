#pragma once
// How a food shows its doneness beyond the three parameters its cooking step writes: the
// band edges of the colour ramp (from the cook thresholds) on every material of the food,
// each side's sear past well done, and smoke that thickens and greys while the side on the
// grill sears. A food far past well done is still judged well done, so the sear is a deep
// brown and the smoke grey, never black. A side sears once its burn parameter falls below
// 1 - charFrom: the cooking step writes 1 - doneness there past well done, so the sear grows
// from 0 at doneness `charFrom` to 1 at the maximum. The burn parameter's authored value (1)
// is no sear at all.
#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace ember {
class Material;
class MeshRenderer;
class ParticleSystem;
}  // namespace ember

namespace ember::game {

class GrillFood;

class FoodLook : public Component {
 public:
  /// Taken from the own object when not set.
  Ref<GrillFood> food;
  /// The food's smoke; its authored colours are the clean smoke.
  Ref<ParticleSystem> smoke;
  /// Doneness of a side at which it begins to sear; the sear is deepest at 1.
  float charFrom = 0.8f;
  /// The smoke of a fully seared side: thick and grey.
  glm::vec4 charSmokeColor{0.46f, 0.44f, 0.42f, 0.65f};
  /// Emission of a fully seared side, as a multiple of the authored rate.
  float charSmokeRate = 2.5f;

  /// The sear of a side, 0 to 1, from its burn parameter.
  float charOf(float burn) const;
  float frontChar() const { return frontChar_; }
  float backChar() const { return backChar_; }

  void awake() override;
  void update() override;

 private:
  void forEachMaterial(void (*write)(Material&, float, float), float a, float b) const;
  float sideChar(const MeshRenderer* side) const;

  glm::vec4 cleanColorMin_{1.0f};
  glm::vec4 cleanColorMax_{1.0f};
  float cleanRate_ = 0.0f;
  float frontChar_ = -1.0f;
  float backChar_ = -1.0f;
};

}  // namespace ember::game
