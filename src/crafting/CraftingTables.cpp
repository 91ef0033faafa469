// The recipe table, the potion records and the enchanted books' categories of a world screen.
#include "crafting/CraftingTables.hpp"

#include "crafting/PotionTable.hpp"
#include "crafting/RecipeRows.hpp"

namespace varnel {

using quorant::Dyn;

Dyn CraftingTables::enchantBookCategories() {
  return Dyn::array({Dyn("Caps"), Dyn("Shirts"), Dyn("Pants"), Dyn("Shoes"), Dyn("Pickaxes"), Dyn("Axes"),
                     Dyn("Shovels"), Dyn("Swords"), Dyn("FishingRods"), Dyn("Bows")});
}

void CraftingTables::generateRecipes(bool scavenger) {
  if (recipes && !recipes->empty()) return;
  recipes = RecipeRows::build(scavenger);
}

void CraftingTables::initPotionData() { PotionTable::fill(potionData); }

}  // namespace varnel
