// The item picture of dyeable leather: the undyed leather, and over it the dye layer tinted in
// the item's colour (extras "type", a colour id). Draws the leather cap and tunic in two quads,
// and is the base of the leather trousers and boots, which draw theirs as pairs.
#pragma once

#include <optional>
#include <vector>

#include "quorant/Rectangle.hpp"
#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_ArmorLeather : public Q_Base {
 public:
  Q_ArmorLeather();
  static const quorant::ClassInfo* classInfo();

  // Two quads over the cell: the leather, then the dye layer (collapsed while no colour is set,
  // and always for a piece drawn in a cell, which has no dye layer).
  void update() override;
  // "base" and "color" of the item's texture; the colour of the extras' colour id (transparent
  // for an id the colour table lacks, or no id). Extras that are not a record count as none,
  // which leaves the colour as it was.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  std::optional<quorant::Rectangle> textureClipColor;  // the dye layer; none until fromItem
  std::vector<double> colorUV;                         // r, g, b, a for the six corners of a dye quad

 protected:
  explicit Q_ArmorLeather(const quorant::ClassInfo* cls);
  // Whether the dye layer shows: a colour and a clip for it.
  bool dyed() const { return !colorUV.empty() && textureClipColor.has_value(); }
};

}  // namespace varnel
