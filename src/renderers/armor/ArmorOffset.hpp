// The placement of one worn part (helmet, chestplate, a leg of the leggings, a boot) on a figure
// that wears armour: the player, the zombie, the spawn skin. The figure's pose writes x, y and
// the turn; `buildPart` then makes the part's matrix, which the piece's renderer keeps by
// pointer, so the placement must outlive the renderer's use of it.
#pragma once

#include <array>
#include <cstddef>

#include "quorant/Matrix4.hpp"

namespace varnel {

struct ArmorOffset {
  // The six parts in the order the placements are kept.
  enum Part : std::size_t { HELMET = 0, CHESTPLATE = 1, FIRST_LEG = 2, SECOND_LEG = 3, FIRST_BOOT = 4, SECOND_BOOT = 5 };
  static constexpr std::size_t PARTS = 6;

  quorant::Matrix4 matrix;
  double x = 0;
  double y = 0;
  double rotation = 0;  // degrees
  bool hide = false;

  // Rebuilds `matrix`: the part's own scale and turn (the second leg mirrored, the second boot
  // mirrored exactly when it turns backwards), its place in 1.5 / zoom units from the figure's
  // feet, then the tail that undoes the figure's own offset of (8, 22) thirtieths and its 2.727
  // scale and applies the figure's matrix, so a piece keeps its size in pixels while following
  // the figure's facing, tilt and place.
  void buildPart(std::size_t part, double zoom, const quorant::Matrix4& figure);

 private:
  // What the last build was made from and what it made: a build from the same inputs over the
  // same matrix writes nothing new, so it is skipped (a figure standing still rebuilds nothing).
  struct Built {
    std::size_t part = 0;
    std::array<double, 4> place{};  // zoom, x, y, rotation
    std::array<double, 16> figure{};
    std::array<double, 16> matrix{};
  };
  bool builtOnce_ = false;
  Built built_;
  // The chain before the figure's matrix, and the part and place it was made from.
  struct Prefix {
    std::size_t part = 0;
    std::array<double, 4> place{};  // zoom, x, y, rotation
    std::array<double, 16> matrix{};
  };
  bool prefixOnce_ = false;
  Prefix prefix_;
};

}  // namespace varnel
