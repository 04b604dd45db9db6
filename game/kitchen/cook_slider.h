#pragma once
// The doneness bar that hangs above a food. The bar runs over four zones, raw, rare, medium
// and well done, laid out from the cook thresholds on the slider's scale; a tick at the
// slider's value shows the side on the grill (under), a second tick the side facing up (top),
// a frame marks the zone of the order's doneness on a main food. In words: the class the plate
// will be judged by (a raw food says which side is raw), each side's band, and the order's
// doneness ("any" for a side food, whose doneness is not judged). The zones, the frame, the
// ticks and the words are optional parts of the authored bar.
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "game/core/face_ref.h"
#include "game/core/level_progress.h"
#include "game/core/vocabulary.h"

namespace ember {
class Slider;
class Text;
class UiRect;
}  // namespace ember

namespace ember::game {

class GrillFood;

class CookSlider : public Component {
 public:
  Ref<Slider> cookSlider;
  /// The food whose sides and class the bar shows; the food above which it hangs when unset.
  Ref<GrillFood> food;
  Ref<UiRect> rawZone;
  Ref<UiRect> rareZone;
  Ref<UiRect> mediumZone;
  Ref<UiRect> wellDoneZone;
  /// Stands behind the zone of the order's doneness, this much wider and taller (canvas units).
  Ref<UiRect> wantedMark;
  glm::vec2 wantedMarkMargin{8.0f, 10.0f};
  /// At the slider's value: the side on the grill.
  Ref<UiRect> cookMark;
  /// At the amount of the side facing up.
  Ref<UiRect> upMark;
  /// The judged class, e.g. "Medium", "Raw below".
  Ref<Text> classText;
  /// "Top: Rare", "Under: Medium".
  Ref<Text> topText;
  Ref<Text> underText;
  /// "Order: Medium", "Order: any".
  Ref<Text> wantedText;
  /// Shown while the readout on the screen speaks of this bar's food.
  Ref<GameObject> focusMark;

  void SetMaxValue(float maxvalue);
  /// Clamped to the slider's range.
  void SetCurrentValue(float value);

  /// Where a doneness amount lies along the bar, 0 to 1, on the slider's scale.
  float barPosition(float amount) const;
  /// The order's doneness while the bar hangs above a main food; false otherwise.
  bool wantedDoneness(CookStatus& wanted) const;

  /// The judged class in a player's words: a raw food names its raw side.
  static std::string classWords(CookStatus judged, float top, float under);
  /// The band a single side's amount lies in.
  static CookStatus sideBand(float amount);

  void awake() override;
  void start() override;
  void update() override;

 private:
  void layOutZones();
  void placeMark(const Ref<UiRect>& mark, float amount) const;

  /// The level being played, for the order's doneness.
  FaceRef<LevelProgress> level_;
};

}  // namespace ember::game
