// Carpet: the wool's tinted quad as a thin strip, one eighth of a cell high, along the bottom of
// a placed carpet's cell, centred in the cell for the item.
#pragma once

#include "renderers/blocks/Q_Wool.hpp"

namespace varnel {

class Q_Carpet : public Q_Wool {
 public:
  Q_Carpet();
  static const quorant::ClassInfo* classInfo();

  // The item's strip is centred.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  bool isItem = false;

 protected:
  // The strip samples the clip's rows from 0.875 of a pixel down, two pixels of a 16-pixel
  // picture: the carpet's art keeps its weave in its top rows.
  Placement placement() const override;
};

}  // namespace varnel
