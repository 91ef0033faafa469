// The game's colour table: the seventeen named colours of everything that can be dyed or comes
// in colours (wool, carpet, glass, beds, balloons, leather armour, sheep, the dye items).
//
// Each record names its colour, gives its tint, says what dyes an item to it and which colour it
// makes together with a partner. The table is data only: the renderers tint with "r", "g", "b",
// item naming puts "name" first, the dyeing recipes read "dye" (and skip "rainbow"), breeding
// reads "combines" to colour the young.
#pragma once

#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"

namespace varnel {

class Colors {
 public:
  // The keys of a colour record.
  static constexpr std::string_view KEY_ID = "id";
  static constexpr std::string_view KEY_NAME = "name";
  static constexpr std::string_view KEY_R = "r";
  static constexpr std::string_view KEY_G = "g";
  static constexpr std::string_view KEY_B = "b";
  // What dyes an item to the colour: DYE_ITEM (the "dye" item whose extras "type" is the colour
  // id), NO_DYE (it cannot be dyed to), or the id of the ingredient itself ("ll", "bonem", "ink").
  static constexpr std::string_view KEY_DYE = "dye";
  // Partner colour id -> the colour the two make; one-sided: only the first colour of a pair is
  // asked ("black" names "white", "white" does not name "black").
  static constexpr std::string_view KEY_COMBINES = "combines";
  static constexpr std::string_view DYE_ITEM = "DYE";
  static constexpr std::string_view NO_DYE = "NONE";

  // Colour id -> {"id", "name", "r", "g", "b", "dye", "combines"}, in table order. Never changed.
  static const quorant::Dyn colors;

  // The colour that `first` makes with `partner`, asked of `first`'s map only; "" when it names
  // none (or `first` is no colour).
  static std::string combined(std::string_view first, std::string_view partner);
  // The colour of a young one of parents of colours a and b: what a makes with b, else one
  // parent's colour, each with even chance.
  static std::string pickCombined(std::string_view a, std::string_view b);
};

}  // namespace varnel
