// The wool backdrop: the wool's tinted quad darkened so the wall reads as further away, at 0.6 of
// the colour; a rainbow backdrop's wave at 0.4, darker than the others, its first frame the
// table's rainbow white at 0.6.
#pragma once

#include "renderers/blocks/Q_Wool.hpp"

namespace varnel {

class Q_Backdrop_Wool : public Q_Wool {
 public:
  Q_Backdrop_Wool();
  static const quorant::ClassInfo* classInfo();

 protected:
  std::optional<quorant::QuadPoolEntity::AttribValues> tint(bool adding) const override;
};

}  // namespace varnel
