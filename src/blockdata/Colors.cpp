/*
 * Turns the constexpr colour rows into one table of nested Dyn maps during static initialization,
 * then answers mixing questions from it. makeColors walks the rows, rescales the tints and copies
 * the filled pairs of each row into its map of partners. combined only looks things up in the
 * finished table, and pickCombined builds on it, choosing a parent at random when the lookup gives
 * "".
 */
#include "blockdata/Colors.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "quorant/Random.hpp"

namespace varnel {

using quorant::Dyn;

namespace colors_detail {

// An entry with an empty partner is unused. A row that lists fewer than four pairs is padded with
// such entries, and makeColors skips them.
struct Combination {
  std::string_view partner;
  std::string_view result;
};

struct ColorRow {
  std::string_view id;
  std::string_view name;
  int32_t r, g, b;  // out of 255
  std::string_view dye;
  std::array<Combination, 4> combines;  // the used ones first
};

constexpr std::string_view DYE = Colors::DYE_ITEM;

// A pair mixes in both orders only if both rows list it: gray with white gives "lightgray", but
// white has no entry for gray.
constexpr std::array<ColorRow, 17> COLOR_ROWS{{
    {"red", "Red", 190, 0, 0, DYE, {{{"blue", "purple"}, {"white", "pink"}, {"yellow", "orange"}, {"black", "brown"}}}},
    {"green", "Green", 41, 144, 0, DYE, {{{"blue", "cyan"}, {"white", "lightgreen"}}}},
    {"blue", "Blue", 0, 0, 210, "ll", {{{"red", "purple"}, {"green", "cyan"}, {"white", "lightblue"}}}},
    {"brown", "Brown", 80, 51, 20, DYE, {}},
    {"cyan", "Cyan", 46, 209, 150, DYE, {}},
    {"lightblue", "Light Blue", 0, 204, 255, DYE, {}},
    {"lightgreen", "Light Green", 107, 201, 0, DYE, {}},
    {"magenta", "Magenta", 182, 9, 115, DYE, {}},
    {"orange", "Orange", 255, 96, 0, DYE, {}},
    {"pink", "Pink", 255, 170, 170, DYE, {{{"purple", "magenta"}}}},
    {"purple", "Purple", 133, 39, 165, DYE, {{{"pink", "magenta"}}}},
    {"white", "White", 247, 247, 247, "bonem", {{{"red", "pink"}, {"blue", "lightblue"}, {"green", "lightgreen"}}}},
    {"yellow", "Yellow", 230, 202, 0, DYE, {{{"red", "orange"}}}},
    {"lightgray", "Light Gray", 204, 204, 204, DYE, {}},
    {"gray", "Gray", 102, 102, 102, DYE, {{{"white", "lightgray"}}}},
    {"black", "Black", 51, 51, 51, "ink", {{{"white", "gray"}, {"red", "brown"}}}},
    {"rainbow", "Rainbow", 255, 255, 255, Colors::NO_DYE, {}},
}};

Dyn makeColors() {
  Dyn table = Dyn::map();
  for (const ColorRow& c : COLOR_ROWS) {
    // Rainbow is drawn animated; its stored channels are the whole numbers 1.
    bool whole = c.id == "rainbow";
    // Dividing by 255.0 keeps the fraction, so red's 190 becomes about 0.745. The integer division
    // suits only rainbow, whose 255 gives exactly 1; a 190 would drop to 0 there.
    auto channel = [whole](int32_t v) { return whole ? Dyn(v / 255) : Dyn(v / 255.0); };
    Dyn combines = Dyn::map();
    for (const Combination& k : c.combines)
      if (!k.partner.empty()) combines.set(k.partner, Dyn(k.result));
    table.set(c.id, Dyn::map({{Colors::KEY_ID, Dyn(c.id)},
                              {Colors::KEY_NAME, Dyn(c.name)},
                              {Colors::KEY_R, channel(c.r)},
                              {Colors::KEY_G, channel(c.g)},
                              {Colors::KEY_B, channel(c.b)},
                              {Colors::KEY_DYE, Dyn(c.dye)},
                              {Colors::KEY_COMBINES, combines}}));
  }
  return table;
}

}  // namespace colors_detail

const Dyn Colors::colors = colors_detail::makeColors();

std::string Colors::combined(std::string_view first, std::string_view partner) {
  return colors.get(first).get(KEY_COMBINES).get(partner).asString();
}

// Only the first parent's colour is asked what it makes with the second.
std::string Colors::pickCombined(std::string_view a, std::string_view b) {
  std::string mixed = combined(a, b);
  if (!mixed.empty()) return mixed;
  // Two parents of the same colour also end here, since no row lists itself as a partner; red with
  // red gives red on either draw.
  return std::string(quorant::Random::uniform() < 0.5 ? a : b);
}

}  // namespace varnel
