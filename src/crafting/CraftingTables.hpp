// The open world's data tables: the recipes, the potion and status-effect records and the
// categories an enchanted book draws from.
//
// Owned by the world screen (`Game::tables`). The effect table is filled by the player's effects
// (Game::initEffects), the others here; the brewing stands read the potions (world/BrewingRules).
#pragma once

#include <optional>

#include "crafting/Recipe.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"

namespace varnel {

// The fields of the tables, reachable by name through the world screen.
// `recipes` is null until generateRecipes has run; read by name it gives the recipes' records.
#define VARNEL_CRAFTING_TABLES_FIELDS(X)                  \
  X(std::optional<RecipeTable>, recipes)                  \
  X(quorant::Dyn, potionData, quorant::Dyn::map())        \
  X(quorant::Dyn, effectData, quorant::Dyn::map())        \
  /* The categories that an enchanted book draws from. */ \
  X(quorant::Dyn, enchantBookTypesList, enchantBookCategories())

class CraftingTables {
 public:
  VARNEL_CRAFTING_TABLES_FIELDS(QUORANT_DECLARE_FIELD)

  // The categories of enchanted books: the armour pieces, then the tools and weapons.
  static quorant::Dyn enchantBookCategories();
  // Builds the recipe table once (a second call changes nothing); a Scavenger Hunt game gets
  // its dirt balls too.
  void generateRecipes(bool scavenger);
  void initPotionData();
};

}  // namespace varnel
