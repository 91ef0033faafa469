// A coral lantern: a torch-like lamp with a soft pink glow around it, two radial gradients (a wide
// one and a small bright core) in the world screen's gradient pool.
//
// Lifetime: the glow is reserved by the first update of a lantern in the world and freed only by
// an explicit destroy, never by the destructor: a scene change drops chunks without destroying
// their blocks and then empties the gradient pool, so a late removal would free glow quads that
// the next scene's lanterns own.
#pragma once

#include <cstdint>
#include <vector>

#include "quorant/Point.hpp"
#include "renderers/blocks/Q_Torch.hpp"

namespace varnel {

class Q_CoralLantern : public Q_Torch {
 public:
  Q_CoralLantern();
  static const quorant::ClassInfo* classInfo();

  // The glow, once (not for an item), then the lantern's own quad.
  void update() override;
  // The glow's quads first, then the lantern's own.
  void destroy() override;
  // Where the lantern stands in the world, then the torch's reading of its mount.
  Q_Base& fromBlock(const BlockState& blockState) override;
  // An item view: no glow.
  Q_Base& fromItem(const quorant::Dyn& item) override;

  std::vector<int32_t> gradientQuadPositions;  // the glow's two slots in the gradient pool
  quorant::Point worldLocation;                // the block's world cell
  bool isItem = false;

 private:
  quorant::Ref<quorant::QuadPoolEntity> gradientPool_;  // the pool the glow was reserved in
};

}  // namespace varnel
