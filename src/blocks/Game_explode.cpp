// Explosions.
//
// For now the smallest blast: the block at the centre is removed (never a liquid nor bedrock,
// obsidian, portal stone or an end portal frame) and, with fire, the emptied cell catches fire
// when a neighbour can burn. The blast's range, its drops, the hurt player and mobs and the lit
// TNT around come with the explosions subsystem.
#include <algorithm>
#include <array>
#include <string_view>

#include "app/Game.hpp"
#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

namespace game_explode_detail {
constexpr std::array<std::string_view, 5> BLAST_PROOF{"b", "br", "ob", "portalstone", "pf"};
}  // namespace game_explode_detail

void Game::explode(int32_t x, int32_t y, double power, bool setsFire) {
  using game_explode_detail::BLAST_PROOF;
  if (!(power > 0)) return;
  const std::string id = access.getFG(x, y);
  if (id == "air" || BlockTraits::isTrue(id, BlockProp::LIQUID)) return;
  if (std::find(BLAST_PROOF.begin(), BLAST_PROOF.end(), id) != BLAST_PROOF.end()) return;
  access.setFG(x, y, "air");
  if (setsFire && canFireExistAt(x, y)) access.setFG(x, y, "fire");
}

}  // namespace varnel
