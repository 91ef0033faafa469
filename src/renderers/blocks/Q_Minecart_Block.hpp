// The carts that carry a block (TNT, a chest, a furnace): the block in the cell, the cart in
// front of it, an eighth of a block lower than the plain cart.
#pragma once

#include <optional>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Minecart_Block : public Q_Base {
 public:
  Q_Minecart_Block();
  static const quorant::ClassInfo* classInfo();

  // Two quads: the carried block, then the cart over it. Without a carried block's picture (a
  // cart kind placed in a cell, which only the item sets) the block quad shows nothing.
  void update() override;
  // The cart's picture ("textureID", not the item's own) and the carried block's
  // ("secondaryTextureID").
  Q_Base& fromItem(const quorant::Dyn& item) override;

  std::optional<quorant::Rectangle> textureClipBlock;
};

}  // namespace varnel
