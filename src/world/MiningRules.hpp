// Who may mine what, the countdown of a mining time, and the general drop and tool wear of a
// break: the rules of mining that read only the world view.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace varnel {

class WorldAccess;

namespace mining_rules {

// Whether the player may mine the block at a cell: never air or a liquid, bedrock only in
// creative mode, and in adventure mode only what the held item's list lets it break.
bool canMineBlock(const WorldAccess& access, int32_t x, int32_t y);
// The mining time of a kind with what the player holds, in twenty-fifths of a second; none when
// mining it cannot start. A player in water (inWater) mines at half speed unless the cap has
// aqua affinity.
std::optional<double> miningTime(const WorldAccess& access, std::string_view blockId, bool inWater);
// The countdown for a mining time: int(fps x max(1, floor(t)) / 25) frames.
int32_t miningFrames(double time);
// The kind that breaking a block drops by the general rule ("" for nothing). A break by the
// player's hand (natural false) drops from a grouped kind only with a member of its group.
std::string generalDrop(const WorldAccess& access, std::string_view id, bool natural);
// Whether breaking a kind wears the held tool (player breaks only).
bool wearsToolOnBreaking(const WorldAccess& access, std::string_view id);
// The general drop and tool wear of a break at a cell, for the kinds without rules of their
// own: the wear first (hand breaks), then the drop at the centre of the cell.
void dropAndWear(WorldAccess& access, int32_t x, int32_t y, std::string_view id, bool natural);

}  // namespace mining_rules
}  // namespace varnel
