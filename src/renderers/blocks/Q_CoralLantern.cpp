/*
 * Draws a lantern as a torch does, and adds a two-quad glow in a separate gradient pool. fromBlock
 * must run before the first update, since the glow is placed from worldLocation once and not moved
 * by later updates. gradientQuadPositions doubles as the record that the glow exists, and destroy
 * empties it, so a later update can reserve a new one.
 */
#include "renderers/blocks/Q_CoralLantern.hpp"

#include "quorant/Mathz.hpp"
#include "world/BlockState.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_CoralLantern, "renderers.blocks.Q_CoralLantern");

namespace q_coral_lantern_detail {
// Half the sides of the glow's squares, in blocks.
constexpr double GLOW_HALF_SIDE = 6.89;
constexpr double CORE_HALF_SIDE = 1.5;
}  // namespace q_coral_lantern_detail

Q_CoralLantern::Q_CoralLantern() : Q_Torch(classInfo()) {}

void Q_CoralLantern::update() {
  using namespace q_coral_lantern_detail;
  // Without access or a glow pool the list stays empty, so the next update tries again while the
  // lantern itself is still drawn.
  if (!isItem && gradientQuadPositions.empty()) {
    quorant::Ref<quorant::QuadPoolEntity> glows = access ? access->glowPool() : nullptr;
    if (glows) {
      // The pool is remembered because the slot numbers mean something only in the pool they came
      // from; destroy returns them there.
      gradientPool_ = glows;
      const int32_t first = gradientPool_->nearestConsecutiveEmpty(2, 0);
      gradientQuadPositions = {first, first + 1};
      // Pink at three tenths at the centre, fading to nothing at the rim.
      const quorant::QuadPoolEntity::AttribValues glow{
          {"colori", quorant::Mathz::repeatArray(std::vector<double>{1, 0.38, 1, 0.3}, 6, false)},
          {"coloro", quorant::Mathz::repeatArray(std::vector<double>{1, 0.38, 1, 0}, 6, false)}};
      // The gradient pool is in world blocks with y negated: both squares centred on the block.
      const double cx = worldLocation.x + 0.5;
      // A lantern at (10, 4) has its centre at (10.5, -4.5), so the wide square starts at (3.61,
      // -11.39) with sides of 13.78.
      const double cy = -worldLocation.y - 0.5;
      const double halves[2] = {GLOW_HALF_SIDE, CORE_HALF_SIDE};
      for (int i = 0; i < 2; ++i)
        gradientPool_->updateQuad(gradientQuadPositions[i], quorant::Vector3(cx - halves[i], cy - halves[i], 0),
                                  quorant::Point(0, 0), quorant::Point(1, 1),
                                  quorant::Point(2 * halves[i], 2 * halves[i]), nullptr, nullptr, &glow);
    }
  }
  Q_Torch::update();
}

void Q_CoralLantern::destroy() {
  while (!gradientQuadPositions.empty()) {
    const int32_t slot = gradientQuadPositions.back();
    gradientQuadPositions.pop_back();
    if (gradientPool_) gradientPool_->removeQuad(slot, true);
  }
  gradientPool_ = nullptr;
  Q_Base::destroy();
}

Q_Base& Q_CoralLantern::fromBlock(const BlockState& blockState) {
  worldLocation = quorant::Point(blockState.x.value_or(0), blockState.y.value_or(0));
  isItem = false;
  return Q_Torch::fromBlock(blockState);
}

Q_Base& Q_CoralLantern::fromItem(const quorant::Dyn& item) {
  isItem = true;
  return Q_Base::fromItem(item);
}

}  // namespace varnel
