#include "renderers/armor/Q_WornPiece.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "blockdata/BlockData.hpp"
#include "blockdata/Colors.hpp"
#include "items/ExtrasCompare.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Mathz.hpp"
#include "quorant/MatrixProduct.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

namespace worn_pieces {

const std::array<double, 16>& ProductMemo::product(const std::array<double, 16>& a, const std::array<double, 16>& b) {
  if (made_ && std::memcmp(a.data(), a_.data(), sizeof a_) == 0 && std::memcmp(b.data(), b_.data(), sizeof b_) == 0)
    return product_;
  a_ = a;
  b_ = b;
  // Straight into the kept product, without the copies a Matrix4 would make of both factors.
  quorant::multiplyValues(a_, b_, product_);
  made_ = true;
  return product_;
}

void hold(quorant::Dyn& held, const quorant::Dyn& value) {
  if (!held.same(value)) held = value;
}

void collapse(Q_Base& piece) {
  for (int32_t index : piece.quadPositions)
    piece.entity->updateQuad(index, std::nullopt, std::nullopt, std::nullopt, quorant::Point(0, 0));
}

QuadPoolEntity_MatrixState& MatrixPoolOf::operator()(const Q_Base& piece) const {
  if (!pool_ || of_.get() != piece.entity.get()) {
    pool_ = dynamic_cast<QuadPoolEntity_MatrixState*>(piece.entity.get());
    if (!pool_) throw std::logic_error("A worn piece needs a matrix-state quad pool");
    of_ = piece.entity;
  }
  return *pool_;
}

// (r, g, b, a x (hidden ? 0 : 1)) of a colour, missing elements 0.
std::vector<double> withHide(const std::vector<double>& c, bool hidden) {
  auto at = [&c](size_t i) { return i < c.size() ? c[i] : 0.0; };
  return {at(0), at(1), at(2), at(3) * (hidden ? 0 : 1)};
}

// (r, g, b, a x (hidden ? 0 : 1)) of a colour (none: white), missing elements 0, into `out`.
void withHide(const std::optional<std::vector<double>>& c, bool hidden, double (&out)[4]) {
  auto at = [&c](size_t i) { return !c ? 1.0 : i < c->size() ? (*c)[i] : 0.0; };
  out[0] = at(0);
  out[1] = at(1);
  out[2] = at(2);
  out[3] = at(3) * (hidden ? 0 : 1);
}

// The same four written over `out` (which keeps its storage).
void writeWithHide(std::vector<double>& out, const std::optional<std::vector<double>>& c, bool hidden) {
  double channels[4];
  withHide(c, hidden, channels);
  out.assign(channels, channels + 4);
}

// Calls f with the kind an item names as text ("" for null), without copying a stored string.
template <class F>
auto withType(const quorant::Dyn& item, F&& f) {
  if (item.isNull()) return f(std::string_view());
  const quorant::Dyn type = item.get(ItemView::TYPE);
  if (type.isString()) return f(std::string_view(type.asString()));
  const std::string text = ItemView::text(type);
  return f(std::string_view(text));
}

template <class R>
auto frameOfItem(const R& renderer, const quorant::Dyn& item) {
  return withType(item, [&renderer](std::string_view type) { return renderer.frameOf(type); });
}

// The record of the kind an item value names (null for a value that is no list, or a kind
// without one), and whether that is the kind `shown` (the shown item's record, or null), which
// is asked first: an item of the kind shown costs one comparison of names. `shown` is the first
// record of its name, as `frameOf` finds it.
template <class Frame, class R>
const Frame* frameOfHanded(const R& renderer, const quorant::Dyn& item, const Frame* shown, bool& ofShownKind) {
  ofShownKind = false;
  if (!item.isArray()) return nullptr;
  return withType(item, [&](std::string_view type) -> const Frame* {
    if (shown && shown->key == type) {
      ofShownKind = true;
      return shown;
    }
    return renderer.frameOf(type);
  });
}

// The record of `item`, looked up again only when `item` is another value than `of`.
template <class Frame, class R>
const Frame* cachedFrame(const R& renderer, const quorant::Dyn& item, quorant::Dyn& of, const Frame*& frame) {
  if (!item.same(of)) {
    frame = frameOfItem(renderer, item);
    of = item;
  }
  return frame;
}

}  // namespace worn_pieces

// [SECTION] pieces drawn through the item's renderer

Q_WornPiece::Q_WornPiece(const quorant::ClassInfo* cls) : Q_Base(cls), itemData(ItemView::emptyItem()) {}

const Q_WornPiece::Frame* Q_WornPiece::frameOf(std::string_view type) const {
  for (const Frame& f : frames)
    if (f.key == type) return &f;
  return nullptr;
}

QuadPoolEntity_MatrixState& Q_WornPiece::matrixPool() const { return matrixPool_(*this); }

bool Q_WornPiece::sameContents(const quorant::Dyn& item) const { return deepCompare(item, itemData); }

const Q_WornPiece::Frame* Q_WornPiece::shownFrame() const {
  return worn_pieces::cachedFrame(*this, itemData, shownOf_, shown_);
}

std::vector<double> Q_WornPiece::shownColor(bool hidden) const {
  return worn_pieces::withHide(parentColor ? *parentColor : std::vector<double>{1, 1, 1, 1}, hidden);
}

Q_WornPiece& Q_WornPiece::setItem(const quorant::Dyn& item, int32_t after, const quorant::Matrix4& m, bool hidden) {
  bool ofShownKind = false;
  const Frame* frame = worn_pieces::frameOfHanded(*this, item, shownFrame(), ofShownKind);
  if (!frame) {
    destroy();
    itemRenderer = nullptr;
    itemData = ItemView::emptyItem();
    handedOver_ = handedOverShown_ = quorant::Dyn();
    return *this;
  }
  matrix = &m;
  hide = hidden;
  if (ofShownKind && sameContents(item)) {
    worn_pieces::hold(handedOver_, item);
    worn_pieces::hold(handedOverShown_, itemData);
    return *this;
  }
  // A rebuilt item is compared again on its next hand-over: its clone need not compare equal.
  handedOver_ = handedOverShown_ = quorant::Dyn();
  destroy();
  itemData = quorant::Helpers::clone(item);
  QuadPoolEntity_MatrixState& pool = matrixPool();
  pool.overrideEmptySearchIndex = after + 1;
  itemRenderer = nullptr;
  if (frame->useItem) {
    itemRenderer = Q_Base::create(BlockData::getItemRenderer(frame->key));
    itemRenderer->construct(entity, 0, 0);
    itemRenderer->access = access;
    itemRenderer->fromItem(itemData);
  }
  const int32_t first = pool.nearestConsecutiveEmpty(frame->baseQuads);
  for (int32_t i = 0; i < frame->baseQuads; ++i) quadPositions.push_back(first + i);
  update();
  worn_pieces::collapse(*this);
  pool.overrideEmptySearchIndex = -1;
  return *this;
}

bool Q_WornPiece::showsHandedOver(const quorant::Dyn& item) const {
  return item.isArray() && item.same(handedOver_) && itemData.same(handedOverShown_);
}

Q_WornPiece& Q_WornPiece::place(const quorant::Matrix4& m, bool hidden) {
  matrix = &m;
  hide = hidden;
  return *this;
}

void Q_WornPiece::update() {
  const Frame* frame = shownFrame();
  if (!frame) return;
  QuadPoolEntity_MatrixState& pool = matrixPool();
  pool.currentMatrix.values =
      withOwner_.product(withFrame_.product(pool.currentMatrix.values, frame->matrix.values), matrix->values);
  quorant::QuadPoolEntity::AttribValues& multipliers = pool.attributeMultipliers;
  // Where the lent entry stands while the piece writes; the end when none was lent.
  auto lent = multipliers.end();
  if (parentColor) {
    // The piece's colour is the pool's "color" multiplier while it writes (over one already
    // set); the entry is lent and taken back rather than made each time. One insertion finds
    // an entry already set (the kept entry then comes back) or lends the kept one.
    if (colorEntry_.empty()) {
      quorant::QuadPoolEntity::AttribValues made{{"color", {}}};
      colorEntry_ = made.extract("color");
    }
    auto placed = multipliers.insert(std::move(colorEntry_));
    if (placed.inserted)
      lent = placed.position;
    else
      colorEntry_ = std::move(placed.node);
    worn_pieces::writeWithHide(placed.position->second, parentColor, hide);
  }
  if (itemRenderer) {
    beforeItemUpdate();
    itemRenderer->update();
    afterItemUpdate();
  } else {
    drawOwn(*frame);
  }
  if (parentColor) {
    // The lent entry is taken back where it stands: no renderer adds or takes a multiplier while
    // it writes. An entry that was set already is taken as well (found by a view of the name, so
    // no key is made).
    if (lent == multipliers.end()) lent = multipliers.find(std::string_view("color"));
    if (lent != multipliers.end()) colorEntry_ = multipliers.extract(lent);
  }
  pool.currentMatrix.reset();
}

void Q_WornPiece::destroy() {
  if (itemRenderer) itemRenderer->destroy();
  Q_Base::destroy();
}

void Q_WornPiece::remove() {
  destroy();
  itemData = ItemView::emptyItem();
  itemRenderer = nullptr;
  handedOver_ = handedOverShown_ = quorant::Dyn();
}

// [SECTION] pieces drawn per leg or foot

Q_WornPair::Q_WornPair(const quorant::ClassInfo* cls, double pivotX, double pivotY)
    : Q_Base(cls), itemData(ItemView::emptyItem()), toPivot_(quorant::Matrix4().translate(-pivotX, -pivotY)) {}

const Q_WornPair::Frame* Q_WornPair::frameOf(std::string_view type) const {
  for (const Frame& f : frames)
    if (f.key == type) return &f;
  return nullptr;
}

bool Q_WornPair::sameContents(const quorant::Dyn& item) const { return deepCompare(item, itemData); }

const Q_WornPair::Frame* Q_WornPair::shownFrame() const {
  return worn_pieces::cachedFrame(*this, itemData, shownOf_, shown_);
}

Q_WornPair& Q_WornPair::setItem(const quorant::Dyn& item, int32_t after, const quorant::Matrix4& m1,
                                const quorant::Matrix4& m2, bool hidden1, bool hidden2) {
  bool ofShownKind = false;
  const Frame* frame = worn_pieces::frameOfHanded(*this, item, shownFrame(), ofShownKind);
  if (!frame) {
    destroy();
    itemData = ItemView::emptyItem();
    handedOver_ = handedOverShown_ = quorant::Dyn();
    return *this;
  }
  matrix1 = &m1;
  matrix2 = &m2;
  hide1 = hidden1;
  hide2 = hidden2;
  if (ofShownKind && sameContents(item)) {
    worn_pieces::hold(handedOver_, item);
    worn_pieces::hold(handedOverShown_, itemData);
    return *this;
  }
  handedOver_ = handedOverShown_ = quorant::Dyn();
  destroy();
  itemData = quorant::Helpers::clone(item);
  const int32_t first = entity->nearestConsecutiveEmpty(frame->baseQuads, after + 1);
  for (int32_t i = 0; i < frame->baseQuads; ++i) quadPositions.push_back(first + i);
  // Leather has a dyed layer; extras that are not a record leave its colour as it was.
  if (frame->baseQuads == 4) {
    textureClip = Textures::getTexture(frame->texture, "base");
    textureColorClip = Textures::getTexture(frame->texture, "color");
    const quorant::Dyn extras = state_values::extrasRecord(itemData);
    if (!extras.isNull()) {
      const quorant::Dyn id = extras.get(ItemExtra::TYPE);
      const quorant::Dyn colour = id.isNull() ? quorant::Dyn() : Colors::colors.get(state_values::text(id));
      colorUV =
          quorant::Mathz::repeatArray(colour.isKeyed() ? std::vector<double>{colour.get(Colors::KEY_R).asFloat(),
                                                                             colour.get(Colors::KEY_G).asFloat(),
                                                                             colour.get(Colors::KEY_B).asFloat(), 1}
                                                       : std::vector<double>{0, 0, 0, 0},
                                      6, false);
    }
  } else {
    textureClip = Textures::getTexture(frame->texture);
    textureColorClip.reset();
  }
  update();
  worn_pieces::collapse(*this);
  return *this;
}

bool Q_WornPair::showsHandedOver(const quorant::Dyn& item) const {
  return item.isArray() && item.same(handedOver_) && itemData.same(handedOverShown_);
}

Q_WornPair& Q_WornPair::place(const quorant::Matrix4& m1, const quorant::Matrix4& m2, bool hidden1, bool hidden2) {
  matrix1 = &m1;
  matrix2 = &m2;
  hide1 = hidden1;
  hide2 = hidden2;
  return *this;
}

size_t Q_WornPair::drawPart(size_t part, size_t k, const quorant::Matrix4& m, bool hidden) {
  QuadPoolEntity_MatrixState& pool = matrixPool_(*this);
  pool.currentMatrix.values = partMatrices_[part].product(toPivot_.values, m.values);
  // The four channels once, then the six corners' colours written over the reused entry.
  if (partColor_.empty()) partColor_.emplace("color", std::vector<double>(24));
  std::vector<double>& corners = partColor_.begin()->second;
  double p[4];
  worn_pieces::withHide(parentColor, hidden, p);
  const auto repeat6 = [&corners](const double(&c)[4]) {
    corners.resize(24);
    for (size_t v = 0; v < 24; v += 4) std::copy_n(c, 4, corners.begin() + static_cast<std::ptrdiff_t>(v));
  };
  repeat6(p);
  const quorant::Rectangle& base = *textureClip;
  pool.updateQuad(quadPositions[k], destination, quorant::Point(base.x, base.y),
                  quorant::Point(base.get_width(), base.get_height()), quorant::Point(1, 1), nullptr, nullptr,
                  &partColor_);
  ++k;
  if (textureColorClip) {
    auto u = [this](size_t i) { return i < colorUV.size() ? colorUV[i] : 0.0; };
    const double dyed[4] = {p[0] * u(0), p[1] * u(1), p[2] * u(2), p[3] * u(3)};
    repeat6(dyed);
    const quorant::Rectangle& dye = *textureColorClip;
    pool.updateQuad(quadPositions[k], destination, quorant::Point(dye.x, dye.y),
                    quorant::Point(dye.get_width(), dye.get_height()), quorant::Point(1, 1), nullptr, nullptr,
                    &partColor_);
    ++k;
  }
  return k;
}

void Q_WornPair::update() {
  const Frame* frame = shownFrame();
  if (!frame || !textureClip) return;
  QuadPoolEntity_MatrixState& pool = matrixPool_(*this);
  if (quadPositions.size() < static_cast<size_t>(frame->baseQuads)) return;
  const size_t k = drawPart(0, 0, *matrix1, hide1);
  drawPart(1, k, *matrix2, hide2);
  pool.currentMatrix.reset();
}

void Q_WornPair::remove() {
  destroy();
  itemData = ItemView::emptyItem();
  handedOver_ = handedOverShown_ = quorant::Dyn();
}

}  // namespace varnel
