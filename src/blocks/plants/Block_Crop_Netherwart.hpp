// Nether wart: a crop of soul sand that needs no light.
#pragma once

#include "blocks/plants/Block_Crop.hpp"

namespace varnel {

class Block_Crop_Netherwart : public Block_Crop {
 public:
  Block_Crop_Netherwart();
  static const quorant::ClassInfo* classInfo();

  void frameEvent() override;
};

}  // namespace varnel
