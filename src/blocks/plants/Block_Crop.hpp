// A planted crop (wheat, carrots, potatoes, beetroot). Its stage lives in the world's growth
// map, which the periodic step and bone meal raise; the object shows it and breaks the crop when
// its farmland is gone, or when it stands unlit in the overworld by a dry day.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"

namespace varnel {

class Block_Crop : public Block {
 public:
  Block_Crop();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;

  int32_t lastWheat = 0;  // the stage last shown

  // The steps every crop kind begins its frame with: a first stage for a fresh crop, then (for
  // crops drawn by stage alone) the picture kept in step with the world's stage.
  static void plantIfFresh(Block& crop);
  static void showStage(Block& crop, int32_t& lastWheat);
  // The crop breaks (with its harvest) unless it stands on its soil and has light enough.
  static void breakWithoutSoilOrLight(Block& crop);

 protected:
  explicit Block_Crop(const quorant::ClassInfo* cls) : Block(cls) {}
};

}  // namespace varnel
