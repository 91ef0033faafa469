/*
 * Builds the colour table once, at program start, from a constant list of 0 to 255 channels,
 * turning each row into a map keyed by the colour's id.
 */
#include "ui/Colors.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace varnel {

using quorant::Dyn;

namespace {

struct ColorRow {
  std::string_view id;
  std::string_view name;
  int32_t r, g, b;  // out of 255
};

// The order here is the order in which the table is filled.
constexpr std::array<ColorRow, 17> ROWS{{
    {"red", "Red", 190, 0, 0},
    {"green", "Green", 41, 144, 0},
    {"blue", "Blue", 0, 0, 210},
    {"brown", "Brown", 80, 51, 20},
    {"cyan", "Cyan", 46, 209, 150},
    {"lightblue", "Light Blue", 0, 204, 255},
    {"lightgreen", "Light Green", 107, 201, 0},
    {"magenta", "Magenta", 182, 9, 115},
    {"orange", "Orange", 255, 96, 0},
    {"pink", "Pink", 255, 170, 170},
    {"purple", "Purple", 133, 39, 165},
    {"white", "White", 247, 247, 247},
    {"yellow", "Yellow", 230, 202, 0},
    {"lightgray", "Light Gray", 204, 204, 204},
    {"gray", "Gray", 102, 102, 102},
    {"black", "Black", 51, 51, 51},
    {"rainbow", "Rainbow", 255, 255, 255},
}};

Dyn makeColors() {
  Dyn table = Dyn::map();
  for (const ColorRow& c : ROWS) {
    // Rainbow is drawn animated; its stored channels are the whole numbers 1.
    bool whole = c.id == "rainbow";
    // For example red's 190 becomes 190 / 255.0, about 0.745. The integer division suits only
    // rainbow, whose channels are 255: a smaller value would give 0.
    auto channel = [whole](int32_t v) { return whole ? Dyn(v / 255) : Dyn(v / 255.0); };
    table.set(
        c.id,
        Dyn::map(
            {{"id", Dyn(c.id)}, {"name", Dyn(c.name)}, {"r", channel(c.r)}, {"g", channel(c.g)}, {"b", channel(c.b)}}));
  }
  return table;
}

}  // namespace

// ROWS is a compile-time constant and so is ready for this initialiser. Static initialisers in
// other source files have no guaranteed order against it and must not read the table.
const Dyn Colors::colors = makeColors();

}  // namespace varnel
