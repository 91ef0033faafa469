// The frame block of the portal to the End, with its eye once one is set in (state value 2).
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_PortalFrame : public Q_Base {
 public:
  Q_PortalFrame();
  static const quorant::ClassInfo* classInfo();

  // "eye" for the state value 2, else the empty frame.
  Q_Base& fromBlock(const BlockState& blockState) override;
};

}  // namespace varnel
