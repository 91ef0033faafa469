/*
 * Builds the matrix from world units to target pixels, each step acting on the previous result.
 */
#include "renderers/WorldCamera.hpp"

#include <cmath>

namespace varnel {

void WorldCamera::apply(quorant::Matrix4& transform, std::optional<double> ownScale, int32_t width, int32_t height,
                        bool zoomOnZ) const {
  transform.reset();
  if (ownScale) transform.scale2D(*ownScale);
  // Camera x 1.01 at zoom 30 gives floor(-30.3) = -31 whole pixels.
  transform.translate(std::floor(-camera.x * zoom) / zoom, std::floor(-camera.y * zoom) / zoom);
  if (zoomOnZ)
    transform.scale(zoom, zoom, zoom);
  else
    transform.scale(zoom, zoom);
  transform.translate(width / 2.0, height / 2.0);
}

}  // namespace varnel
