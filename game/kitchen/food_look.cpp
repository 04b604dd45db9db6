#include "game/kitchen/food_look.h"

#include <algorithm>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "game/kitchen/cook_thresholds.h"
#include "game/kitchen/grill_food.h"

namespace ember::game {

namespace {
float smooth01(float x) {
  x = std::clamp(x, 0.0f, 1.0f);
  return x * x * (3.0f - 2.0f * x);
}
}  // namespace

float FoodLook::charOf(float burn) const {
  if (charFrom >= 1.0f) return 0.0f;
  return smooth01((1.0f - burn - charFrom) / (1.0f - charFrom));
}

void FoodLook::awake() {
  if (!food) food = getComponent<GrillFood>();
  if (const ParticleSystem* s = smoke.get()) {
    cleanColorMin_ = s->startColorMin;
    cleanColorMax_ = s->startColorMax;
    cleanRate_ = s->emissionRate;
  }
  forEachMaterial(
      [](Material& m, float, float) {
        m.setFloat("_RareFrom", cook_thresholds::rareFrom);
        m.setFloat("_MediumFrom", cook_thresholds::mediumFrom);
        m.setFloat("_WellDoneAbove", cook_thresholds::wellDoneAbove);
      },
      0.0f, 0.0f);
  update();
}

float FoodLook::sideChar(const MeshRenderer* side) const {
  const GrillFood* f = food.get();
  if (!side || !f || side->materials().empty()) return 0.0f;
  return charOf(side->materials().front()->getFloat(f->burnParameter, 1.0f));
}

void FoodLook::update() {
  const GrillFood* f = food.get();
  if (!f) return;
  const float front = sideChar(f->frontRenderer.get());
  const float back = sideChar(f->backRenderer.get());
  if (front != frontChar_ || back != backChar_) {
    frontChar_ = front;
    backChar_ = back;
    forEachMaterial(
        [](Material& m, float a, float b) {
          m.setFloat("_FrontChar", a);
          m.setFloat("_BackChar", b);
        },
        front, back);
  }
  if (ParticleSystem* s = smoke.get()) {
    const float burning = f->currentCookSide == GrillFood::CookSide::front ? front : back;
    s->startColorMin = glm::mix(cleanColorMin_, charSmokeColor, burning);
    s->startColorMax = glm::mix(cleanColorMax_, charSmokeColor, burning);
    s->emissionRate = cleanRate_ * (1.0f + (charSmokeRate - 1.0f) * burning);
  }
}

void FoodLook::forEachMaterial(void (*write)(Material&, float, float), float a, float b) const {
  const GrillFood* f = food.get();
  if (!f) return;
  for (const Ref<MeshRenderer>* r : {&f->frontRenderer, &f->midRenderer, &f->backRenderer})
    if (const MeshRenderer* renderer = r->get())
      for (const auto& material : renderer->materials()) write(*material, a, b);
}

}  // namespace ember::game
