/*
 * Checks how CameraManager switches between four station objects and when it reports the switch. A
 * switch leaves one station active, at once or after a delay for the product pick view, while
 * currentCamState follows some 0.7 s later. CameraScene builds the stations and steps the clock in
 * 1/8 s frames, so a test can call an Enable method, tick to a known time and compare the active
 * station and the reported state.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/loop/engine.h"
#include "game/camera/camera_manager.h"

using namespace ember;
using namespace ember::game;

namespace {

// Frames of 1/8 s keep every time below exact, so the 0.7 s reports land on known frames.
constexpr double kStep = 0.125;

class CameraScene {
 public:
  CameraScene() {
    World& w = engine.world();
    w.beginBuild();
    auto& root = w.createObject("Cameras");
    cams = &root.addComponent<CameraManager>();
    cams->levelStartCam = &w.createObject("LevelStart", &root.transform());
    cams->grillPrepCam = &w.createObject("GrillPrep", &root.transform());
    GameObject& pick = w.createObject("ProductPick", &root.transform());
    pick.setActive(false);
    cams->productPickCam = &pick;
    cams->cookingCam = &w.createObject("Cooking", &root.transform());
    w.endBuild();
    // The first tick lets the manager start up, after which LevelStart has to be the one active
    // station.
    tick();
  }
  void tick() { engine.tick(kStep); }
  /// Ticks until game time reaches `t` (exactly, on the 1/8 s grid).
  void tickTo(double t) {
    while (Time::timeExact() < t - 1e-9) tick();
  }
  /// Which station objects are active, by name.
  std::string active() const {
    // Names are joined by commas, so two stations left active read as "GrillPrep,Cooking" and fail
    // a comparison with a single name.
    std::string out;
    for (const Ref<GameObject>* c : {&cams->levelStartCam, &cams->grillPrepCam, &cams->productPickCam, &cams->cookingCam})
      if ((*c)->activeSelf()) out += (out.empty() ? "" : ",") + (*c)->name();
    return out;
  }

  // fixedDeltaTime is off because tick() passes its own 1/8 s step.
  Engine engine{EngineConfig{.fixedDeltaTime = false}};
  CameraManager* cams = nullptr;
};

TEST(CameraManager, StartsOnTheLevelStartViewAndReportsNothing) {
  CameraScene s;
  EXPECT_EQ(s.active(), "LevelStart");
  s.tickTo(3.0);
  EXPECT_EQ(s.cams->currentCamState, CameraState::None);
  EXPECT_EQ(s.cams->currentCam, s.cams->levelStartCam);
}

TEST(CameraManager, ProductPickCamSwitchesAfterTheDelayAndReports07Later) {
  CameraScene s;
  const double t0 = Time::timeExact();
  s.cams->EnableProductPickCam(1.25f);
  // The switch is due at t0 + 1.25, so the frame ending at t0 + 1.125 must still show the old view
  // and the next one the new.
  s.tickTo(t0 + 1.125);
  EXPECT_EQ(s.active(), "LevelStart");
  s.tick();
  EXPECT_EQ(s.active(), "ProductPick");
  EXPECT_EQ(s.cams->currentCamState, CameraState::None);
  s.tickTo(t0 + 1.875);
  EXPECT_EQ(s.cams->currentCamState, CameraState::None);
  s.tick();  // t0 + 1.25 + 0.7 lands within this frame of the 1/8 s grid
  EXPECT_EQ(s.cams->currentCamState, CameraState::ProductPickCam);
}

TEST(CameraManager, ReportsTimeline) {
  struct Step {
    double at;
    const char* call;  ///< "" for none
  };
  struct Case {
    const char* name;
    std::vector<Step> calls;
    std::map<double, CameraState> expected;  ///< state seen after the frame ending at that time
  };
  // A report gives the view current when its 0.7 s run out, not the one asked for. In the last
  // case the grill call at 1.0 reports at 1.7, seen at 1.75; cooking, asked for at 1.25, is
  // current by then, so CookingCam shows up before its own report at 1.95.
  const std::vector<Case> cases = {
      {"grillThenCookingKeepsGrillFor07",
       {{1.0, "grill"}, {2.0, "cooking"}},
       {{1.625, CameraState::None}, {1.75, CameraState::GrillPrepCam}, {2.5, CameraState::GrillPrepCam},
        {2.625, CameraState::GrillPrepCam}, {2.75, CameraState::CookingCam}}},
      {"cookingAgainStaysCooking",
       {{1.0, "cooking"}, {2.0, "cooking"}},
       {{1.75, CameraState::CookingCam}, {2.0, CameraState::CookingCam}, {2.25, CameraState::CookingCam},
        {2.75, CameraState::CookingCam}}},
      {"twoSwitchesCloseTogether",
       {{1.0, "grill"}, {1.25, "cooking"}},
       {{1.625, CameraState::None}, {1.75, CameraState::CookingCam}, {2.0, CameraState::CookingCam}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CameraScene s;
    size_t next = 0;
    for (double t = kStep * 2; t <= 3.0 + 1e-9; t += kStep) {
      // Calls go out between frames, once game time has reached `at`: a call at 1.0 comes before
      // the frame ending at 1.125. The loop lets several calls that are due go out in the same
      // gap.
      while (next < c.calls.size() && Time::timeExact() >= c.calls[next].at - 1e-9) {
        if (std::string(c.calls[next].call) == "grill")
          s.cams->EnableGrillPrepCam();
        else
          s.cams->EnableCookingCam();
        ++next;
      }
      s.tick();
      // Finding a double by equality works because multiples of 1/8 are exact in binary. Times not
      // listed in the case are left unchecked.
      const auto it = c.expected.find(Time::timeExact());
      if (it != c.expected.end()) {
        EXPECT_EQ(s.cams->currentCamState, it->second) << "at " << it->first;
      }
    }
  }
}

TEST(CameraManager, ExactlyOneStationIsActiveAfterEachSwitch) {
  CameraScene s;
  // No tick runs between these lines: the switch must happen inside the call, and asking for the
  // current view again must not turn it off.
  s.cams->EnableGrillPrepCam();
  EXPECT_EQ(s.active(), "GrillPrep");
  s.cams->EnableCookingCam();
  EXPECT_EQ(s.active(), "Cooking");
  s.cams->EnableCookingCam();
  EXPECT_EQ(s.active(), "Cooking");
  s.cams->EnableLevelStartCam();
  EXPECT_EQ(s.active(), "LevelStart");
}

}  // namespace
