// Loading a scene from the world's save object, for travel between the scenes and the respawn
// (World_save.cpp writes it and describes its format).
//
// For now only the block grid is read back: loadScene drops the chunks and the grid and reads
// that scene's grid back. The other fields (the per-position maps, the entities, the player's
// state) are neither read nor reset. World loading builds the rest.
#include "quorant/Text.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

void World::loadScene(std::optional<int32_t> sceneNumber) {
  Dyn saved = getSaveData("sceneNum");
  sceneNum = sceneNumber.value_or(saved.isNumber() ? saved.asInt() : 1);
  resetWorldChunks();
  scene.clear();
  Dyn columns = getSaveData(quorant::cat("scene", sceneNum));
  for (int32_t x = 0; x < static_cast<int32_t>(columns.size()); ++x) {
    Dyn column = columns.get(x);
    std::vector<BlockIds::Index>& cells = scene.columnForWriting(x);
    cells.assign(column.size(), BlockIds::AIR);
    for (size_t y = 0; y < cells.size(); ++y) {
      Dyn id = column.get(static_cast<int32_t>(y));
      if (id.isString()) cells[y] = BlockIds::intern(id.asString()).value_or(BlockIds::AIR);
    }
  }
}

}  // namespace varnel
