// The glass backdrop: glass, plain or stained, darkened like every backdrop: a 0.6 grey, or 0.6 of
// its stain's colour. Its transparency is the picture's own.
#pragma once

#include "renderers/blocks/Q_Glass.hpp"

namespace varnel {

class Q_Backdrop_Glass : public Q_Glass {
 public:
  Q_Backdrop_Glass();
  static const quorant::ClassInfo* classInfo();

  // One quad over the cell, its colour set again on every call.
  void update() override;
};

}  // namespace varnel
