// J: a block that opens its own page of the inventory screen when used.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_J : public Block {
 public:
  Block_J();
  static const quorant::ClassInfo* classInfo();

  void useEvent() override;

  static constexpr int32_t CLOSED = 1;
  static constexpr int32_t J_PAGE = 7;
};

}  // namespace varnel
