// Redstone dust ("rsd"): the wire. It carries the strength of its own cell's entry to the cells
// beside it, one step weaker, climbing onto a block in its way and stepping down where the ground
// drops away by one, never back the way the signal came. Its state is its cell's entry alone.
#pragma once

#include "blocks/Block.hpp"
#include "blocks/redstone/SignalPass.hpp"

namespace varnel {

class Block_Redstone : public Block, public SignalStepper {
 public:
  Block_Redstone();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  // Breaks on any frame without support below; passes its signal on on even ticks.
  void frameEvent() override;
  // Passes the own signal on to both sides (one side when it travels one way), then redraws.
  void updateSignal() override;
  // The pass-on step into the cell (x + dx, y + dy), travelling in dir (+1 or -1): writes one
  // strength less than the own when the target accepts it and wakes the target's block.
  void changeRedstone(int32_t dx, int32_t dy, int32_t dir, SignalPass& pass);

  int32_t signalStep(int32_t at, SignalPass& pass) override;

 private:
  // An own entry that is missing or of another form becomes [0, 0].
  void ensureOwnEntry();
};

}  // namespace varnel
