// The enchantment table with its book floating open over it.
#pragma once

#include "renderers/Q_Base.hpp"

namespace varnel {

class Q_EnchantmentTable : public Q_Base {
 public:
  Q_EnchantmentTable();
  static const quorant::ClassInfo* classInfo();

  // Two quads: the table, and the open book a full cell ten texels higher.
  void update() override;
};

}  // namespace varnel
