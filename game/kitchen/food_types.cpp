#include "engine/anim/animator.h"
#include "engine/data/registry.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/kitchen/cook_slider.h"
#include "game/kitchen/food_look.h"
#include "game/kitchen/food_placement_point.h"
#include "game/kitchen/grill_food.h"
#include "game/kitchen/plate.h"

namespace ember::game {

void registerFoodTypes(Registry& registry) {
  registry.enumeration("CookSide", GrillFood::cookSideNames);

  registry.component<FoodPlacementPoint>("FoodPlacementPoint")
      .field("isEmpty", &FoodPlacementPoint::isEmpty)
      .field("surface", &FoodPlacementPoint::surface)
      .field("foodType", &FoodPlacementPoint::foodType)
      .field("foodRotationGuide", &FoodPlacementPoint::foodRotationGuide)
      .check([](const FoodPlacementPoint& point, Checker& checker) {
        if (!point.foodRotationGuide)
          checker.fail("foodRotationGuide", "must name the marker whose rotation its foods take");
      });

  registry.component<Plate>("Plate")
      .field("placementPoints", &Plate::placementPoints)
      .check([](const Plate& plate, Checker& checker) {
        if (plate.placementPoints.empty()) checker.fail("placementPoints", "must hold at least one slot");
        for (size_t i = 0; i < plate.placementPoints.size(); ++i)
          if (!plate.placementPoints[i])
            checker.fail("placementPoints[" + std::to_string(i) + "]", "must name a FoodPlacementPoint");
      });

  registry.component<CookSlider>("CookSlider")
      .field("cookSlider", &CookSlider::cookSlider)
      .field("food", &CookSlider::food)
      .field("rawZone", &CookSlider::rawZone)
      .field("rareZone", &CookSlider::rareZone)
      .field("mediumZone", &CookSlider::mediumZone)
      .field("wellDoneZone", &CookSlider::wellDoneZone)
      .field("wantedMark", &CookSlider::wantedMark)
      .field("wantedMarkMargin", &CookSlider::wantedMarkMargin)
      .field("cookMark", &CookSlider::cookMark)
      .field("upMark", &CookSlider::upMark)
      .field("classText", &CookSlider::classText)
      .field("topText", &CookSlider::topText)
      .field("underText", &CookSlider::underText)
      .field("wantedText", &CookSlider::wantedText)
      .field("focusMark", &CookSlider::focusMark)
      .check([](const CookSlider& slider, Checker& checker) {
        if (!slider.cookSlider) checker.fail("cookSlider", "must name the Slider that shows the doneness");
      });

  registry.component<FoodLook>("FoodLook")
      .field("food", &FoodLook::food)
      .field("smoke", &FoodLook::smoke)
      .field("charFrom", &FoodLook::charFrom)
      .field("charSmokeColor", &FoodLook::charSmokeColor)
      .field("charSmokeRate", &FoodLook::charSmokeRate)
      .check([](const FoodLook& look, Checker& checker) {
        if (!(look.charFrom > 0.0f && look.charFrom < 1.0f)) checker.fail("charFrom", "must lie between 0 and 1");
        if (!(look.charSmokeRate >= 0.0f)) checker.fail("charSmokeRate", "must be 0 or more");
      });

  registry.component<GrillFood>("GrillFood")
      .field("foodCategory", &GrillFood::foodCategory)
      .field("foodType", &GrillFood::foodType)
      .field("transparentMeat", &GrillFood::transparentMeat)
      .field("cookSlider", &GrillFood::cookSlider)
      .field("backRenderer", &GrillFood::backRenderer)
      .field("midRenderer", &GrillFood::midRenderer)
      .field("frontRenderer", &GrillFood::frontRenderer)
      .field("foodAnimator", &GrillFood::foodAnimator)
      .field("detectionMask", &GrillFood::detectionMask)
      .field("movementAreaMask", &GrillFood::movementAreaMask)
      .field("foodMask", &GrillFood::foodMask)
      .field("smokeParticle", &GrillFood::smokeParticle)
      .field("cookSpeed", &GrillFood::cookSpeed)
      .field("cookParameter", &GrillFood::cookParameter)
      .field("grillLineParameter", &GrillFood::grillLineParameter)
      .field("burnParameter", &GrillFood::burnParameter)
      .field("maxCookAmount", &GrillFood::maxCookAmount)
      .method("startInputSystem", &GrillFood::startInputSystem)
      .method("stopInputSystem", &GrillFood::stopInputSystem)
      .check([](const GrillFood& food, Checker& checker) {
        if (food.foodCategory == FoodCategory::none) checker.fail("foodCategory", "must be mainFood or sideFood");
        if (food.foodType == FoodType::none) checker.fail("foodType", "must name the kind of food");
        if (!food.transparentMeat) checker.fail("transparentMeat", "must name the transparent copy shown while carried");
        if (!food.cookSlider) checker.fail("cookSlider", "must name the CookSlider above the food");
        if (!food.backRenderer) checker.fail("backRenderer", "must name the MeshRenderer of the back face");
        if (!food.midRenderer) checker.fail("midRenderer", "must name the MeshRenderer of the band between the faces");
        if (!food.frontRenderer) checker.fail("frontRenderer", "must name the MeshRenderer of the front face");
        if (!food.foodAnimator) checker.fail("foodAnimator", "must name the Animator of the pick-up and drop poses");
        if (!food.smokeParticle) checker.fail("smokeParticle", "must name the smoke shown on the grill");
        if (!(food.cookSpeed >= 0.0f)) checker.fail("cookSpeed", "must be 0 or more: doneness only grows");
        if (!(food.maxCookAmount > 0.0f)) checker.fail("maxCookAmount", "must be above 0");
        if (food.cookParameter.empty()) checker.fail("cookParameter", "must name a shader parameter");
        if (food.grillLineParameter.empty()) checker.fail("grillLineParameter", "must name a shader parameter");
        if (food.burnParameter.empty()) checker.fail("burnParameter", "must name a shader parameter");
      });
}

}  // namespace ember::game
