#include "renderers/armor/WornArmor.hpp"

#include <optional>
#include <typeinfo>
#include <utility>

#include "items/ItemView.hpp"
#include "quorant/Point.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/armor/Q_Boots.hpp"
#include "renderers/armor/Q_Chestplate.hpp"
#include "renderers/armor/Q_Helmet.hpp"
#include "renderers/armor/Q_Leggings.hpp"

namespace varnel::worn_armor {

namespace worn_armor_detail {

// The "texBlend" multiplier, moved in and out of the pool's map rather than made anew each
// frame.
quorant::QuadPoolEntity::AttribValues::node_type& atlasBlendEntry() {
  static quorant::QuadPoolEntity::AttribValues::node_type node = [] {
    quorant::QuadPoolEntity::AttribValues made{{"texBlend", std::vector<double>(6, 0)}};
    return made.extract("texBlend");
  }();
  return node;
}

// The renderer as a piece or a pair (null when it is the other): the four kinds the mobs make
// are told by their exact type, which costs far less than a cast through the renderers'
// hierarchy; any other renderer takes the cast.
enum class Kind { PIECE, PAIR, OTHER };
Kind kindOf(const Q_Base& r) {
  const std::type_info& type = typeid(r);
  // The type's own record first: one program holds one record per type, so this mostly settles
  // it without comparing the types' names; the comparison below stays for any other case.
  if (&type == &typeid(Q_Leggings) || &type == &typeid(Q_Boots)) return Kind::PAIR;
  if (&type == &typeid(Q_Chestplate) || &type == &typeid(Q_Helmet)) return Kind::PIECE;
  if (type == typeid(Q_Leggings) || type == typeid(Q_Boots)) return Kind::PAIR;
  if (type == typeid(Q_Chestplate) || type == typeid(Q_Helmet)) return Kind::PIECE;
  return Kind::OTHER;
}
// The renderer as `To` when it is of the `own` kind; null when it is of the other.
template <class To>
To* asWorn(Q_Base& r, Kind own) {
  const Kind kind = kindOf(r);
  if (kind == own) return static_cast<To*>(&r);
  if (kind != Kind::OTHER) return nullptr;
  return dynamic_cast<To*>(&r);
}
Q_WornPiece* asPiece(Q_Base& r) { return asWorn<Q_WornPiece>(r, Kind::PIECE); }
const Q_WornPiece* asPiece(const Q_Base& r) { return asPiece(const_cast<Q_Base&>(r)); }
Q_WornPair* asPair(Q_Base& r) { return asWorn<Q_WornPair>(r, Kind::PAIR); }

}  // namespace worn_armor_detail

using worn_armor_detail::asPair;
using worn_armor_detail::asPiece;

std::vector<quorant::Ref<Q_Base>> makeRenderers(const quorant::Ref<quorant::QuadPoolEntity>& pool,
                                                WorldAccess* access) {
  std::vector<quorant::Ref<Q_Base>> made{quorant::makeRef<Q_Helmet>(pool), quorant::makeRef<Q_Chestplate>(pool),
                                         quorant::makeRef<Q_Leggings>(pool), quorant::makeRef<Q_Boots>(pool)};
  for (const quorant::Ref<Q_Base>& r : made) r->access = access;
  return made;
}

int32_t firstQuad(const Q_Base& r) { return r.quadPositions.empty() ? 0 : r.quadPositions.front(); }
int32_t quadCount(const Q_Base& r) { return static_cast<int32_t>(r.quadPositions.size()); }

bool holdsRunAt(const Q_Base& r, int32_t first) {
  for (std::size_t i = 0; i < r.quadPositions.size(); ++i)
    if (r.quadPositions[i] != first + static_cast<int32_t>(i)) return false;
  if (const Q_WornPiece* one = asPiece(r); one && one->itemRenderer)
    return one->itemRenderer->quadPositions == r.quadPositions;
  return true;
}

quorant::Dyn pieceAt(const quorant::Dyn& armor, std::size_t slot) {
  return armor.isArray() && slot < armor.size() ? armor.get(static_cast<int32_t>(slot)) : quorant::Dyn();
}

Pieces piecesOf(const quorant::Dyn& armor) {
  return {pieceAt(armor, HEAD), pieceAt(armor, CHEST), pieceAt(armor, LEGS), pieceAt(armor, FEET)};
}

void handOverInBlockOrder(std::span<const quorant::Ref<Q_Base>> renderers, const quorant::Dyn& armor, int32_t first) {
  for (std::size_t slot : BLOCK_ORDER) {
    const quorant::Dyn piece = pieceAt(armor, slot);
    if (piece.isArray() && slot < renderers.size()) handOver(*renderers[slot], piece, first);
  }
}

void handOver(Q_Base& r, const quorant::Dyn& piece, int32_t after) {
  if (Q_WornPiece* one = asPiece(r))
    one->setItem(piece, after, quorant::Matrix4::identity, true);
  else if (Q_WornPair* pair = asPair(r))
    pair->setItem(piece, after, quorant::Matrix4::identity, quorant::Matrix4::identity, true, true);
}

void removePiece(Q_Base& r) {
  if (Q_WornPiece* one = asPiece(r))
    one->remove();
  else if (Q_WornPair* pair = asPair(r))
    pair->remove();
}

bool refreshBlock(std::span<const quorant::Ref<Q_Base>> renderers, const quorant::Dyn& armor, int32_t first,
                  int32_t ownQuads, int32_t& count, std::span<quorant::Dyn, SLOTS>* lastTypes) {
  return refreshBlock(renderers, piecesOf(armor), first, ownQuads, count, lastTypes);
}

bool refreshBlock(std::span<const quorant::Ref<Q_Base>> renderers, const Pieces& pieces, int32_t first,
                  int32_t ownQuads, int32_t& count, std::span<quorant::Dyn, SLOTS>* lastTypes) {
  int32_t next = first;
  count = ownQuads;
  bool inPlace = true;
  for (std::size_t i = 0; i < SLOTS && i < renderers.size(); ++i) {
    const quorant::Dyn& piece = pieces[i];
    if (!piece.isArray()) {
      if (lastTypes && !(*lastTypes)[i].isNull()) {
        (*lastTypes)[i] = quorant::Dyn();
        inPlace = false;
      }
      continue;
    }
    Q_Base& r = *renderers[i];
    const quorant::Dyn type = lastTypes ? ItemView(piece).typeValue() : quorant::Dyn();
    if (!lastTypes || !(*lastTypes)[i].deepEquals(type)) {
      if (lastTypes) (*lastTypes)[i] = type;
      handOver(r, piece, next);
      // A renderer holding no quads never counts as following on.
      if (firstQuad(r) != next + 1)
        inPlace = false;
      else
        next += quadCount(r);
    }
    count += quadCount(r);
  }
  return inPlace;
}

void layOutBlock(quorant::QuadPoolEntity& pool, std::span<const quorant::Ref<Q_Base>> renderers,
                 const quorant::Dyn& armor, int32_t count, std::vector<int32_t>& quadPositions) {
  const int32_t first = pool.nearestConsecutiveEmpty(count, 0);
  const auto markUsed = [&](int32_t index) {
    pool.updateQuad(index, std::nullopt, std::nullopt, quorant::Point(0, 0));
    quadPositions.push_back(index);
  };
  markUsed(first);
  handOverInBlockOrder(renderers, armor, first);
  markUsed(first + count - 1);
}

void renderPieces(std::span<const quorant::Ref<Q_Base>> renderers, std::span<ArmorOffset, ArmorOffset::PARTS> o,
                  const Pieces& pieces, int32_t after, double zoom, const quorant::Matrix4& figure,
                  const std::vector<double>& color, bool justHandedOver) {
  if (renderers.size() < SLOTS) return;
  for (std::size_t slot = 0; slot < SLOTS; ++slot)
    if (!renderers[slot]) return;
  Q_WornPair* legs = asPair(*renderers[LEGS]);
  Q_WornPair* feet = asPair(*renderers[FEET]);
  Q_WornPiece* chest = asPiece(*renderers[CHEST]);
  Q_WornPiece* head = asPiece(*renderers[HEAD]);
  if (!legs || !feet || !chest || !head) return;
  // A slot with nothing worn whose renderer shows nothing has nothing to place: handing it the
  // empty item again would only make a new empty item every frame.
  const auto bare = [&pieces](std::size_t slot, const Q_Base& r) {
    return r.quadPositions.empty() && ItemView::isEmptyItem(pieces[slot]);
  };
  // The pair's or piece's hand-over of this frame, or its placement alone (see above).
  const auto pair = [&](Q_WornPair& r, std::size_t slot, const ArmorOffset& first, const ArmorOffset& second) {
    r.parentColor = color;
    if (justHandedOver && r.showsHandedOver(pieces[slot]))
      r.place(first.matrix, second.matrix, first.hide, second.hide).update();
    else
      r.setItem(pieces[slot], after, first.matrix, second.matrix, first.hide, second.hide).update();
  };
  const auto piece = [&](Q_WornPiece& r, std::size_t slot, const ArmorOffset& at) {
    r.parentColor = color;
    if (justHandedOver && r.showsHandedOver(pieces[slot]))
      r.place(at.matrix, at.hide).update();
    else
      r.setItem(pieces[slot], after, at.matrix, at.hide).update();
  };
  if (!bare(LEGS, *legs)) {
    o[ArmorOffset::FIRST_LEG].buildPart(ArmorOffset::FIRST_LEG, zoom, figure);
    o[ArmorOffset::SECOND_LEG].buildPart(ArmorOffset::SECOND_LEG, zoom, figure);
    pair(*legs, LEGS, o[ArmorOffset::FIRST_LEG], o[ArmorOffset::SECOND_LEG]);
  }
  if (!bare(FEET, *feet)) {
    o[ArmorOffset::FIRST_BOOT].buildPart(ArmorOffset::FIRST_BOOT, zoom, figure);
    o[ArmorOffset::SECOND_BOOT].buildPart(ArmorOffset::SECOND_BOOT, zoom, figure);
    pair(*feet, FEET, o[ArmorOffset::FIRST_BOOT], o[ArmorOffset::SECOND_BOOT]);
  }
  if (!bare(CHEST, *chest)) {
    o[ArmorOffset::CHESTPLATE].buildPart(ArmorOffset::CHESTPLATE, zoom, figure);
    piece(*chest, CHEST, o[ArmorOffset::CHESTPLATE]);
  }
  if (!bare(HEAD, *head)) {
    o[ArmorOffset::HELMET].buildPart(ArmorOffset::HELMET, zoom, figure);
    piece(*head, HEAD, o[ArmorOffset::HELMET]);
  }
}

AtlasBlend::AtlasBlend(quorant::QuadPoolEntity& pool) : pool_(QuadPoolEntity_MatrixState::of(&pool)) {
  quorant::QuadPoolEntity::AttribValues::node_type& entry = worn_armor_detail::atlasBlendEntry();
  if (!pool_ || entry.empty()) return;
  auto placed = pool_->attributeMultipliers.insert(std::move(entry));
  if (placed.inserted) lent_ = placed.position;
}

AtlasBlend::~AtlasBlend() {
  if (!pool_) return;
  // Taken back where it stands: the pieces lend and take back only their own entries meanwhile.
  quorant::QuadPoolEntity::AttribValues::node_type taken =
      lent_ ? pool_->attributeMultipliers.extract(*lent_) : pool_->attributeMultipliers.extract("texBlend");
  if (!taken.empty()) worn_armor_detail::atlasBlendEntry() = std::move(taken);
}

}  // namespace varnel::worn_armor
