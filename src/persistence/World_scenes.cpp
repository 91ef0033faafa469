// Saving the current scene into the world's save object and loading a scene from it, for travel
// between the scenes and the respawn.
//
// For now only the block grid travels: savee writes the current scene's grid under "scene" + n
// (a list of columns, each a list of cell ids, null for air) and "sceneNum"; loadScene drops the
// chunks and the grid and reads that scene's grid back. The other fields (the per-position maps,
// the entities, the player's state) are neither written nor reset. World persistence builds the
// whole save object and its reading.
#include "quorant/Text.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;

void World::savee() {
  if (!worldData.isKeyed()) worldData = Dyn::record();
  Dyn columns = Dyn::array();
  for (size_t x = 0; x < scene.width(); ++x) {
    Dyn column = Dyn::array();
    for (BlockIds::Index cell : scene.column(static_cast<int32_t>(x)))
      column.push(cell == BlockIds::AIR ? Dyn() : Dyn(BlockIds::name(cell)));
    columns.push(column);
  }
  worldData.set(quorant::cat("scene", sceneNum), columns);
  worldData.set("sceneNum", Dyn(sceneNum));
}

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
