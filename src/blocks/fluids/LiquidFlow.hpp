// The flow that water, lava and acid share: each liquid cell steps on its own flow period (its
// own `thisTick`, restarted when a neighbouring cell is removed or broken), falls, spreads
// sideways with falling levels, and dries up when what fed it is gone. Nothing sweeps the world
// for liquids: every cell does its own work in its own frame event.
//
// The three differ in how far they reach, whether they fill one-cell gaps, what they may enter
// and whether what they enter drops; the rest is one step.
#pragma once

#include <cstdint>
#include <string_view>

namespace varnel {

class Block;

struct LiquidKind {
  std::string_view id;   // "wr", "la" or "ad"
  int32_t spreadsFrom;   // the lowest level that still spreads sideways
  bool fillsGaps;        // a source fills a one-cell gap between it and another source
  bool eatsAcidBurn;     // also enters the "acidBurn" blocks, down and sideways
  bool breaksWithDrops;  // what it enters sideways drops as if broken (else it is cleared)
};

class LiquidFlow {
 public:
  static const LiquidKind WATER;
  static const LiquidKind LAVA;
  static const LiquidKind ACID;

  // The set-up of a liquid cell: frame events, a pair when the cell has none, the phase restarted.
  static void init(Block& block, int32_t& thisTick);
  // A source pair for a cell whose pair is missing (or not two levels 0 to 10).
  static void ensurePair(Block& block);
  // One frame of the flow timer: true on the frame the flow step is due (every
  // int(fps x 12 / 25) frames, at least every frame).
  static bool due(int32_t& thisTick);
  // One flow step; false when the cell dried up (or no longer holds this block): the caller must
  // not touch it further.
  static bool step(Block& block, const LiquidKind& kind);
};

}  // namespace varnel
