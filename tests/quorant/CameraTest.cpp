// Cameras: projections from their parameters, when a resize rebuilds them, and the view
// transform.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "quorant/Camera.hpp"
#include "quorant/Dyn.hpp"

namespace {

using quorant::Camera;
using quorant::CameraType;
using quorant::makeRef;
using quorant::Matrix4;
using quorant::Vector3;

// The tolerance is absolute, and the index in the message tells which of the 16 values is off.
void expectMatrix(const Matrix4& actual, const Matrix4& expected) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(actual.values[i], expected.values[i], 1e-12) << "at " << i;
}

TEST(Camera, OrthographicResizeTakesTheHeightAsScaleAndRebuildsOnlyOnChange) {
  // A new camera starts with scale 1, aspect 1 and clip distances 0.1 and 100000, so its first
  // projection is already built before any resize.
  auto c = makeRef<Camera>(CameraType::ORTHOGRAPHIC);
  EXPECT_EQ(c->orthographicScale, 1);
  EXPECT_EQ(c->aspect, 1);
  expectMatrix(c->projectionMatrix, Matrix4().setOrthographicMatrix(1, 1, 0.1, 100000));

  c->resize(552, 414);
  EXPECT_DOUBLE_EQ(c->aspect, 552.0 / 414.0);
  EXPECT_EQ(c->orthographicScale, 414);
  expectMatrix(c->projectionMatrix, Matrix4().setOrthographicMatrix(414, 552.0 / 414.0, 0.1, 100000));

  // The same size again rebuilds nothing: a changed clip distance is not picked up.
  c->clipFar = 10;
  c->resize(552, 414);
  expectMatrix(c->projectionMatrix, Matrix4().setOrthographicMatrix(414, 552.0 / 414.0, 0.1, 100000));
  // Only the height changes, but that moves both the scale (300) and the aspect (552 / 300 =
  // 1.84), and the rebuild now picks up the far distance of 10 set earlier.
  c->resize(552, 300);
  expectMatrix(c->projectionMatrix, Matrix4().setOrthographicMatrix(300, 552.0 / 300.0, 0.1, 10));
}

TEST(Camera, PerspectiveResizeRebuildsOnlyForANewAspect) {
  auto c = makeRef<Camera>(CameraType::PERSPECTIVE);
  expectMatrix(c->projectionMatrix, Matrix4().setPerspectiveMatrix(90, 1, 0.1, 100000));
  // The 60 replaces the initial 90 and has to last: the rebuild at the end of the test still uses
  // it.
  c->setPerspectiveMatrix(60);
  c->resize(100, 100);
  // The new near distance is a marker: as long as the projection shows 0.1, no rebuild has
  // happened. 200 x 200 has aspect 1 like 100 x 100, so the larger size alone does not trigger
  // one.
  c->clipNear = 1;
  c->resize(200, 200);
  expectMatrix(c->projectionMatrix, Matrix4().setPerspectiveMatrix(60, 1, 0.1, 100000));
  // 200 / 100 gives aspect 2, a new value, so the projection is rebuilt and takes in the near
  // distance of 1.
  c->resize(200, 100);
  EXPECT_EQ(c->aspect, 2);
  EXPECT_EQ(c->cameraType, CameraType::PERSPECTIVE);
  expectMatrix(c->projectionMatrix, Matrix4().setPerspectiveMatrix(60, 2, 1, 100000));
}

TEST(Camera, PositionAndRotationDefaultToZero) {
  auto c = makeRef<Camera>(CameraType::PERSPECTIVE);
  c->setPosition(5);
  EXPECT_EQ(c->position.x, 5);
  EXPECT_EQ(c->position.y, 0);
  EXPECT_EQ(c->position.z, 0);
  c->setRotation(0, 1);
  EXPECT_EQ(c->rotation.y, 1);
  EXPECT_EQ(c->rotation.z, 0);
}

TEST(Camera, LookAtTurnsMinusZTowardsTheTarget) {
  auto c = makeRef<Camera>(CameraType::PERSPECTIVE);
  // The second argument is the roll and goes to rotation.z unchanged; a target straight down minus
  // z needs neither pitch nor yaw.
  c->lookAt(Vector3(0, 0, -1), 0.25);
  EXPECT_EQ(c->rotation.x, 0);
  EXPECT_EQ(c->rotation.y, 0);
  EXPECT_EQ(c->rotation.z, 0.25);
  c->lookAt(Vector3(1, 0, 0));
  EXPECT_DOUBLE_EQ(c->rotation.y, std::numbers::pi / 2);

  // From anywhere, the view puts the target straight ahead at its distance.
  const struct {
    // A target level with the camera in z, one 45 degrees up, and one that differs on all three
    // axes. In the first the offset is (3, 4, 0), so the target must be seen at (0, 0, -5).
    Vector3 from, to;
  } cases[] = {{{1, 2, 3}, {4, 6, 3}}, {{0, 0, 0}, {0, 5, -5}}, {{-2, 1, 4}, {3, -1, -6}}};
  for (const auto& k : cases) {
    c->setPosition(k.from.x, k.from.y, k.from.z);
    c->lookAt(k.to);
    // The transform field is read directly below, so it is updated by hand first;
    // getTransformValues, tested next, needs no such call.
    c->updateTransform();
    Vector3 seen = c->transform.apply(k.to);
    // subtract changes its vector in place, so it works on a copy and leaves the target in the
    // table alone.
    Vector3 d = k.to;
    d.subtract(k.from);
    EXPECT_NEAR(seen.x, 0, 1e-9);
    EXPECT_NEAR(seen.y, 0, 1e-9);
    EXPECT_NEAR(seen.z, -d.length(), 1e-9);
  }
}

TEST(Camera, TransformValuesAreRecomputedWhenRead) {
  auto c = makeRef<Camera>(CameraType::ORTHOGRAPHIC);
  c->setPosition(1, 2, 3);
  expectMatrix(Matrix4(c->getTransformValues()), Matrix4().translate(-1, -2, -3));
  // Yaw, then pitch, then roll, each undone after the translation.
  c->setRotation(0.3, -1.1, 2.5);
  Matrix4 expected;
  expected.translate(-1, -2, -3)
      .rotate(1.1, Vector3(0, 1, 0))
      .rotate(-0.3, Vector3(1, 0, 0))
      .rotate(-2.5, Vector3(0, 0, 1));
  expectMatrix(Matrix4(c->getTransformValues()), expected);
}

}  // namespace
