#include "renderers/armor/ArmorOffset.hpp"

#include <cstring>
#include <numbers>

#include "quorant/MatrixProduct.hpp"

namespace varnel {

namespace armor_offset_detail {
constexpr double DEGREES = std::numbers::pi / 180;
// The inverse of the figure's 2.727 scale.
constexpr double FIGURE_UNSCALE = 0.36670333700036667;
constexpr double FIGURE_X = 0.26666666666666666;  // 8 / 30
constexpr double FIGURE_Y = 0.7333333333333333;   // 22 / 30

// Bit for bit, so a -0 or a NaN given again counts as a change only when it is one.
template <std::size_t N>
bool sameBits(const std::array<double, N>& a, const std::array<double, N>& b) {
  return std::memcmp(a.data(), b.data(), N * sizeof(double)) == 0;
}
}  // namespace armor_offset_detail

void ArmorOffset::buildPart(std::size_t part, double zoom, const quorant::Matrix4& figure) {
  using namespace armor_offset_detail;
  quorant::Matrix4& m = matrix;
  const std::array<double, 4> place{zoom, x, y, rotation};
  if (builtOnce_ && built_.part == part && sameBits(built_.place, place) && sameBits(built_.figure, figure.values) &&
      sameBits(built_.matrix, m.values))
    return;
  // The chain up to the figure's matrix depends on the part and its place alone: a walking
  // figure moves its matrix every frame while most parts keep their place, so that head of the
  // chain is kept and only the last product is made again (the same products in the same order).
  if (!prefixOnce_ || prefix_.part != part || !sameBits(prefix_.place, place)) {
    m.reset();
    switch (part) {
      case HELMET:
      case CHESTPLATE: m.scale2D(16).rotate2D(rotation * DEGREES); break;
      case FIRST_LEG: m.scale2D(16).rotate2D(-rotation * DEGREES); break;
      case SECOND_LEG: m.scale(-16, 16).rotate2D(-rotation * DEGREES); break;
      case FIRST_BOOT: m.scale2D(13.6).rotate2D(-(rotation - 90) * DEGREES); break;
      default: {
        const double mirror = rotation < 0 ? -1 : 1;
        m.scale(13.6 * mirror, 13.6).rotate2D(-(rotation - 90 * mirror) * DEGREES);
        break;
      }
    }
    m.translate(x, y).scale2D(1.5 / zoom).scale2D(FIGURE_UNSCALE).translate(FIGURE_X, FIGURE_Y);
    prefix_ = {part, place, m.values};
    prefixOnce_ = true;
  }
  // What `m.multiply(figure.values)` makes of the kept head, without copying both factors first
  // (a figure that is this very matrix is read as `multiply` reads it: as the kept head).
  if (&figure == &m) m.values = prefix_.matrix;
  quorant::multiplyValues(prefix_.matrix, figure.values, m.values);
  built_ = {part, place, figure.values, m.values};
  builtOnce_ = true;
}

}  // namespace varnel
