// The record form of a recipe, as the game's recipe list reads by name: the one place its keys
// are spelt. `Recipe::toDyn` writes it and `readRecipeRecords` reads it back.
#pragma once

#include <optional>
#include <string_view>

#include "crafting/Recipe.hpp"
#include "quorant/Dyn.hpp"

namespace varnel {

struct RecipeRecord {
  // The recipe.
  static constexpr std::string_view OUTPUT = "output";
  static constexpr std::string_view INPUT_TYPE = "inputType";
  static constexpr std::string_view INPUT = "input";
  static constexpr std::string_view EXCLUDE = "exclude";
  // The output, a cell and an ingredient.
  static constexpr std::string_view TY = "ty";
  static constexpr std::string_view COUNT = "count";
  static constexpr std::string_view DAMAGE = "damage";
  static constexpr std::string_view EXTRA = "extra";
  static constexpr std::string_view X = "x";
  static constexpr std::string_view Y = "y";
  static constexpr std::string_view TY2 = "ty2";
  static constexpr std::string_view TYPE = "type";
  static constexpr std::string_view DAMAGE2 = "damage2";
  static constexpr std::string_view TYPE2 = "type2";
  static constexpr std::string_view EXACT_EXTRAS = "exactExtras";
};

// The table a list of records (or null: no table) stands for; none when a record cannot be read,
// so a bad list changes nothing.
std::optional<std::optional<RecipeTable>> readRecipeRecords(const quorant::Dyn& records);

}  // namespace varnel
