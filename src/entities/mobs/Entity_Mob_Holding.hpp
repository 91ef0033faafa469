// What the enderman and the zombie pigman share: the picture of the item in the mob's hand
// (entry 0 of the record's "handItems"), drawn by the ordinary item renderer into the mob pool
// through the pool's matrix state, in a block of quads laid out around it.
//
// A kind keeps `before` quads of its own ahead of the item's and `own` in all; the item's quads
// (its glint counted, when it has one) follow the first `before`. When the picture does not
// land there (another mob took those quads, or the item needs more), the mob gives up all its
// quads and takes a fresh run of the item's count plus `own`.
#pragma once

#include <cstdint>

#include "entities/Entity_Mob.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "renderers/Item.hpp"

namespace varnel {

class Entity_Mob_Holding : public Entity_Mob {
 public:
  explicit Entity_Mob_Holding(const quorant::ClassInfo* cls);

  // Frees the item picture's quads (the picture is kept for the next drawing) and the mob's own.
  void destroy() override;

  // The held item's picture: none until the hand first holds something, none again once empty.
  quorant::Ref<Item> item;
  // The picture's copy of the item last handed to it: the hand is looked at every frame, and
  // the picture is given the item again only when it differs (the empty item after `destroy`).
  quorant::Dyn wasHolding = quorant::Dyn::array();

  // The pool indices the item's quads take, its glint counted: the count and the last (-1 for
  // none).
  int32_t itemQuadCount() const;
  int32_t lastItemQuad() const;

 protected:
  // Repairs the record's hand, gives the picture the held item (or drops it) and lays the block
  // out again when the picture is not where it belongs.
  void refreshHeldItem(int32_t before, int32_t own);
  // Draws the picture through the scratch matrix, tinted and faded with the mob (without the
  // hurt tint's offset), searching for its quads from entry 0 + `searchAfter`.
  void drawHeldItem(int32_t searchAfter);
  // The slot of quadPositions holding pool index `index`, else `fallback`.
  std::size_t slotOf(int32_t index, std::size_t fallback) const;

 private:
  quorant::QuadPoolEntity::AttribValues multipliers_;
};

}  // namespace varnel
