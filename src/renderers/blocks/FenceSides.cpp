/*
 * Settles how a fence or gate meets its neighbours and draws its single quad, with a separate
 * memory for the joins, the texture and the written quad. Each memory is checked against its own
 * inputs, so a new neighbour does not cause another texture lookup. writeOnce relies on the
 * renderer already having its quad and destination.
 */
#include "renderers/blocks/FenceSides.hpp"

#include "blockdata/BlockData.hpp"
#include "blockdata/BlockTraits.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "renderers/Q_Base.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

namespace {

bool sameRect(const quorant::Rectangle& a, const quorant::Rectangle& b) {
  return a.x == b.x && a.y == b.y && a.get_width() == b.get_width() && a.get_height() == b.get_height();
}

}  // namespace

bool FenceSides::joinFor(Join& side, std::string_view type, std::string_view neighbour) {
  if (!side.known || side.neighbour != neighbour) {
    side.joins = BlockTraits::fenceJoins(type, neighbour);
    side.neighbour.assign(neighbour);
    side.known = true;
  }
  return side.joins;
}

void FenceSides::joinNeighbours(const Q_Base& renderer, std::string_view type, int32_t x, int32_t y) {
  if (!kindKnown_ || kind_ != type) {
    gateConnects = BlockData::get(type, BlockProp::BLOCK_ATTACH);
    kind_.assign(type);
    kindKnown_ = true;
    // joinFor compares only the neighbour, so a new kind must drop both sides here or they would
    // keep the old kind's answers.
    left_.known = right_.known = false;
  }
  attachLeft = joinFor(left_, type, renderer.openWorldCell(x - 1, y));
  attachRight = joinFor(right_, type, renderer.openWorldCell(x + 1, y));
}

void FenceSides::joinBoth(std::string_view type) {
  gateConnects = BlockData::get(type, BlockProp::BLOCK_ATTACH);
  // The row read here is the item's; the next block read starts again.
  kindKnown_ = false;
  attachLeft = attachRight = true;
}

void FenceSides::blockTexture(Q_Base& renderer, std::string_view type, std::optional<std::string_view> state) {
  Texture& t = texture_;
  // No state matches only no state; an empty string counts as a different one.
  const bool sameState = state ? t.state && *t.state == *state : !t.state;
  if (!t.known || t.generation != Textures::clipsGeneration || t.kind != type || !sameState) {
    renderer.setTexture(type, false, state);
    t.known = true;
    t.generation = Textures::clipsGeneration;
    t.kind.assign(type);
    t.state = state ? std::optional<std::string>(std::string(*state)) : std::nullopt;
    t.id = renderer.textureID;
    t.clip = renderer.textureClip;
    return;
  }
  renderer.textureID = t.id;
  renderer.textureClip = t.clip;
}

void FenceSides::writeOnce(Q_Base& renderer, bool fresh, Form form, const quorant::Rectangle& clip, double left,
                           double right) {
  Written& w = written_;
  const quorant::QuadPoolEntity* pool = renderer.entity.get();
  const int32_t slot = renderer.quadPositions[0];
  const quorant::Vector3& at = renderer.destination;
  // The pool is asked too, because a slot freed since the last write no longer counts as holding
  // this quad, even if all the remembered values match.
  if (!fresh && w.known && w.pool == pool && w.slot == slot && !pool->isFree(slot) && w.at.x == at.x &&
      w.at.y == at.y && w.at.z == at.z && w.form == form && sameRect(w.clip, clip) && w.left == left &&
      w.right == right)
    return;
  switch (form) {
    case Form::WHOLE:
      renderer.writeWhole(0, clip);
      break;
    case Form::MIRRORED:
      renderer.writeMirrored(0, clip);
      break;
    case Form::PART:
      // With left 0.25 and right 0.375 the part starts at 0.25 and is 0.375 wide, ending at 0.625.
      renderer.writePart(0, clip, left, 0, 1 - left - right, 1);
      break;
  }
  w = Written{true, pool, slot, at, form, clip, left, right};
}

}  // namespace varnel
