// The open world's data tables: the recipes, the potion and status-effect records and the
// categories an enchanted book draws from; and the brewing stands' step, which reads the potions.
//
// Owned by the world screen (`Game::tables`). The effect table is filled by the player's effects
// (Game::initEffects), the others here.
#pragma once

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"

namespace varnel {

class Game;

// The fields of the tables, reachable by name through the world screen.
#define VARNEL_CRAFTING_TABLES_FIELDS(X)                  \
  X(quorant::Dyn, recipes)                                \
  X(quorant::Dyn, potionData, quorant::Dyn::map())        \
  X(quorant::Dyn, effectData, quorant::Dyn::map())        \
  /* The categories that an enchanted book draws from. */ \
  X(quorant::Dyn, enchantBookTypesList, enchantBookCategories())

class CraftingTables {
 public:
  explicit CraftingTables(Game& game) : game_(game) {}

  VARNEL_CRAFTING_TABLES_FIELDS(QUORANT_DECLARE_FIELD)

  // The categories of enchanted books: the armour pieces, then the tools and weapons.
  static quorant::Dyn enchantBookCategories();
  void generateRecipes();
  void initPotionData();
  // One brewing step of every stand in the world's `toBrew`, walking a snapshot of the cells: a
  // stand brews whether or not its screen is open.
  void runBrewingStands();
  // One brewing step of a stand record.
  void brewStep(const quorant::Dyn& stand);

 private:
  Game& game_;
};

}  // namespace varnel
