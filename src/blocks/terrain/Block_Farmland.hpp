// Farmland: stays while water lies within three columns in its own row or the row below, and
// otherwise soon dries back into dirt.
#pragma once

#include "blocks/Block.hpp"

namespace varnel {

class Block_Farmland : public Block {
 public:
  Block_Farmland();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
};

}  // namespace varnel
