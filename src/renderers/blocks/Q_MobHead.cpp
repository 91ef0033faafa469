/*
 * Draws a head as one quad fitted to its picture's proportions or, for the dragon, as three quads
 * whose jaw corners are computed anew at each step. fromBlock and fromItem settle the variation,
 * the first update reserves the quads and writes them in full, and later updates of a placed head
 * only run frameEvent. A name that is not built in starts as the default head, and the answer to
 * requestPlayerHead later changes the variation and rewrites quad 0.
 */
#include "renderers/blocks/Q_MobHead.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "items/ItemView.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockState.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_MobHead, "renderers.blocks.Q_MobHead");

namespace q_mob_head_detail {
constexpr double MOB_HEAD_PI = 3.141592653589793;
constexpr const char* DRAGON = "enderdragon";
constexpr const char* DEFAULT_HEAD = "default";
}  // namespace q_mob_head_detail

Q_MobHead::Q_MobHead() : Q_Base(classInfo()) {}

bool Q_MobHead::isBuiltIn(std::string_view v) {
  return v == "creeper" || v == "default" || v == "enderdragon" || v == "skeleton" || v == "zombie";
}

void Q_MobHead::requestPlayerHead(const std::string& name) {
  if (!access) return;  // drawn outside a world (a menu): the default head
  // The callbacks hold a bare this, so they need a flag that dies with the renderer; a shared
  // pointer here would keep the flag alive and the test below could not fail.
  std::weak_ptr<bool> alive = alive_;
  auto show = [this, alive](std::string state) {
    return [this, alive, state] {
      if (alive.expired()) return;
      // Stored before drawing: while no quad is reserved loadFromTexture does nothing, and the
      // first update then draws this state.
      variation = state;
      loadFromTexture(state);
    };
  };
  access->requestMobHead(name, show(name), show(q_mob_head_detail::DEFAULT_HEAD),
                         show(q_mob_head_detail::DEFAULT_HEAD));
}

Q_Base& Q_MobHead::fromBlock(const BlockState& blockState) {
  setBlockTextureID(blockState.type.value_or("mh"), false);
  std::string name = q_mob_head_detail::DEFAULT_HEAD;
  if (!blockState.states1.isNull()) name = state_values::text(blockState.states1);
  variation = name;
  if (!isBuiltIn(variation)) {
    variation = q_mob_head_detail::DEFAULT_HEAD;
    if (!name.empty()) requestPlayerHead(name);
  }
  // State 2 mirrors the head to face right, which also moves the power test in frameEvent from x -
  // 1 to x + 1.
  flipped = state_values::numberValue(blockState.states2) == 2;
  isItem = false;
  worldLocation = quorant::Point(blockState.x.value_or(0), blockState.y.value_or(0));
  return *this;
}

Q_Base& Q_MobHead::fromItem(const quorant::Dyn& item) {
  setBlockTextureID(ItemView(item).type(), false);
  const std::string old = variation;
  std::string name = q_mob_head_detail::DEFAULT_HEAD;
  const quorant::Dyn extras = state_values::extrasRecord(item);
  if (!extras.isNull()) name = state_values::text(extras.get(ItemExtra::TYPE));
  variation = name;
  // update reserves quads only while there are none, so a change between a one-quad head and the
  // three-quad dragon has to drop the old ones first.
  if (variation != old) destroy();
  if (!isBuiltIn(variation)) {
    variation = q_mob_head_detail::DEFAULT_HEAD;
    if (!name.empty()) requestPlayerHead(name);
  }
  isItem = true;
  dragonMPosition = 0;
  flipped = false;
  return *this;
}

void Q_MobHead::update() {
  if (!entity) return;
  if (!quadPositions.empty()) {
    // A placed head already drawn only steps its jaw; an item goes on and is written in full each
    // time.
    if (!isItem) {
      frameEvent();
      return;
    }
  } else {
    reserveQuads(variation == q_mob_head_detail::DRAGON ? 3 : 1);
  }
  // The size test protects the indexes 1 and 2 used below; with fewer quads the variation is drawn
  // as a single picture.
  if (variation != q_mob_head_detail::DRAGON || quadPositions.size() < 3) {
    loadFromTexture(variation);
    return;
  }
  hasFrameEvent = true;
  jawMatrix.reset();
  const std::string_view id = textureName();
  pos = Textures::getTexture(id, "enderdragon_base");
  posJaw = Textures::getTexture(id, "enderdragon_jaw");
  posNose = Textures::getTexture(id, "enderdragon_nose");
  const double x = destination.x, y = destination.y;
  // The flipped offsets mirror the plain ones about the cell's middle: the base spans x - 0.125 to
  // x + 1.875 plain, x - 0.875 to x + 1.125 flipped.
  writeClip(quadPositions[0], quorant::Vector3(flipped ? x - 0.875 : x - 0.125, y, 0), pos, quorant::Point(2, 1));
  // Draws quad 1 from the posJaw set above, and for a placed head already moves the phase one
  // step.
  frameEvent();
  writeClip(quadPositions[2], quorant::Vector3(flipped ? x + 0.125 : x - 0.125, y, 0), posNose, quorant::Point(1, 1));
}

void Q_MobHead::writeClip(int32_t quad, const quorant::Vector3& at, const quorant::Rectangle& clip,
                          quorant::Point size) {
  const double w = clip.get_width();
  // Mirroring starts at the clip's right edge with a negative width: a clip at 32, 16 wide, is
  // read from 48 back to 32.
  entity->updateQuad(quad, at, quorant::Point(flipped ? clip.x + w : clip.x, clip.y),
                     quorant::Point(flipped ? -w : w, clip.get_height()), size);
}

void Q_MobHead::loadFromTexture(std::string_view state) {
  if (quadPositions.empty() || !entity) return;
  const quorant::Rectangle clip = Textures::getTexture(textureName(), state);
  // Keeps the picture's proportions: 20 x 10 gives a height of 0.7488 and a top at y + 0.2512. A
  // clip without width gets height 0 instead of a division by zero.
  const double h = clip.get_width() > 0 ? HEAD_WIDTH * clip.get_height() / clip.get_width() : 0;
  writeClip(quadPositions[0], quorant::Vector3(destination.x - HEAD_LEFT, destination.y + 1 - h, 0), clip,
            quorant::Point(HEAD_WIDTH, h));
}

void Q_MobHead::frameEvent() {
  using q_mob_head_detail::MOB_HEAD_PI;
  if (variation != q_mob_head_detail::DRAGON || quadPositions.size() < 3) return;
  if (worldLocation) {
    const double wx = worldLocation->x, wy = worldLocation->y;
    const int32_t s1 = access ? access->getSignal(wx, wy - 1) : 0;
    const int32_t s2 = access ? access->getSignal(flipped ? wx + 1 : wx - 1, wy) : 0;
    if (s1 >= 1 || s2 >= 1) {
      // The stronger signal sets the pace: strength 8 adds 1 a step, a full cycle in 50 steps.
      dragonMPosition += std::max(s1, s2) * 0.125;
    } else if (std::floor(dragonMPosition) != 0) {
      // Unpowered, the jaw runs on to the nearer end of its cycle.
      dragonMPosition += dragonMPosition < 25 ? -0.5 : 0.5;
    }
    // Unpowered from 30, the phase climbs to 50 and wraps to 0; from 20 it falls to 0.5, where its
    // floor is 0 and it rests.
    if (dragonMPosition >= 50) dragonMPosition = std::fmod(dragonMPosition, 50);
  }
  // The sine starts at its lowest point, so phase 0 gives angle 0, 12.5 gives pi/24 and 25 the
  // widest, pi/12 (15 degrees).
  const double a =
      MOB_HEAD_PI / 12 * (0.5 + 0.5 * std::sin(2 * MOB_HEAD_PI * dragonMPosition / 50 + 0.5 * 3 * MOB_HEAD_PI));
  const double x = destination.x, y = destination.y;
  jawMatrix.reset();
  if (!flipped) {
    // The jaw turns about its hinge at (0.75, 0.875) of the unit square; flipped, the hinge lies
    // at 0.25 and the angle changes sign.
    jawMatrix.translate(-0.75, -0.875).rotate(a, quorant::Vector3(0, 0, 1)).translate(0.75, 0.875).translate(x - 0.125, y);
  } else {
    jawMatrix.translate(-0.25, -0.875).rotate(-a, quorant::Vector3(0, 0, 1)).translate(0.25, 0.875).translate(x + 0.125, y);
  }
  quorant::Vector3 c[4] = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
  for (quorant::Vector3& v : c) jawMatrix.apply(v);
  // Two triangles sharing the edge from bottom-left to top-right; they carry position and size, so
  // updateQuad gets neither.
  const std::vector<double> vertices{c[0].x, c[0].y, 0, c[1].x, c[1].y, 0, c[2].x, c[2].y, 0,
                                     c[2].x, c[2].y, 0, c[1].x, c[1].y, 0, c[3].x, c[3].y, 0};
  const double w = posJaw.get_width();
  entity->updateQuad(quadPositions[1], std::nullopt, quorant::Point(flipped ? posJaw.x + w : posJaw.x, posJaw.y),
                     quorant::Point(flipped ? -w : w, posJaw.get_height()), std::nullopt, &vertices);
}

void Q_MobHead::updateMouth(double amount) {
  // An amount of 0.5 gives phase 25, wide open, and 1 closes the jaw again.
  dragonMPosition = amount * 50;
  frameEvent();
}

}  // namespace varnel
