/*
 * Keeps a mob's held item as a picture whose quads lie inside the mob's own run, so that it can be
 * layered between body parts. refreshHeldItem matches the picture to the record and, when its
 * quads start elsewhere, reserves a longer run for both. A subclass calls it before writing its
 * parts, then drawHeldItem once the item's matrix is ready. lastItemQuad and slotOf place the
 * parts that follow the item.
 */
#include "entities/mobs/Entity_Mob_Holding.hpp"

#include <algorithm>
#include <utility>

#include "contract/GameShared.hpp"
#include "items/ExtrasCompare.hpp"
#include "items/ItemView.hpp"
#include "renderers/Item.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "world/MobRecord.hpp"

namespace varnel {

Entity_Mob_Holding::Entity_Mob_Holding(const quorant::ClassInfo* cls)
    : Entity_Mob(cls),
      multipliers_{{"texBlend", blendItems}, {"color", std::vector<double>(4, 1)}} {}

// The reference to the item is kept, but emptying `wasHolding` makes the next refresh see a
// difference and set the item again.
void Entity_Mob_Holding::destroy() {
  if (item) item->destroy();
  wasHolding = ItemView::emptyItem();
  Entity_Mob::destroy();
}

int32_t Entity_Mob_Holding::itemQuadCount() const {
  if (!item) return 0;
  const int32_t own = item->renderer ? static_cast<int32_t>(item->renderer->quadPositions.size()) : 0;
  return own + (item->enchantmentGlintQuad != -1 ? 1 : 0);
}

int32_t Entity_Mob_Holding::lastItemQuad() const {
  if (!item) return -1;
  const int32_t own = item->renderer && !item->renderer->quadPositions.empty() ? item->renderer->quadPositions.back() : -1;
  // The glint is one of the item's quads: what follows the item follows it too.
  return std::max(own, item->enchantmentGlintQuad);
}

// The lower bound check keeps the subtraction from going negative before the unsigned cast. In a
// run starting at 40, index 47 gives slot 7, provided that slot really holds 47.
std::size_t Entity_Mob_Holding::slotOf(int32_t index, std::size_t fallback) const {
  if (quadPositions.empty() || index < quadPositions.front()) return fallback;
  const auto slot = static_cast<std::size_t>(index - quadPositions.front());
  return slot < quadPositions.size() && quadPositions[slot] == index ? slot : fallback;
}

void Entity_Mob_Holding::refreshHeldItem(int32_t before, int32_t own) {
  auto* pool = dynamic_cast<QuadPoolEntity_MatrixState*>(entity.get());
  MobRecord mob(record());
  if (!pool || !mob.exists()) return;
  quorant::Dyn hands = mob.get(MobRecord::HAND_ITEMS);
  if (!hands.isArray()) {
    hands = quorant::Dyn::array();
    mob.set(MobRecord::HAND_ITEMS, hands);
  }
  if (hands.size() == 0 || hands.get(MobRecord::MAIN_HAND).isNull()) hands.set(MobRecord::MAIN_HAND, ItemView::emptyItem());
  const quorant::Dyn held = hands.get(MobRecord::MAIN_HAND);
  // Dropping the reference matters, since a set `item` is what counts as holding. `wasHolding` may
  // stay stale: a null item takes the creating branch, which sets it anew.
  if (ItemView::isEmptyItem(held)) {
    if (item) {
      item->destroy();
      item = quorant::Ref<Item>();
    }
    return;
  }
  const int32_t start = (quadPositions.empty() ? 0 : quadPositions.front()) + before;
  pool->overrideEmptySearchIndex = start;
  // `wasHolding` is the picture's own copy: an item changed in place in the record still differs.
  if (!item) {
    item = quorant::makeRef<Item>(entity, 0, 0, game ? &game->access : nullptr, held);
    wasHolding = item->get_item();
  } else if (!deepCompare(held, wasHolding)) {
    item->set_item(held);
    wasHolding = item->get_item();
  }
  pool->overrideEmptySearchIndex = -1;
  const int32_t first =
      item->renderer && !item->renderer->quadPositions.empty() ? item->renderer->quadPositions.front() : 0;
  if (first == start) return;
  // Counted before destroy() tears the item down. With own 8 and an item of one quad plus glint,
  // 10 consecutive quads are sought; from base 40 the run becomes 40 to 49.
  const int32_t count = itemQuadCount() + own;
  destroy();
  const int32_t base = pool->nearestConsecutiveEmpty(count, 0);
  quadPositions.clear();
  for (int32_t i = 0; i < count; ++i) quadPositions.push_back(base + i);
}

void Entity_Mob_Holding::drawHeldItem(int32_t searchAfter) {
  auto* pool = dynamic_cast<QuadPoolEntity_MatrixState*>(entity.get());
  if (!item || !pool) return;
  pool->currentMatrix = entityMatrix;
  pool->overrideEmptySearchIndex = (quadPositions.empty() ? 0 : quadPositions.front()) + searchAfter;
  // The entry is dereferenced unchecked, so the constructor must create "color" and the second
  // swap below must bring this map back.
  std::vector<double>& color = multipliers_.find("color")->second;
  color = {colorTransform[0], colorTransform[1], colorTransform[2], colorTransform[3] * alpha};
  // Lent to the pool for the item's writes and taken back: no map is made per frame.
  std::swap(pool->attributeMultipliers, multipliers_);
  item->render();
  std::swap(pool->attributeMultipliers, multipliers_);
  pool->currentMatrix.reset();
  pool->overrideEmptySearchIndex = -1;
}

}  // namespace varnel
