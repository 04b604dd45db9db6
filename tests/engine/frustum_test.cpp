/*
 * Checks box culling with two tables: one asks a frustum built from a view-projection matrix
 * whether a box is seen, the other checks the moved box which that answer depends on. A culling
 * case takes a local box through its world matrix, then hands the resulting axis-aligned box and a
 * sweep to the frustum. With the identity as view-projection the volume is a plain cube, so the
 * expected answer follows from coordinates alone. The camera and light cases ask the same question
 * of a perspective and an orthographic volume.
 */
#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/frustum.h"

using namespace ember;

namespace {

const Bounds kUnit{glm::vec3(-0.5f), glm::vec3(0.5f)};

glm::mat4 at(float x, float y, float z) { return glm::translate(glm::mat4(1.0f), {x, y, z}); }
// The scale acts before `m`, so the box grows about its own origin and its placement stays: a unit
// box at x = 3 stretched by 5 spans 0.5 to 5.5, but by 3 only 1.5 to 4.5.
glm::mat4 scaled(const glm::mat4& m, const glm::vec3& s) { return glm::scale(m, s); }

/// An engine camera at the origin looking along +z (the view mirrors z), 90 degrees high,
/// square, seeing from 0.1 to 100.
glm::mat4 camera() {
  return glm::perspective(glm::half_pi<float>(), 1.0f, 0.1f, 100.0f) * glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f});
}

/// A light 10 above the origin looking down, its box 4 x 4 across and 1 to 20 deep.
glm::mat4 lightBox() {
  // Up is +z because +y would be parallel to the view direction and leave lookAt no sideways axis.
  // Depths 1 to 20 below y = 10 cover y from 9 down to -10.
  return glm::ortho(-2.0f, 2.0f, -2.0f, 2.0f, 1.0f, 20.0f) * glm::lookAt(glm::vec3(0, 10, 0), glm::vec3(0), glm::vec3(0, 0, 1));
}

// A case that leaves out the last member tests a box at rest.
struct CullCase {
  const char* name;
  glm::mat4 viewProjection;
  Bounds local;
  glm::mat4 world;
  bool seen;
  glm::vec3 sweep{0.0f};  ///< the box moves by this much
};

}  // namespace

TEST(Frustum, KeepsBoxesThatReachInsideOrSweepThroughAndDropsThoseWhollyOutside) {
  const glm::mat4 clip(1.0f);  // the clip cube [-1, 1]^3 itself
  // This is 45 degrees, which widens the unit box's reach along x from 0.5 to about 0.707. Centred
  // at 1.6 it reaches in to 0.893; at 1.75 it stops at 1.043, just outside.
  const glm::mat4 quarterTurn = glm::rotate(glm::mat4(1.0f), glm::quarter_pi<float>(), {0, 0, 1});
  const Bounds offCentre{{1.0f, 0.0f, 0.0f}, {2.0f, 0.5f, 0.5f}};
  // Sweeps need the whole path tested, not just its ends: going from x = -3 to 3 the unit box
  // starts and finishes outside yet crosses the cube. On the view's right edge the centre (5.4, 0,
  // 5) is out of view, but the corner at x = 4.9, z = 5.5 is in, since a 90 degree view reaches as
  // far sideways as it is deep.
  const CullCase cases[] = {
      {"inside", clip, kUnit, at(0, 0, 0), true},
      {"beyond +x", clip, kUnit, at(2, 0, 0), false},
      {"beyond -x", clip, kUnit, at(-2, 0, 0), false},
      {"beyond +y", clip, kUnit, at(0, 2, 0), false},
      {"beyond -y", clip, kUnit, at(0, -2, 0), false},
      {"beyond +z", clip, kUnit, at(0, 0, 2), false},
      {"beyond -z", clip, kUnit, at(0, 0, -2), false},
      {"straddling +x", clip, kUnit, at(1.2f, 0, 0), true},
      {"straddling -y", clip, kUnit, at(0, -1.4f, 0), true},
      {"around all of it", clip, kUnit, scaled(at(0, 0, 0), glm::vec3(10.0f)), true},
      {"stretched in", clip, kUnit, scaled(at(3, 0, 0), {5, 1, 1}), true},
      {"stretched short", clip, kUnit, scaled(at(3, 0, 0), {3, 1, 1}), false},
      {"mirrored in", clip, kUnit, scaled(at(3, 0, 0), {-5, 1, 1}), true},
      {"mirrored short", clip, kUnit, scaled(at(3, 0, 0), {-3, 1, 1}), false},
      {"turned corner reaches in", clip, kUnit, at(1.6f, 0, 0) * quarterTurn, true},
      {"turned corner stays out", clip, kUnit, at(1.75f, 0, 0) * quarterTurn, false},
      {"off-centre box moved in", clip, offCentre, at(-0.5f, 0, 0), true},
      {"off-centre box moved out", clip, offCentre, at(0.5f, 0, 0), false},
      {"in front of the camera", camera(), kUnit, at(0, 0, 5), true},
      {"behind the camera", camera(), kUnit, at(0, 0, -5), false},
      {"past the far plane", camera(), kUnit, at(0, 0, 150), false},
      {"around the camera", camera(), kUnit, at(0, 0, 0), true},
      {"right of the view", camera(), kUnit, at(8, 0, 5), false},
      {"on the view's right edge", camera(), kUnit, at(5.4f, 0, 5), true},
      {"below the view, far", camera(), kUnit, at(0, -60, 50), false},
      {"under the light", lightBox(), kUnit, at(0, 0, 0), true},
      {"beside the light's box", lightBox(), kUnit, at(3, 0, 0), false},
      {"across the light's box edge", lightBox(), kUnit, at(0, 0, 2.3f), true},
      {"above the light", lightBox(), kUnit, at(0, 15, 0), false},
      {"below the light's box", lightBox(), kUnit, at(0, -12, 0), false},
      {"swept into the volume", clip, kUnit, at(3, 0, 0), true, {-3, 0, 0}},
      {"swept across the volume", clip, kUnit, at(-3, 0, 0), true, {6, 0, 0}},
      {"swept away from it", clip, kUnit, at(3, 0, 0), false, {3, 0, 0}},
      {"swept along its side", clip, kUnit, at(3, 0, 0), false, {0, 5, 0}},
      {"swept short of it", clip, kUnit, at(4, 0, 0), false, {-2, 0, 0}},
      {"swept from behind the camera into view", camera(), kUnit, at(0, 0, -5), true, {0, 0, 10}},
  };
  for (const CullCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The sweep is applied to the already transformed box, so it is a world-space movement that
    // the case's scale or turn does not affect.
    EXPECT_EQ(Frustum(c.viewProjection).intersects(c.local.transformed(c.world), c.sweep), c.seen);
  }
}

TEST(Bounds, TransformedIsTheBoxAroundTheMovedBox) {
  const Bounds box{{-0.5f, -1.0f, -1.5f}, {0.5f, 1.0f, 1.5f}};
  struct Case {
    const char* name;
    glm::mat4 m;
    glm::vec3 min, max;
  };
  // A negative scale swaps the ends of an axis, so they must be put back in order: x of -0.5 and
  // 0.5 times -2 plus 1 gives 2 and 0, expected as min 0 and max 2. The turn about y exchanges the
  // x and z half sizes, 0.5 and 1.5.
  const Case cases[] = {
      {"moved", at(1, 2, 3), {0.5f, 1.0f, 1.5f}, {1.5f, 3.0f, 4.5f}},
      {"scaled", scaled(glm::mat4(1.0f), {2, 1, 0.5f}), {-1.0f, -1.0f, -0.75f}, {1.0f, 1.0f, 0.75f}},
      {"mirrored", scaled(at(1, 0, 0), {-2, 1, 1}), {0.0f, -1.0f, -1.5f}, {2.0f, 1.0f, 1.5f}},
      {"quarter turn about y", glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {0, 1, 0}), {-1.5f, -1.0f, -0.5f},
       {1.5f, 1.0f, 0.5f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bounds b = box.transformed(c.m);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.min[i], c.min[i], 1e-5f);
      EXPECT_NEAR(b.max[i], c.max[i], 1e-5f);
    }
  }
  // An eighth turn about z: the moved box's corners touch the sides of the box around it.
  const Bounds cube{glm::vec3(-1.0f), glm::vec3(1.0f)};
  const Bounds turned = cube.transformed(glm::rotate(glm::mat4(1.0f), glm::quarter_pi<float>(), {0, 0, 1}));
  EXPECT_NEAR(turned.max.x, glm::root_two<float>(), 1e-5f);
  // The turn axis is z, so that extent must not grow.
  EXPECT_NEAR(turned.max.z, 1.0f, 1e-5f);
}
