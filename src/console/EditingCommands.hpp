// The commands that edit in bulk: clear (items out of the inventory), clone (a rectangle of
// blocks copied or moved) and fill (every cell of a rectangle set).
//
// A rectangle is refused before anything changes when (height + 1) x (width + 1), worked out in
// doubles, passes REGION_LIMIT: a command then visits at most 99 x 99 cells and a clone holds at
// most as many records.
#pragma once

#include <cstdint>

namespace varnel {

class CommandInput;

class EditingCommands {
 public:
  static constexpr double REGION_LIMIT = 10000;

  static void clear(CommandInput& in);
  static void clone(CommandInput& in);
  static void fill(CommandInput& in);
};

}  // namespace varnel
