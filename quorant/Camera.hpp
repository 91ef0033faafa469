// A viewer: position and rotation, the view transform made from them, and a perspective or
// orthographic projection.
//
// Every scene owns one; an entity may carry its own. Shader programs read `projectionMatrix`
// and, through `getTransformValues`, the view transform. The projection is rebuilt only by
// `setPerspectiveMatrix` and `setOrthographicMatrix` (directly, through `resize` or at
// construction): changing `clipNear`, `clipFar` or `aspect` takes effect at their next call.
#pragma once

#include <array>
#include <cstdint>

#include "quorant/Dyn.hpp"
#include "quorant/Matrix4.hpp"
#include "quorant/Vector3.hpp"

namespace quorant {

enum class CameraType : uint8_t { PERSPECTIVE, ORTHOGRAPHIC };

class Camera : public Object {
 public:
  Vector3 position;
  // Radians: x pitch, y yaw, z roll.
  Vector3 rotation;
  // The view transform; recomputed from position and rotation by `updateTransform`.
  Matrix4 transform;
  double clipNear = 0.1;
  double clipFar = 100000;
  // Degrees.
  double fovAngle = 90;
  // Width / height.
  double aspect = 1;
  // The visible height.
  double orthographicScale = 1;
  CameraType cameraType = CameraType::PERSPECTIVE;
  Matrix4 projectionMatrix;

  explicit Camera(CameraType type);

  // Fits the projection to a target of this size. An orthographic camera then always has the
  // height as its scale, so that one unit is one pixel.
  void resize(int32_t width, int32_t height);
  void setPerspectiveMatrix(double fov = 90);
  void setOrthographicMatrix(double scale = 1);
  // Neither recomputes `transform`; reading the view does.
  void setPosition(double x = 0, double y = 0, double z = 0) { position.set(x, y, z); }
  void setRotation(double x = 0, double y = 0, double z = 0) { rotation.set(x, y, z); }
  // Turns the camera to look at the target, with -z as its forward direction.
  void lookAt(const Vector3& target, double roll = 0);
  void updateTransform();
  // The view transform recomputed from the current position and rotation, as a copy.
  std::array<double, 16> getTransformValues();
  // The same, recomputed into `transform`, whose values the caller may keep reading.
  const Matrix4& currentTransform() {
    updateTransform();
    return transform;
  }
};

}  // namespace quorant
