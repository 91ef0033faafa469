// A potion bottle with its liquid in the potion's colour; splash potions have their own bottle.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "quorant/Rectangle.hpp"
#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Potion : public Q_Base {
 public:
  Q_Potion();
  static const quorant::ClassInfo* classInfo();

  // Two quads: the liquid (collapsed while no colour is known), then the bottle over it.
  void update() override;
  // The bottle and liquid textures (the splash pair for the category "splash") and the liquid's
  // colour from the open world's potion table: transparent for "empty", for a kind the table
  // lacks and outside a world (the catalogue, menus). Extras that are not a record count as none.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  std::optional<quorant::Rectangle> textureClipContents;
  std::vector<double> colorUV;  // r, g, b, a for the six corners of the liquid's quad
  bool splash = false;
};

}  // namespace varnel
