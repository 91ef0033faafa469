#include "renderers/blocks/Q_Fire.hpp"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "blockdata/BlockTraits.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockState.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Fire, "renderers.blocks.Q_Fire");

namespace q_fire_detail {

constexpr int32_t FRAMES = 4;

// A frame pick: 0 to 3 with equal chance, the frame "fire[pick + 1]".
int32_t framePick() { return static_cast<int32_t>(std::floor(quorant::Random::uniform() * FRAMES)); }

// The clips of the four frames of the texture `name`. Every fire cell asks for its flames every
// frame, so the clips of the last texture asked for are kept, until the atlas changes.
const std::array<quorant::Rectangle, FRAMES>& frameClips(std::string_view name) {
  struct Frames {
    bool filled = false;
    uint64_t generation = 0;
    std::string name;
    std::array<quorant::Rectangle, FRAMES> clips;
  };
  static Frames kept;
  if (!kept.filled || kept.generation != Textures::clipsGeneration || kept.name != name) {
    for (int32_t i = 0; i < FRAMES; ++i)
      kept.clips[static_cast<size_t>(i)] = Textures::getTexture(name, quorant::cat(i + 1));
    kept.filled = true;
    kept.generation = Textures::clipsGeneration;
    kept.name.assign(name);
  }
  return kept.clips;
}

// The six corners of the top (0), left (1) and right (2) flames of the cell at (x, y), in the
// pool's corner order: the top one upside down in the top 0.4, the left and right ones a quarter
// turn with their base on that side, leaning 0.3 above the cell. Paired with the default uvs.
// One list serves every call (the pool copies it): no allocation per flame.
const std::vector<double>& flameCorners(size_t flame, double x, double y) {
  static std::vector<double> corners(quorant::QuadPoolEntity::VERTEX_VALUES);
  double* c = corners.data();
  const auto corner = [&c](size_t k, double cx, double cy) {
    c[3 * k] = cx;
    c[3 * k + 1] = cy;
    c[3 * k + 2] = 0;
  };
  if (flame == 0) {
    corner(0, x + 1, y + 0.4);
    corner(1, x + 1, y);
    corner(2, x, y + 0.4);
    corner(3, x, y + 0.4);
    corner(4, x + 1, y);
    corner(5, x, y);
  } else if (flame == 1) {
    corner(0, x + 0.6, y - 0.3);
    corner(1, x, y);
    corner(2, x + 0.6, y + 0.7);
    corner(3, x + 0.6, y + 0.7);
    corner(4, x, y);
    corner(5, x, y + 1);
  } else {
    corner(0, x + 0.4, y + 0.7);
    corner(1, x + 1, y + 1);
    corner(2, x + 0.4, y - 0.3);
    corner(3, x + 0.4, y - 0.3);
    corner(4, x + 1, y + 1);
    corner(5, x + 1, y);
  }
  return corners;
}

}  // namespace q_fire_detail

Q_Fire::Q_Fire() : Q_Base(classInfo()) {}

const quorant::QuadPoolEntity::AttribValues& Q_Fire::alphaReduction() {
  static const quorant::QuadPoolEntity::AttribValues halfOpaque = colorValues(1, 1, 1, 0.5);
  return halfOpaque;
}

void Q_Fire::update() {
  if (!entity) return;
  // Outside a world (an icon in a menu) the tick reads 0.
  const int32_t tick = access ? access->get_tick() : 0;
  if (quadPositions.empty()) {
    reserveQuads(4);
    randomTexture = q_fire_detail::framePick();
  } else if (tick % 2 == 0) {
    randomTexture = q_fire_detail::framePick();
  }
  // Every flame picks its picture whether it is lit or not, in this order.
  const int32_t frames[4] = {randomTexture, q_fire_detail::framePick(), q_fire_detail::framePick(),
                             q_fire_detail::framePick()};
  const bool lit[4] = {litTop, litLeft, litRight, litBottom};
  const std::array<quorant::Rectangle, q_fire_detail::FRAMES>* clips = nullptr;
  for (size_t i = 0; i < 4; ++i) {
    if (!lit[i]) {
      // Most flames of a fire stay unlit frame after frame.
      keepEmpty(i);
      continue;
    }
    if (!clips) clips = &q_fire_detail::frameClips(textureName());
    // A pick from a source outside [0, 1) names a frame the atlas lacks: looked up as named.
    const quorant::Rectangle& clip = frames[i] >= 0 && frames[i] < q_fire_detail::FRAMES
                                         ? (*clips)[static_cast<size_t>(frames[i])]
                                         : Textures::getTexture(textureName(), quorant::cat(frames[i] + 1));
    const quorant::Point clipAt(clip.x, clip.y);
    const quorant::Point clipSize(clip.get_width(), clip.get_height());
    if (i < 3)
      entity->updateQuad(quadPositions[i], destination, clipAt, clipSize, std::nullopt,
                         &q_fire_detail::flameCorners(i, destination.x, destination.y), nullptr, &alphaReduction());
    else
      entity->updateQuad(quadPositions[i], destination, clipAt, clipSize, quorant::Point(1, 1), nullptr, nullptr,
                         &alphaReduction());
  }
}

Q_Base& Q_Fire::fromBlock(const BlockState& blockState) {
  setTexture(blockState.type.value_or(""), false);
  hasFrameEvent = true;
  const int32_t x = blockState.x.value_or(0);
  const int32_t y = blockState.y.value_or(0);
  auto feeds = [this](int32_t cx, int32_t cy) { return access && BlockTraits::feedsFire(access->getFG(cx, cy)); };
  litBottom = feeds(x, y - 1);
  litLeft = feeds(x - 1, y);
  litRight = feeds(x + 1, y);
  litTop = feeds(x, y + 1);
  return *this;
}

Q_Base& Q_Fire::fromItem(const quorant::Dyn& item) {
  Q_Base::fromItem(item);
  hasFrameEvent = false;
  setLit(true, false, false, false);
  return *this;
}

void Q_Fire::setLit(bool bottom, bool left, bool right, bool top) {
  litBottom = bottom;
  litLeft = left;
  litRight = right;
  litTop = top;
}

}  // namespace varnel
