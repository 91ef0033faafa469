/*
 * The projection is rebuilt in its two setters, which also record their arguments so that resize
 * can rebuild the kind in use; the view is made afresh from position and rotation whenever
 * getTransformValues reads it.
 */
#include "quorant/Camera.hpp"

#include <cmath>

namespace quorant {

Camera::Camera(CameraType type) {
  if (type == CameraType::PERSPECTIVE) {
    setPerspectiveMatrix();
  } else {
    setOrthographicMatrix();
  }
}

void Camera::setPerspectiveMatrix(double fov) {
  fovAngle = fov;
  cameraType = CameraType::PERSPECTIVE;
  projectionMatrix.setPerspectiveMatrix(fov, aspect, clipNear, clipFar);
}

void Camera::setOrthographicMatrix(double scale) {
  cameraType = CameraType::ORTHOGRAPHIC;
  orthographicScale = scale;
  projectionMatrix.setOrthographicMatrix(scale, aspect, clipNear, clipFar);
}

void Camera::resize(int32_t width, int32_t height) {
  const double a = static_cast<double>(width) / static_cast<double>(height);
  if (cameraType == CameraType::PERSPECTIVE) {
    if (a != aspect || std::isnan(aspect)) {
      aspect = a;
      setPerspectiveMatrix(fovAngle);
    }
    return;
  }
  // Both must match: going from 800 x 600 to 400 x 300 keeps the aspect but needs the scale 300.
  if (a == aspect && orthographicScale == height) return;
  aspect = a;
  setOrthographicMatrix(height);
}

void Camera::lookAt(const Vector3& target, double roll) {
  Vector3 d = target;
  d.subtract(position).normalize();
  rotation.x = std::asin(-d.y);
  // Straight ahead, d = (0, 0, -1), gives yaw 0; d = (1, 0, 0) gives a quarter turn.
  rotation.y = std::atan2(d.x, -d.z);
  rotation.z = roll;
}

void Camera::updateTransform() {
  transform.reset();
  // Negated, because the view moves the world opposite to the camera.
  transform.translate(-position.x, -position.y, -position.z);
  transform.rotate(-rotation.y, Vector3(0, 1, 0));
  transform.rotate(-rotation.x, Vector3(1, 0, 0));
  transform.rotate(-rotation.z, Vector3(0, 0, 1));
}

std::array<double, 16> Camera::getTransformValues() {
  updateTransform();
  return transform.values;
}

}  // namespace quorant
