#include "renderers/armor/WornArmor.hpp"

#include <optional>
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

}  // namespace worn_armor_detail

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
  if (const auto* one = dynamic_cast<const Q_WornPiece*>(&r); one && one->itemRenderer)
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
  if (auto* one = dynamic_cast<Q_WornPiece*>(&r))
    one->setItem(piece, after, quorant::Matrix4::identity, true);
  else if (auto* pair = dynamic_cast<Q_WornPair*>(&r))
    pair->setItem(piece, after, quorant::Matrix4::identity, quorant::Matrix4::identity, true, true);
}

void removePiece(Q_Base& r) {
  if (auto* one = dynamic_cast<Q_WornPiece*>(&r))
    one->remove();
  else if (auto* pair = dynamic_cast<Q_WornPair*>(&r))
    pair->remove();
}

bool refreshBlock(std::span<const quorant::Ref<Q_Base>> renderers, const quorant::Dyn& armor, int32_t first,
                  int32_t ownQuads, int32_t& count, std::span<quorant::Dyn, SLOTS>* lastTypes) {
  int32_t next = first;
  count = ownQuads;
  bool inPlace = true;
  for (std::size_t i = 0; i < SLOTS && i < renderers.size(); ++i) {
    const quorant::Dyn piece = pieceAt(armor, i);
    if (!piece.isArray()) {
      if (lastTypes && !(*lastTypes)[i].isNull()) {
        (*lastTypes)[i] = quorant::Dyn();
        inPlace = false;
      }
      continue;
    }
    Q_Base& r = *renderers[i];
    const quorant::Dyn type = ItemView(piece).typeValue();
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
                  const std::vector<double>& color) {
  if (renderers.size() < SLOTS) return;
  auto* legs = dynamic_cast<Q_WornPair*>(renderers[LEGS].get());
  auto* feet = dynamic_cast<Q_WornPair*>(renderers[FEET].get());
  auto* chest = dynamic_cast<Q_WornPiece*>(renderers[CHEST].get());
  auto* head = dynamic_cast<Q_WornPiece*>(renderers[HEAD].get());
  if (!legs || !feet || !chest || !head) return;
  // A slot with nothing worn whose renderer shows nothing has nothing to place: handing it the
  // empty item again would only make a new empty item every frame.
  const auto bare = [&pieces](std::size_t slot, const Q_Base& r) {
    return r.quadPositions.empty() && ItemView::isEmptyItem(pieces[slot]);
  };
  if (!bare(LEGS, *legs)) {
    o[ArmorOffset::FIRST_LEG].buildPart(ArmorOffset::FIRST_LEG, zoom, figure);
    o[ArmorOffset::SECOND_LEG].buildPart(ArmorOffset::SECOND_LEG, zoom, figure);
    legs->parentColor = color;
    legs->setItem(pieces[LEGS], after, o[ArmorOffset::FIRST_LEG].matrix, o[ArmorOffset::SECOND_LEG].matrix,
                  o[ArmorOffset::FIRST_LEG].hide, o[ArmorOffset::SECOND_LEG].hide)
        .update();
  }
  if (!bare(FEET, *feet)) {
    o[ArmorOffset::FIRST_BOOT].buildPart(ArmorOffset::FIRST_BOOT, zoom, figure);
    o[ArmorOffset::SECOND_BOOT].buildPart(ArmorOffset::SECOND_BOOT, zoom, figure);
    feet->parentColor = color;
    feet->setItem(pieces[FEET], after, o[ArmorOffset::FIRST_BOOT].matrix, o[ArmorOffset::SECOND_BOOT].matrix,
                  o[ArmorOffset::FIRST_BOOT].hide, o[ArmorOffset::SECOND_BOOT].hide)
        .update();
  }
  if (!bare(CHEST, *chest)) {
    o[ArmorOffset::CHESTPLATE].buildPart(ArmorOffset::CHESTPLATE, zoom, figure);
    chest->parentColor = color;
    chest->setItem(pieces[CHEST], after, o[ArmorOffset::CHESTPLATE].matrix, o[ArmorOffset::CHESTPLATE].hide).update();
  }
  if (!bare(HEAD, *head)) {
    o[ArmorOffset::HELMET].buildPart(ArmorOffset::HELMET, zoom, figure);
    head->parentColor = color;
    head->setItem(pieces[HEAD], after, o[ArmorOffset::HELMET].matrix, o[ArmorOffset::HELMET].hide).update();
  }
}

AtlasBlend::AtlasBlend(quorant::QuadPoolEntity& pool) : pool_(dynamic_cast<QuadPoolEntity_MatrixState*>(&pool)) {
  quorant::QuadPoolEntity::AttribValues::node_type& entry = worn_armor_detail::atlasBlendEntry();
  if (pool_ && !entry.empty()) pool_->attributeMultipliers.insert(std::move(entry));
}

AtlasBlend::~AtlasBlend() {
  if (!pool_) return;
  quorant::QuadPoolEntity::AttribValues::node_type taken = pool_->attributeMultipliers.extract("texBlend");
  if (!taken.empty()) worn_armor_detail::atlasBlendEntry() = std::move(taken);
}

}  // namespace varnel::worn_armor
