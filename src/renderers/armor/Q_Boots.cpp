/*
 * Supplies the table of boot kinds and the pivot that Q_WornPair uses to find, place and draw worn
 * boots.
 */
#include "renderers/armor/Q_Boots.hpp"

#include "items/ExtrasCompare.hpp"
#include "items/ItemView.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Boots, "renderers.armor.Q_Boots");

Q_Boots::Q_Boots() : Q_WornPair(classInfo(), 0.6875, 0.75) {
  frames = {{"LeatherShoes", 4, "leather_boots"},
            {"IronShoes", 2, "iron_boots"},
            {"DiamondShoes", 2, "diamond_boots"},
            {"GoldShoes", 2, "gold_boots"},
            {"DragonShoes", 2, "dragon_scale_boots"}};
}

Q_Boots::Q_Boots(quorant::Ref<quorant::QuadPoolEntity> pool) : Q_Boots() { construct(std::move(pool), 0, 0); }

// setItem asks this only once the kinds match, so items differing outside their extras keep the
// current quads and itemData.
bool Q_Boots::sameContents(const quorant::Dyn& item) const {
  return deepCompare(ItemView(item).extras(), ItemView(itemData).extras());
}

}  // namespace varnel
