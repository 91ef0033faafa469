#include "renderers/armor/Q_WornPiece.hpp"

#include <stdexcept>

#include "blockdata/BlockData.hpp"
#include "blockdata/Colors.hpp"
#include "items/ExtrasCompare.hpp"
#include "items/ItemView.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/Mathz.hpp"
#include "renderers/QuadPoolEntity_MatrixState.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"

namespace varnel {

namespace worn_pieces {

void collapse(Q_Base& piece) {
  for (int32_t index : piece.quadPositions)
    piece.entity->updateQuad(index, std::nullopt, std::nullopt, std::nullopt, quorant::Point(0, 0));
}

QuadPoolEntity_MatrixState& matrixPoolOf(const Q_Base& piece) {
  auto* pool = dynamic_cast<QuadPoolEntity_MatrixState*>(piece.entity.get());
  if (!pool) throw std::logic_error("A worn piece needs a matrix-state quad pool");
  return *pool;
}

// (r, g, b, a x (hidden ? 0 : 1)) of a colour, missing elements 0.
std::vector<double> withHide(const std::vector<double>& c, bool hidden) {
  auto at = [&c](size_t i) { return i < c.size() ? c[i] : 0.0; };
  return {at(0), at(1), at(2), at(3) * (hidden ? 0 : 1)};
}

std::string typeOf(const quorant::Dyn& item) { return item.isNull() ? std::string() : ItemView(item).type(); }

}  // namespace worn_pieces

// [SECTION] pieces drawn through the item's renderer

Q_WornPiece::Q_WornPiece(const quorant::ClassInfo* cls) : Q_Base(cls), itemData(ItemView::emptyItem()) {}

const Q_WornPiece::Frame* Q_WornPiece::frameOf(std::string_view type) const {
  for (const Frame& f : frames)
    if (f.key == type) return &f;
  return nullptr;
}

QuadPoolEntity_MatrixState& Q_WornPiece::matrixPool() const { return worn_pieces::matrixPoolOf(*this); }

bool Q_WornPiece::showsAlready(const quorant::Dyn& item) const {
  return worn_pieces::typeOf(item) == worn_pieces::typeOf(itemData) && deepCompare(item, itemData);
}

std::vector<double> Q_WornPiece::shownColor(bool hidden) const {
  return worn_pieces::withHide(parentColor ? *parentColor : std::vector<double>{1, 1, 1, 1}, hidden);
}

Q_WornPiece& Q_WornPiece::setItem(const quorant::Dyn& item, int32_t after, const quorant::Matrix4& m, bool hidden) {
  const Frame* frame = item.isArray() ? frameOf(worn_pieces::typeOf(item)) : nullptr;
  if (!frame) {
    destroy();
    itemRenderer = nullptr;
    itemData = ItemView::emptyItem();
    return *this;
  }
  matrix = &m;
  hide = hidden;
  if (showsAlready(item)) return *this;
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

void Q_WornPiece::update() {
  const Frame* frame = frameOf(worn_pieces::typeOf(itemData));
  if (!frame) return;
  QuadPoolEntity_MatrixState& pool = matrixPool();
  pool.currentMatrix.multiply(frame->matrix.values).multiply(matrix->values);
  if (parentColor) pool.attributeMultipliers["color"] = shownColor(hide);
  if (itemRenderer) {
    beforeItemUpdate();
    itemRenderer->update();
    afterItemUpdate();
  } else {
    drawOwn(*frame);
  }
  if (parentColor) pool.attributeMultipliers.erase("color");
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
}

// [SECTION] pieces drawn per leg or foot

Q_WornPair::Q_WornPair(const quorant::ClassInfo* cls, double pivotX, double pivotY)
    : Q_Base(cls), itemData(ItemView::emptyItem()), pivotX_(pivotX), pivotY_(pivotY) {}

const Q_WornPair::Frame* Q_WornPair::frameOf(std::string_view type) const {
  for (const Frame& f : frames)
    if (f.key == type) return &f;
  return nullptr;
}

bool Q_WornPair::showsAlready(const quorant::Dyn& item) const {
  return worn_pieces::typeOf(item) == worn_pieces::typeOf(itemData) && deepCompare(item, itemData);
}

Q_WornPair& Q_WornPair::setItem(const quorant::Dyn& item, int32_t after, const quorant::Matrix4& m1,
                                const quorant::Matrix4& m2, bool hidden1, bool hidden2) {
  const Frame* frame = item.isArray() ? frameOf(worn_pieces::typeOf(item)) : nullptr;
  if (!frame) {
    destroy();
    itemData = ItemView::emptyItem();
    return *this;
  }
  matrix1 = &m1;
  matrix2 = &m2;
  hide1 = hidden1;
  hide2 = hidden2;
  if (showsAlready(item)) return *this;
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
      colorUV = quorant::Mathz::repeatArray(
          colour.isKeyed() ? std::vector<double>{colour.get(Colors::KEY_R).asFloat(), colour.get(Colors::KEY_G).asFloat(),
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

size_t Q_WornPair::drawPart(size_t k, const quorant::Matrix4& m, bool hidden) {
  QuadPoolEntity_MatrixState& pool = worn_pieces::matrixPoolOf(*this);
  pool.currentMatrix.reset().translate(-pivotX_, -pivotY_).multiply(m.values);
  const std::vector<double> p = worn_pieces::withHide(parentColor ? *parentColor : std::vector<double>{1, 1, 1, 1}, hidden);
  const quorant::Rectangle& base = *textureClip;
  const quorant::QuadPoolEntity::AttribValues baseColor{{"color", quorant::Mathz::repeatArray(p, 6, false)}};
  pool.updateQuad(quadPositions[k], destination, quorant::Point(base.x, base.y),
                  quorant::Point(base.get_width(), base.get_height()), quorant::Point(1, 1), nullptr, nullptr,
                  &baseColor);
  ++k;
  if (textureColorClip) {
    auto u = [this](size_t i) { return i < colorUV.size() ? colorUV[i] : 0.0; };
    const std::vector<double> dyed{p[0] * u(0), p[1] * u(1), p[2] * u(2), p[3] * u(3)};
    const quorant::QuadPoolEntity::AttribValues dyeColor{{"color", quorant::Mathz::repeatArray(dyed, 6, false)}};
    const quorant::Rectangle& dye = *textureColorClip;
    pool.updateQuad(quadPositions[k], destination, quorant::Point(dye.x, dye.y),
                    quorant::Point(dye.get_width(), dye.get_height()), quorant::Point(1, 1), nullptr, nullptr,
                    &dyeColor);
    ++k;
  }
  return k;
}

void Q_WornPair::update() {
  const Frame* frame = frameOf(worn_pieces::typeOf(itemData));
  if (!frame || !textureClip) return;
  QuadPoolEntity_MatrixState& pool = worn_pieces::matrixPoolOf(*this);
  if (quadPositions.size() < static_cast<size_t>(frame->baseQuads)) return;
  const size_t k = drawPart(0, *matrix1, hide1);
  drawPart(k, *matrix2, hide2);
  pool.currentMatrix.reset();
}

void Q_WornPair::remove() {
  destroy();
  itemData = ItemView::emptyItem();
}

}  // namespace varnel
