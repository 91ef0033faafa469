// A spawn egg in the colours of its mob kind; kinds without their own picture show the plain egg.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_SpawnEgg : public Q_Base {
 public:
  Q_SpawnEgg();
  static const quorant::ClassInfo* classInfo();

  // "spawn_egg[kind]" when the atlas has the extras' kind, else the plain egg. Extras that are
  // not a record count as none.
  Q_Base& fromItem(const quorant::Dyn& item) override;
};

}  // namespace varnel
