// What the lever and the button share: the saved second state, the mount and its support check,
// and the pattern of cells of the mount.
#pragma once

#include <cstdint>

namespace varnel {

class Block;

namespace switch_rules {

// The position's second state read as a whole number, or `fallback` when there is none.
int32_t savedState(const Block& block, int32_t fallback);
void saveState(Block& block, int32_t value);
// Finds the support of the mount (a standing device writes its mount back as 1) and breaks the
// device when the support is walk-through: false then, and the device's object is replaced.
bool keepsSupport(Block& block);
// Writes or withdraws the whole pattern of the device's mount.
void power(Block& block, bool on);

}  // namespace switch_rules
}  // namespace varnel
