// The open world's data tables: the recipes, the potion and status-effect records and the
// categories an enchanted book draws from.
//
// Owned by the world screen (`Game::tables`). The effect table is filled by the player's effects
// (Game::initEffects), the others here; the brewing stands read the potions (world/BrewingRules).
#pragma once

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"

namespace varnel {

// The fields of the tables, reachable by name through the world screen.
#define VARNEL_CRAFTING_TABLES_FIELDS(X)                  \
  X(quorant::Dyn, recipes)                                \
  X(quorant::Dyn, potionData, quorant::Dyn::map())        \
  X(quorant::Dyn, effectData, quorant::Dyn::map())        \
  /* The categories that an enchanted book draws from. */ \
  X(quorant::Dyn, enchantBookTypesList, enchantBookCategories())

class CraftingTables {
 public:
  VARNEL_CRAFTING_TABLES_FIELDS(QUORANT_DECLARE_FIELD)

  // The categories of enchanted books: the armour pieces, then the tools and weapons.
  static quorant::Dyn enchantBookCategories();
  void generateRecipes();
  void initPotionData();
};

}  // namespace varnel
