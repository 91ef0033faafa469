#include "blocks/ExplosionRules.hpp"

#include <algorithm>
#include <array>
#include <string_view>

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "blocks/FireRules.hpp"
#include "world/WorldAccess.hpp"

namespace varnel::explosion_rules {

namespace explosion_detail {
constexpr std::array<std::string_view, 5> BLAST_PROOF{"b", "br", "ob", "portalstone", "pf"};
}  // namespace explosion_detail

void explode(WorldAccess& access, int32_t x, int32_t y, double power, bool setsFire) {
  using explosion_detail::BLAST_PROOF;
  if (!(power > 0)) return;
  const std::string id = access.getFG(x, y);
  if (id == "air" || BlockTraits::isTrue(id, BlockProp::LIQUID)) return;
  if (std::find(BLAST_PROOF.begin(), BLAST_PROOF.end(), id) != BLAST_PROOF.end()) return;
  access.setFG(x, y, "air");
  if (setsFire && fire_rules::canFireExistAt(access, x, y)) access.setFG(x, y, "fire");
}

}  // namespace varnel::explosion_rules
