// A rail ("rail", and the base of the powered, activator and detector rails). It takes its shape,
// flat or sloping, from the rails around it when it is placed, lies down flat when the block a
// slope leans on goes, breaks when the block below goes, and passes its rail power (kept in its
// state, apart from the signal map) one step weaker to the rails it joins. A plain rail holds
// power for one frame only: it is a carrier, not a store.
//
// Any cell whose id begins with "rail" is a rail to the others. The pass-on runs on the redstone
// pass's explicit stack: a write wakes the next rail at once, so a long track is walked within one
// call without the depth growing with it.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"
#include "blocks/redstone/SignalPass.hpp"
#include "quorant/Dyn.hpp"

namespace varnel {

class Block_Rail : public Block, public SignalStepper {
 public:
  Block_Rail();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  // Passes this rail's power on to the rails it joins, down the whole track.
  void updateSignal() override;
  // Hands the rail state and the cell's signal entry to the renderer.
  void updateState() override;
  // The pass-on into (x + dx, y + dy), travelling dir (+1 or -1): one power less than the own,
  // when the target is a rail that takes it; the target's block is woken.
  void changeRedstone(int32_t dx, int32_t dy, int32_t dir, SignalPass& pass);

  int32_t signalStep(int32_t at, SignalPass& pass) override;

  // Whether a cell's id names a rail.
  static bool isRail(const World& world, int32_t x, int32_t y);

 protected:
  explicit Block_Rail(const quorant::ClassInfo* cls);
  // The own rail state, made ([shape, [0, 0]]) when the cell holds none.
  quorant::Dyn ownState(const quorant::Dyn& shapeIfMissing);
};

}  // namespace varnel
