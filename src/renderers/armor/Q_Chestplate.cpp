/*
 * Lists the chest kinds for Q_WornPiece, which draws each through its item renderer.
 */
#include "renderers/armor/Q_Chestplate.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Chestplate, "renderers.armor.Q_Chestplate");

Q_Chestplate::Q_Chestplate() : Q_WornPiece(classInfo()) {
  // Each kind its own matrix object.
  for (const char* key : {"LeatherShirt", "IronShirt", "DiamondShirt", "GoldShirt", "DragonShirt"}) {
    // Leather takes 2 quads, for base and dye. The shift puts the unit quad's centre (0.5, 0.5) at
    // (0, 0).
    frames.push_back({key, std::string_view(key) == "LeatherShirt" ? 2 : 1, true,
                      quorant::Matrix4().translate(-0.5, -0.5), ""});
  }
}

Q_Chestplate::Q_Chestplate(quorant::Ref<quorant::QuadPoolEntity> pool) : Q_Chestplate() {
  construct(std::move(pool), 0, 0);
}

}  // namespace varnel
