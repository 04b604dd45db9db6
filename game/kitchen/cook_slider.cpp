#include "game/kitchen/cook_slider.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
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
    if (dynamic_cast<LevelProgress*>(c)) {
      level_ = FaceRef<LevelProgress>(c);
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
  const LevelProgress* level = level_.get();
  if (!f || f->foodCategory != FoodCategory::mainFood || !level || !level->levelRecepie()) return false;
  wanted = level->levelRecepie()->foodCookStatus;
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
  if (Text* order = wantedText.get()) {
    CookStatus wanted{};
    if (wantedDoneness(wanted))
      order->text = std::string("Order: ") + donenessWord(wanted);
    else
      order->text = "Order: any";
  }
  const GrillFood* f = food.get();
  if (!f) return;
  // The side that cooks is the one lying on the grill.
  const bool frontCooks = f->currentCookSide == GrillFood::CookSide::front;
  const float under = frontCooks ? f->frontCookAmount : f->backCookAmount;
  const float top = frontCooks ? f->backCookAmount : f->frontCookAmount;
  placeMark(cookMark, under);
  placeMark(upMark, top);
  if (Text* word = classText.get()) word->text = classWords(f->cookStatus, top, under);
  if (Text* t = topText.get()) t->text = std::string("Top: ") + donenessWord(sideBand(top));
  if (Text* u = underText.get()) u->text = std::string("Under: ") + donenessWord(sideBand(under));
}

CookStatus CookSlider::sideBand(float amount) {
  using namespace cook_thresholds;
  if (amount < rareFrom) return CookStatus::notCooked;
  if (amount < mediumFrom) return CookStatus::rare;
  if (amount <= wellDoneAbove) return CookStatus::medium;
  return CookStatus::wellDone;
}

// A food stays raw while either side is; with both sides cooked it can still be judged raw when
// its sides lie in different bands (the class keeps its value until they agree).
std::string CookSlider::classWords(CookStatus judged, float top, float under) {
  if (judged != CookStatus::notCooked) return donenessWord(judged);
  const bool topRaw = sideBand(top) == CookStatus::notCooked;
  const bool underRaw = sideBand(under) == CookStatus::notCooked;
  if (topRaw && underRaw) return "Raw";
  if (topRaw) return "Raw on top";
  if (underRaw) return "Raw below";
  return "Not done yet";
}

}  // namespace ember::game
