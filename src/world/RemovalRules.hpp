// What the removal of a block takes with it, by the removed id: the signal entries and rail power
// it produced, the other cell of a two-cell block, and the contents of a container.
//
// The world screen's requestRemove runs at most one of these for the id it read when the removal began (the
// cell may already be empty). Each changes only the grid and the world maps it names; records
// that are missing or of the wrong shape are skipped, and nothing is reported.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnel {

class World;
class WorldAccess;

namespace removal {

// Signals and rail power (RemovalSignals.cpp).
// A removed rail resets the rails on either side that received their power through it.
void resetRailPower(World& world, int32_t x, int32_t y);
// Removed dust withdraws the entries it fed: the neighbours whose strength is one less.
void withdrawDust(World& world, int32_t x, int32_t y);
// A removed redstone torch withdraws the full-strength entries it wrote.
void withdrawTorch(World& world, int32_t x, int32_t y);
// A removed pressure plate withdraws every entry of its pattern, whatever its value.
void withdrawPlate(World& world, int32_t x, int32_t y);
// A removed button or lever withdraws the entries of its mount's pattern, whatever their value.
void withdrawSwitch(World& world, int32_t x, int32_t y);

// Two-cell blocks (RemovalRules.cpp). The partner cell is emptied directly, without a removal of
// its own.
void removePistonPartner(World& world, int32_t x, int32_t y, std::string_view id);
void removeBedPartner(World& world, int32_t x, int32_t y, std::string_view id);
void removeDoorPartner(World& world, int32_t x, int32_t y, bool upperHalf);

// Container contents (RemovalRules.cpp): spilled as dropped items (through the world view)
// outside creative mode; the record goes in every mode (a dispenser's list goes with the cell's
// other states).
void spillContents(WorldAccess& access, World& world, int32_t x, int32_t y, std::string_view id);

// Runs the rule of a removed id, if it has one; true when one ran.
bool dispatch(WorldAccess& access, World& world, int32_t x, int32_t y, std::string_view id);

}  // namespace removal
}  // namespace varnel
