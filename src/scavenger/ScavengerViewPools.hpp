// What the Scavenger Hunt display's files add to its pools over the image "ui" again and again:
// a flat tint (the one opaque pixel of "ui" with its colour cancelled and an offset added), and
// the text of a find's points.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quorant/Point.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Text.hpp"
#include "quorant/Vector3.hpp"
#include "scavenger/ScavengerViewLayout.hpp"

namespace varnel::scavenger_pools {

// The colour (r, g, b) at opacity a over the rectangle: "color" 0, "colorOffset" (r, g, b, a).
inline int32_t addTint(quorant::QuadPoolEntity& pool, double x, double y, double w, double h, double r, double g,
                       double b, double a) {
  // One map for every call (main thread only): only the offsets change.
  static quorant::QuadPoolEntity::AttribValues tint{{"color", std::vector<double>(24, 0.0)},
                                                    {"colorOffset", std::vector<double>(24, 0.0)}};
  std::vector<double>& offset = tint["colorOffset"];
  for (size_t v = 0; v < 6; ++v) {
    offset[v * 4] = r;
    offset[v * 4 + 1] = g;
    offset[v * 4 + 2] = b;
    offset[v * 4 + 3] = a;
  }
  return pool.addQuad(quorant::Vector3(x, y, 0), scavenger_layout::FILL_CLIP, scavenger_layout::FILL_SIZE, true,
                      quorant::Point(w, h), nullptr, nullptr, &tint);
}

// Black at opacity a.
inline int32_t addFill(quorant::QuadPoolEntity& pool, double x, double y, double w, double h, double a) {
  return addTint(pool, x, y, w, h, 0, 0, 0, a);
}

// The points of a find as the server sent them; "null" when it sent none.
inline std::string scoreText(const std::optional<double>& score) {
  return score ? quorant::numberToString(*score) : std::string("null");
}

}  // namespace varnel::scavenger_pools
