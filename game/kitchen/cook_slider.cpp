#include "game/kitchen/cook_slider.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "game/flow/level_manager.h"
#include "game/kitchen/cook_thresholds.h"
#include "game/kitchen/grill_food.h"

namespace ember::game {

namespace {
void spanX(UiRect& rect, float from, float to) {
  rect.anchorMin.x = from;
  rect.anchorMax.x = to;
}
}  // namespace

void CookSlider::SetMaxValue(float maxvalue) {
  if (Slider* slider = cookSlider.get()) slider->maxValue = maxvalue;
  layOutZones();
}

void CookSlider::SetCurrentValue(float value) {
  if (Slider* slider = cookSlider.get()) slider->setValue(value);
}

float CookSlider::barPosition(float amount) const {
  const Slider* slider = cookSlider.get();
  if (!slider || slider->maxValue == slider->minValue) return 0.0f;
  return std::clamp((amount - slider->minValue) / (slider->maxValue - slider->minValue), 0.0f, 1.0f);
}

void CookSlider::awake() {
  if (!food) food = Ref<GrillFood>(gameObject().getComponentInParent<GrillFood>());
  layOutZones();
}

void CookSlider::start() {
  for (Component* c : world().components())
    if (auto* manager = dynamic_cast<LevelManager*>(c)) {
      levelManager_ = Ref<LevelManager>(manager);
      break;
    }
}

void CookSlider::layOutZones() {
  const CookStatus statuses[] = {CookStatus::notCooked, CookStatus::rare, CookStatus::medium, CookStatus::wellDone};
  const Ref<UiRect>* zones[] = {&rawZone, &rareZone, &mediumZone, &wellDoneZone};
  for (size_t i = 0; i < std::size(zones); ++i)
    if (UiRect* zone = zones[i]->get()) {
      const cook_thresholds::Band band = cook_thresholds::band(statuses[i]);
      spanX(*zone, barPosition(band.from), barPosition(band.to));
    }
}

bool CookSlider::wantedDoneness(CookStatus& wanted) const {
  const GrillFood* f = food.get();
  const LevelManager* manager = levelManager_.get();
  if (!f || f->foodCategory != FoodCategory::mainFood || !manager || !manager->currentLevel.levelRecepie) return false;
  wanted = manager->currentLevel.levelRecepie->foodCookStatus;
  return true;
}

void CookSlider::placeMark(const Ref<UiRect>& mark, float amount) const {
  if (UiRect* rect = mark.get()) {
    const float at = barPosition(amount);
    spanX(*rect, at, at);
  }
}

void CookSlider::update() {
  if (UiRect* frame = wantedMark.get()) {
    CookStatus wanted{};
    const bool shown = wantedDoneness(wanted);
    if (frame->gameObject().activeSelf() != shown) frame->gameObject().setActive(shown);
    if (shown) {
      const cook_thresholds::Band band = cook_thresholds::band(wanted);
      spanX(*frame, barPosition(band.from), barPosition(band.to));
      frame->size = 2.0f * wantedMarkMargin;
    }
  }
  const GrillFood* f = food.get();
  if (!f) return;
  const bool frontCooks = f->currentCookSide == GrillFood::CookSide::front;
  placeMark(cookMark, frontCooks ? f->frontCookAmount : f->backCookAmount);
  placeMark(upMark, frontCooks ? f->backCookAmount : f->frontCookAmount);
  if (Text* word = classText.get()) word->text = donenessWord(f->cookStatus);
}

}  // namespace ember::game
