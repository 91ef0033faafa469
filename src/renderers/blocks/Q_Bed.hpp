// Beds: each half a wooden frame under sheets tinted with the bed's colour; the item shows both
// halves side by side at half size.
#pragma once

#include <optional>
#include <vector>

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_Bed : public Q_Base {
 public:
  Q_Bed();
  static const quorant::ClassInfo* classInfo();

  // updateItem for the item, updateBlock for a placed half.
  void update() override;
  // The half's frame and sheets ("bed1" the left half, any other id the right one); the colour
  // of the position's state, when it names one.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // Both halves; the colour of the item's extras' "type", when it names one.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  // Two quads over the cell: the frame, then the sheets over it.
  void updateBlock();
  // Four half-size quads across the cell's middle: the left and right frames, then their sheets.
  void updateItem();

  // textureClip holds the frame of a placed half, the left frame of the item.
  std::optional<quorant::Rectangle> textureClipSheets;   // the half's sheets; the item's left ones
  std::optional<quorant::Rectangle> textureClip2;        // the item's right frame
  std::optional<quorant::Rectangle> textureClipSheets2;  // the item's right sheets
  std::vector<double> colorUV;                           // the sheets' "color" values, 24 numbers; empty: untinted
  bool isItem = false;

 private:
  void takeColor(const quorant::Dyn& value);
  // Reserves the form's n quads; a renderer that drew the other form gives its quads back first.
  bool reserveForm(int32_t n);
};

}  // namespace varnel
