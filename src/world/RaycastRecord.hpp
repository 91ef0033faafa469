// The answer of a ray through the grid (`Game::raycastSolidBlock`): the first cell that stops
// flying things, as a record {x, y, pixelX, pixelY, previousX, previousY}. Cells are whole, y
// upward; the pixel point is where the ray enters the cell, in entity coordinates' x and the
// cells' y; the previous cell is the one the ray came from, so previousX differs from x exactly
// when the last step was horizontal. These keys are its one spelling.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

class RaycastRecord {
 public:
  static constexpr std::string_view X = "x";
  static constexpr std::string_view Y = "y";
  static constexpr std::string_view PIXEL_X = "pixelX";
  static constexpr std::string_view PIXEL_Y = "pixelY";
  static constexpr std::string_view PREVIOUS_X = "previousX";
  static constexpr std::string_view PREVIOUS_Y = "previousY";

  explicit RaycastRecord(quorant::Dyn record) : record_(std::move(record)) {}

  int32_t x() const { return cell(X); }
  int32_t y() const { return cell(Y); }
  int32_t previousX() const { return cell(PREVIOUS_X); }
  int32_t previousY() const { return cell(PREVIOUS_Y); }

 private:
  int32_t cell(std::string_view key) const {
    const quorant::Dyn v = record_.get(key);
    return v.isInt() ? v.asInt() : 0;
  }
  quorant::Dyn record_;
};

}  // namespace varnel
