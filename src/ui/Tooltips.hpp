// The tooltips' part of the world screen: the bottom tooltip box (a title, a second line, a
// recipe's grid or a furnace's slots) and the right tooltip box of items, with what each showed
// last so that an unchanged box is not built again.
//
// Owned by the world screen (`Game::tooltips`), which forwards the tooltip methods it names to it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/FieldList.hpp"

namespace quorant {
class QuadPoolEntity;
}  // namespace quorant

namespace varnel {

class Game;

// The fields of the tooltips, reachable by name through the world screen.
#define VARNEL_TOOLTIPS_FIELDS(X)                                                 \
  /* The bottom box and the recipe it showed last (compared as the same list). */ \
  X(quorant::Ref<quorant::QuadPoolEntity>, bottomTooltipEntity)                   \
  X(quorant::Dyn, lastTooltipRecipeShown)                                         \
  /* The recipe grids and the furnace's slots under the bottom box's text. */     \
  X(quorant::Ref<quorant::QuadPoolEntity>, bottomTooltipCraftingEntitySmall)      \
  X(quorant::Ref<quorant::QuadPoolEntity>, bottomTooltipCraftingEntityBig)        \
  X(quorant::Ref<quorant::QuadPoolEntity>, bottomTooltipCraftingEntityFurnace)    \
  X(quorant::Ref<quorant::QuadPoolEntity>, bottomTooltipSlotsEntity)              \
  X(quorant::Ref<quorant::QuadPoolEntity>, bottomTooltipItemsEntity)              \
  X(quorant::Ref<quorant::QuadPoolEntity>, bottomTooltipItemNumbersEntity)        \
  X(quorant::Dyn, bottomTooltipSlotPositions, quorant::Dyn::map())                \
  X(quorant::Dyn, bottomTooltipInventorySlots, quorant::Dyn::map())               \
  /* The right box, the items it showed last and the items it shows. */           \
  X(quorant::Ref<quorant::QuadPoolEntity>, rightTooltipEntity)                    \
  X(quorant::Dyn, lastRightTooltipItemsShown)                                     \
  X(quorant::Dyn, rightTooltipItems)                                              \
  X(quorant::Ref<quorant::QuadPoolEntity>, rightTooltipItemsEntity)

class Tooltips {
 public:
  explicit Tooltips(Game& game);
  ~Tooltips();
  Tooltips(const Tooltips&) = delete;
  Tooltips& operator=(const Tooltips&) = delete;

  VARNEL_TOOLTIPS_FIELDS(QUORANT_DECLARE_FIELD)

  // The bottom box for this frame: a title, a second line, and a recipe or slots to show under
  // them (Tooltips.cpp). For now no box is drawn.
  void showBottomTooltip(std::string_view title, std::optional<std::string> second = std::nullopt,
                         quorant::Dyn third = quorant::Dyn(), quorant::Dyn fourth = quorant::Dyn());

 private:
  [[maybe_unused]] Game& game_;
};

}  // namespace varnel
