/*
 * Keeps a crop's snapshot and picture in step with world->wheat and mines the crop when its soil
 * or light fails. The steps are static and take a plain Block, so Block_CropStem can share them
 * without deriving from this class. Planting comes before showing, and the break test comes last
 * because it can take the object out of its cell.
 */
#include "blocks/plants/Block_Crop.hpp"

#include "world/BlockState.hpp"
#include "world/World.hpp"
#include "world/WorldQueries.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Block_Crop, "blocks.Block_Crop");

namespace crop_detail {
constexpr int32_t OVERWORLD = 1;
constexpr int32_t NIGHTFALL = 50;

BlockIds::Index farmland() {
  static const BlockIds::Index id = BlockIds::intern("farm").value_or(BlockIds::AIR);
  return id;
}
}  // namespace crop_detail

Block_Crop::Block_Crop() : Block(classInfo()) {}

void Block_Crop::init() {
  registerFrameEvents();
  lastWheat = get_blockState().wheat.isNumber() ? get_blockState().wheat.asInt() : 0;
}

void Block_Crop::frameEvent() {
  // Breaking replaces this object in its cell.
  quorant::Ref<Block> self(this);
  Block::frameEvent();
  plantIfFresh(*this);
  showStage(*this, lastWheat);
  breakWithoutSoilOrLight(*this);
}

void Block_Crop::plantIfFresh(Block& crop) {
  // Null alone means unplanted; a stage of 0 is left as it is. For a fresh crop init has set
  // lastWheat to 0, so showStage then finds 1 against 0 and redraws.
  if (!crop.get_blockState().wheat.isNull() || !crop.world) return;
  crop.editBlockState().wheat = quorant::Dyn(1);
  crop.world->wheat.set(crop.x, crop.y, quorant::Dyn(1));
}

void Block_Crop::showStage(Block& crop, int32_t& lastWheat) {
  if (!crop.renderer || !crop.world) return;
  const quorant::Dyn* stage = crop.world->wheat.find(crop.x, crop.y);
  if (stage && stage->isNumber() && stage->asFloat() == lastWheat) return;
  quorant::Dyn shown = stage ? *stage : quorant::Dyn();
  crop.editBlockState().wheat = shown;
  lastWheat = shown.isNumber() ? shown.asInt() : 0;
  crop.redrawFromSnapshot();
}

void Block_Crop::breakWithoutSoilOrLight(Block& crop) {
  if (!crop.world || !crop.access) return;
  World& w = *crop.world;
  // Wrong soil breaks the crop in every scene. Light counts only in the overworld, without rain
  // and with tim below 50.
  bool breaks = w.getFGIndex(crop.x, crop.y - 1) != crop_detail::farmland();
  // The cheap tests first: the light is looked for only by a dry overworld day.
  if (!breaks)
    breaks = w.sceneNum == crop_detail::OVERWORLD && w.tim < crop_detail::NIGHTFALL && w.raining == 0 && world_queries::ifDark(w, crop.x, crop.y);
  if (breaks) crop.access->mineBlock(crop.x, crop.y, true);
}

}  // namespace varnel
