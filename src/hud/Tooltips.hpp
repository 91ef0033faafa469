// The tooltips' part of the world screen: the bottom tooltip box (a title, a second line, and a
// recipe on its crafting grid) and the right tooltip box of the hunt's items, with what each
// showed last so that an unchanged box is not built again.
//
// Owned by the world screen (`Game::tooltips`), which forwards the tooltip methods it names to it.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crafting/RecipeType.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"
#include "quorant/Point.hpp"

namespace quorant {
class Entity;
class QuadPoolEntity;
}  // namespace quorant

namespace varnel {

class GameShared;
class Item;
class ItemSlot;

// The recipe's slots by key.
using TooltipSlots = std::map<std::string, quorant::Ref<ItemSlot>>;

// The fields of the tooltips, reachable by name through the world screen.
#define VARNEL_TOOLTIPS_FIELDS(X)                                                                   \
  /* The bottom box and the recipe it showed last (compared as the same list). */                   \
  X(quorant::Ref<quorant::QuadPoolEntity>, bottomTooltipEntity)                                     \
  X(quorant::Dyn, lastTooltipRecipeShown)                                                           \
  /* The grid pictures, and the pools of the recipe's slots: frames, items, counts. */              \
  X(quorant::Ref<quorant::Entity>, bottomTooltipCraftingEntitySmall)                                \
  X(quorant::Ref<quorant::Entity>, bottomTooltipCraftingEntityBig)                                  \
  /* Kept with the others; no box shows a furnace. */                                             \
  X(quorant::Ref<quorant::QuadPoolEntity>, bottomTooltipCraftingEntityFurnace)                      \
  X(quorant::Ref<quorant::QuadPoolEntity>, bottomTooltipSlotsEntity)                                \
  X(quorant::Ref<quorant::QuadPoolEntity>, bottomTooltipItemsEntity)                                \
  X(quorant::Ref<quorant::QuadPoolEntity>, bottomTooltipItemNumbersEntity)                          \
  /* "recipeIn" + cell or "recipeOut" -> {x, y, item}, and the slot that shows it. */               \
  X(quorant::Dyn, bottomTooltipSlotPositions, quorant::Dyn::map())                                  \
  X(TooltipSlots, bottomTooltipInventorySlots)                                                   \
  /* The right box, the marker list it showed last and one drawn item per marker. */                \
  X(quorant::Ref<quorant::QuadPoolEntity>, rightTooltipEntity)                                      \
  X(quorant::Dyn, lastRightTooltipItemsShown)                                                       \
  X(std::vector<quorant::Ref<Item>>, rightTooltipItems)                                             \
  X(quorant::Ref<quorant::QuadPoolEntity>, rightTooltipItemsEntity)

class Tooltips {
 public:
  explicit Tooltips(GameShared& game);
  ~Tooltips();
  Tooltips(const Tooltips&) = delete;
  Tooltips& operator=(const Tooltips&) = delete;

  VARNEL_TOOLTIPS_FIELDS(QUORANT_DECLARE_FIELD)

  // The bottom box for this frame by the pointer: a title, a second line (none or empty: no
  // line), and with a type other than NONE the recipe list on its grid. The slots of a recipe
  // are made once per list object: changes inside the same list do not show.
  void showBottomTooltip(std::string_view title, std::optional<std::string> second = std::nullopt,
                         RECIPE_TYPE type = RECIPE_TYPE::NONE, const quorant::Dyn& recipe = quorant::Dyn());
  // The right box for this frame, ending at the anchor: a title (the empty text: none) and, with
  // a marker list, one mark per item of the hunt: its picture when found (a non-null marker), a
  // question mark when found but still secret, a small cross when not found. `huntItems` are the
  // item values of the hunt's list, null for an item still kept secret (the caller hands them
  // down: ScavengerManager::huntItemValues).
  void showRightTooltip(std::string_view title, const quorant::Point& anchor, const quorant::Dyn& markers,
                        const std::vector<quorant::Dyn>& huntItems);

  // Each makes what it names when it is missing; the right box's item pool is made anew.
  void initBottomTooltip();
  void initTooltipRecipe();
  void initRightTooltip();
  void initRightTooltipItems();

 private:
  void layOutRecipe(RECIPE_TYPE type, const quorant::Dyn& recipe);
  void drawRecipe(RECIPE_TYPE type, const quorant::Point& at, const quorant::Point& size);

  GameShared& game_;
};

}  // namespace varnel
