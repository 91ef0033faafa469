// The world camera as the world's drawing applies it: the point it looks at in world units and
// its zoom, in pixels per block.
#pragma once

#include <cstdint>
#include <optional>

#include "quorant/Matrix4.hpp"
#include "quorant/Point.hpp"

namespace varnel {

struct WorldCamera {
  quorant::Point camera;
  double zoom = 30.0;

  // The transform of something drawn in world units into a target of the given size: its own
  // scale (if any), minus the camera snapped to whole pixels, the zoom (on z too with
  // `zoomOnZ`), then the target's centre.
  void apply(quorant::Matrix4& transform, std::optional<double> ownScale, int32_t width, int32_t height,
             bool zoomOnZ = false) const;
};

}  // namespace varnel
