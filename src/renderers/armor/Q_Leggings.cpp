/*
 * Supplies the leggings kinds and pivot to Q_WornPair. The default sameContents stays in force, so
 * a difference anywhere in the item rebuilds the quads.
 */
#include "renderers/armor/Q_Leggings.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Leggings, "renderers.armor.Q_Leggings");

Q_Leggings::Q_Leggings() : Q_WornPair(classInfo(), 0.275, 0.45) {
  // A count of 4 also makes setItem load the "base" and "color" clips.
  frames = {{"LeatherPants", 4, "leather_pants"},
            {"IronPants", 2, "iron_leggings"},
            {"DiamondPants", 2, "diamond_leggings"},
            {"GoldPants", 2, "gold_leggings"},
            {"DragonPants", 2, "dragon_scale_leggings"}};
}

Q_Leggings::Q_Leggings(quorant::Ref<quorant::QuadPoolEntity> pool) : Q_Leggings() { construct(std::move(pool), 0, 0); }

}  // namespace varnel
