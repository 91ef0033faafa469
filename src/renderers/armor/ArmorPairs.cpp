/*
 * Works out a position and size for each half of a pair and writes the halves to two consecutive
 * quads of the renderer. The collapsed form takes the same positions with zero size, so both
 * writers address the same slots.
 */
#include "renderers/armor/ArmorPairs.hpp"

#include "items/ItemView.hpp"
#include "renderers/Q_Base.hpp"

namespace varnel::armor_pairs {

namespace armor_pairs_detail {

struct Spot {
  quorant::Vector3 position;
  quorant::Point size;
};

// Where quad i (0 as it is, 1 mirrored) of a pair stands.
Spot spotOf(const Q_Base& r, Placement placement, int i) {
  const quorant::Vector3& d = r.destination;
  if (placement == Placement::CELL) return {d, quorant::Point(1, 1)};
  // With the destination at x 2 the boots get x 1.625 and 2.625. Their z is 0, while CELL keeps
  // the destination's z.
  return {quorant::Vector3(d.x + (i == 0 ? -0.375 : 0.625), d.y - 0.0625, 0), quorant::Point(0.75, 0.75)};
}

}  // namespace armor_pairs_detail

void writePair(Q_Base& renderer, size_t slot, const quorant::Rectangle& clip, Placement placement,
               const quorant::QuadPoolEntity::AttribValues* attribs) {
  for (int i = 0; i < 2; ++i) {
    const armor_pairs_detail::Spot s = armor_pairs_detail::spotOf(renderer, placement, i);
    renderer.writeAt(slot + static_cast<size_t>(i), s.position, clip, i == 1, s.size, nullptr, attribs);
  }
}

void writeCollapsedPair(Q_Base& renderer, size_t slot, const std::optional<quorant::Rectangle>& clip,
                        Placement placement) {
  for (int i = 0; i < 2; ++i) {
    const armor_pairs_detail::Spot s = armor_pairs_detail::spotOf(renderer, placement, i);
    // The mirrored quad takes the clip's right edge: x 32 and width 16 give 48.
    const double cx = clip ? (i == 1 ? clip->x + clip->get_width() : clip->x) : 0;
    const double cy = clip ? clip->y : 0;
    // Both slot and slot + 1 must be valid indexes into quadPositions.
    renderer.entity->updateQuad(renderer.quadPositions[slot + static_cast<size_t>(i)], s.position,
                                quorant::Point(cx, cy), quorant::Point(0, 0), quorant::Point(0, 0));
  }
}

void plainItemTexture(Q_Base& renderer, const quorant::Dyn& item) { renderer.setTexture(ItemView(item).type(), false); }

}  // namespace varnel::armor_pairs
