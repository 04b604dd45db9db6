/*
 * Registers Match, MatchBox and Hand with the data registry, binding authored fields to members
 * and attaching a check to each type. The checks stand in for null tests at run time: the stations
 * use these references directly in their routines and resets.
 */
#include "engine/anim/animator.h"
#include "engine/data/registry.h"
#include "engine/scene/game_object.h"
#include "game/stations/hand.h"
#include "game/stations/match.h"
#include "game/stations/match_box.h"

namespace ember::game {
namespace {

/// The stations move to their way points' local positions: every point must be set.
void requirePoint(const WayPoint& point, const char* field, Checker& checker) {
  if (!point.pointTransform) checker.fail(field, "pointTransform must name the way point's object");
}

/// A speed of 0 or less would keep the move from ever arriving.
void requireSpeed(const WayPoint& point, const char* field, Checker& checker) {
  // Written as a negated comparison so that NaN, which is not above 0 either, is rejected as well.
  if (!(point.moveSpeed > 0.0f)) checker.fail(field, "moveSpeed must be above 0: it paces the move");
}

}  // namespace

void registerMatchAndHandTypes(Registry& registry) {
  // isReadyToFire and fireStarted are not bound, because they are run-time state written by the
  // stations.
  registry.component<Match>("Match")
      .field("matchBase", &Match::matchBase)
      .field("matchStartPoint", &Match::matchStartPoint)
      .field("matchLightningPoint", &Match::matchLightningPoint)
      .field("matchStartFirePoint", &Match::matchStartFirePoint)
      .field("matchCurveTopPoint", &Match::matchCurveTopPoint)
      .field("fireSparks", &Match::fireSparks)
      .field("matchFire", &Match::matchFire)
      .check([](const Match& m, Checker& checker) {
        if (!m.matchBase) checker.fail("matchBase", "must name the match's moving body");
        requirePoint(m.matchStartPoint, "matchStartPoint", checker);
        requirePoint(m.matchLightningPoint, "matchLightningPoint", checker);
        requirePoint(m.matchStartFirePoint, "matchStartFirePoint", checker);
        requirePoint(m.matchCurveTopPoint, "matchCurveTopPoint", checker);
        // Only this point needs a speed: the slide to the lightning point runs on plain delta
        // time, and the other points serve just as positions.
        requireSpeed(m.matchCurveTopPoint, "matchCurveTopPoint", checker);
        if (!m.fireSparks) checker.fail("fireSparks", "must name the spark effect's object");
        if (!m.matchFire) checker.fail("matchFire", "must name the flame's object");
      });
  registry.component<MatchBox>("MatchBox")
      .field("matchBoxBase", &MatchBox::matchBoxBase)
      .field("match", &MatchBox::match)
      .field("matchBoxStartPoint", &MatchBox::matchBoxStartPoint)
      .field("matchBoxTargetPoint", &MatchBox::matchBoxTargetPoint)
      .check([](const MatchBox& box, Checker& checker) {
        if (!box.matchBoxBase) checker.fail("matchBoxBase", "must name the box's moving body");
        if (!box.match) checker.fail("match", "must name the Match carried in the box");
        requirePoint(box.matchBoxStartPoint, "matchBoxStartPoint", checker);
        requirePoint(box.matchBoxTargetPoint, "matchBoxTargetPoint", checker);
        // The start point's speed goes unchecked because the way out also uses the target point's
        // speed.
        requireSpeed(box.matchBoxTargetPoint, "matchBoxTargetPoint", checker);
      });
  // Hand has no authored fields; it takes its positions from its transform in start. HandSwipeDone
  // is registered by name for the animation event.
  registry.component<Hand>("Hand")
      .method("HandSwipeDone", &Hand::HandSwipeDone)
      .check([](const Hand& hand, Checker& checker) {
        // Hand::awake looks up the same component on the same object, and update and Reset then
        // use it without a null test.
        if (!hand.gameObject().getComponent<Animator>())
          checker.fail("handAnimator", "the hand's object needs the Animator that plays the fan (assets/anim/hand.json)");
      });
}

}  // namespace ember::game
