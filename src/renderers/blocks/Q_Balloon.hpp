// The balloon item: the wool's tinted quad on the balloon picture; the ghast balloon has a
// picture of its own, never tinted.
#pragma once

#include "renderers/blocks/Q_Wool.hpp"

namespace varnel {

class Q_Balloon : public Q_Wool {
 public:
  Q_Balloon();
  static const quorant::ClassInfo* classInfo();

  // Starts untinted every time: the extras' colour, or the ghast picture.
  Q_Base& fromItem(const quorant::Dyn& item) override;
};

}  // namespace varnel
