/*
 * Turns a verdict into a timed show over the plate and the money display. Celebrate fires the
 * plate's own effects first, then converts the plate's position to canvas units and starts one
 * routine, fly. That routine derives every coin's place from the time elapsed, so the frame rate
 * changes only how smooth the flight looks. The coins and the target are shared by successive
 * flights: the authored sizes are captured once, and rest puts them back before and after each
 * flight and on disable.
 */
#include "game/ui/serve_reward.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "game/kitchen/plate.h"

namespace ember::game {

int32_t ServeReward::coinCount(int32_t starCount, int32_t earnedMoney) const {
  // The product is taken in 64 bits so a large star count cannot overflow before the cap. With 3
  // coins per star, 3 stars ask for 9 coins; 8 images give 8, an empty list 0.
  if (earnedMoney <= 0 || starCount <= 0 || coinsPerStar <= 0) return 0;
  return static_cast<int32_t>(std::min<int64_t>(int64_t{starCount} * coinsPerStar, static_cast<int64_t>(coins.size())));
}

float ServeReward::finishedAfter(int32_t count) const {
  if (count <= 0) return 0.0f;
  // Only count - 1 gaps lie between the coins. With the default times, 9 coins take 0.3 + 8 × 0.07
  // + 0.7 + 0.15 = 1.71 seconds.
  return coinDelay + coinInterval * static_cast<float>(count - 1) + coinFlightTime + swellTime;
}

// A quadratic curve whose control point lies out to the right of both ends, a little under
// half the way up: the money sits at the right edge, so the coins swing out beside the
// customer's bubble rather than through it, and gather at the display, speeding up towards it
// as if drawn to it.
glm::vec2 ServeReward::flightPoint(glm::vec2 from, glm::vec2 to, float bow, float aside, float t) {
  const float u = std::clamp(t, 0.0f, 1.0f);
  // Blends a smoothstep with a square: halfway in time, s is 0.4 × 0.5 + 0.6 × 0.25 = 0.35, and it
  // still reaches exactly 1 at the end.
  const float s = u * u * (3.0f - 2.0f * u) * 0.4f + u * u * 0.6f;
  const glm::vec2 control{std::max(from.x, to.x) + bow, from.y + (to.y - from.y) * 0.45f + aside};
  return (1.0f - s) * (1.0f - s) * from + 2.0f * (1.0f - s) * s * control + s * s * to;
}

void ServeReward::Celebrate(Plate* plate, int32_t starCount, int32_t earnedMoney) {
  if (!plate) return;
  if (Animator* pop = plate->getComponent<Animator>()) pop->setTrigger("Pop");
  if (ParticleSystem* sparkle = plate->getComponent<ParticleSystem>(); sparkle && starCount >= sparkleStars) {
    sparkle->stop();
    sparkle->clear();
    sparkle->play();
  }
  const int32_t count = coinCount(starCount, earnedMoney);
  const Camera* camera = Camera::main();
  // A count above 0 implies a non-empty list, so front() is valid here.
  const UiRect* first = count > 0 ? coins.front().get() : nullptr;
  const Canvas* canvas = first ? first->canvas() : nullptr;
  if (!camera || !canvas || !moneyTarget) return;
  const float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
  const glm::vec3 onScreen = camera->worldToScreenPoint(plate->transform().position(), w, h);
  // A point at or behind the camera's plane has no usable place on the screen.
  if (onScreen.z <= 0.0f) return;
  const float scale = canvas->scaleFactor(w, h);
  if (!(scale > 0.0f)) return;
  // Two flights would move the same coins, so the earlier one ends first; the new one's rest
  // clears what it left showing.
  stopRoutine(flight_);
  flight_ = startRoutine(fly(glm::vec2(onScreen) / scale, count));
}

void ServeReward::rest() {
  for (const Ref<UiRect>& coin : coins)
    if (UiRect* c = coin.get()) {
      // Before the first flight the stored sizes are still zero and must not be written.
      if (sizesKnown_) c->size = coinSize_;
      c->gameObject().setActive(false);
    }
  if (UiRect* target = moneyTarget.get(); target && sizesKnown_) target->size = targetSize_;
}

void ServeReward::onDisable() { rest(); }

Routine ServeReward::fly(glm::vec2 from, int32_t count) {
  // Captured only once, since a later flight may begin while a coin is shrunk or the target
  // swollen. The first coin's size serves for all.
  if (!sizesKnown_) {
    coinSize_ = coins.front()->size;
    targetSize_ = moneyTarget->size;
    sizesKnown_ = true;
  }
  rest();
  const double began = Time::timeExact();
  double lastLanding = -1.0;
  for (;;) {
    const float elapsed = static_cast<float>(Time::timeExact() - began);
    UiRect* target = moneyTarget.get();
    const UiRectArea area = target ? target->rect(static_cast<float>(Input::screenWidth()),
                                                  static_cast<float>(Input::screenHeight()))
                                   : UiRectArea{};
    // Read anew each frame, so the coins still meet the display if the window changes size.
    const glm::vec2 to = (area.min + area.max) * 0.5f;
    for (int32_t i = 0; i < count; ++i) {
      UiRect* coin = coins[static_cast<size_t>(i)].get();
      if (!coin) continue;
      // Negative while the coin waits its turn: by default coin 2 leaves at 0.44 s and lands at
      // 1.14 s.
      const float t = (elapsed - coinDelay - coinInterval * static_cast<float>(i)) / coinFlightTime;
      const bool flying = t >= 0.0f && t < 1.0f;
      // Must come before setActive below: the coin still being active from the last frame is what
      // makes its landing count once.
      if (t >= 1.0f && coin->gameObject().activeSelf()) {
        lastLanding = Time::timeExact();
        Audio::play("coin", 0.35f, 1.0f + 0.04f * static_cast<float>(i));
      }
      coin->gameObject().setActive(flying);
      if (!flying) continue;
      // Centred on the middle coin: three coins get -45, 0 and 45.
      const float aside = coinSpread * (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f);
      coin->anchoredPosition = flightPoint(from, to, coinBow, aside, t);
      // Seen edge on now and then as it spins, and a little smaller as it nears the display.
      const float turn = std::abs(std::cos(glm::pi<float>() * coinSpins * t));
      const float shrink = 1.0f - 0.3f * t;
      // The 0.25 floor keeps a quarter of the width when the coin is edge on, by default at a
      // third of the way.
      coin->size = {coinSize_.x * shrink * (0.25f + 0.75f * turn), coinSize_.y * shrink};
    }
    if (target) {
      // Before any landing this yields a swell of 1. Each landing restarts it at landingSwell, 1.3
      // by default, which is down to 1.15 after half of swellTime.
      const float since = lastLanding < 0.0 ? swellTime : static_cast<float>(Time::timeExact() - lastLanding);
      const float swell = 1.0f + (landingSwell - 1.0f) * std::max(0.0f, 1.0f - since / swellTime);
      target->size = targetSize_ * swell;
    }
    if (elapsed >= finishedAfter(count)) break;
    co_await nextFrame();
  }
  rest();
}

}  // namespace ember::game
