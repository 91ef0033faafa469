/*
 * Resolves a block's or item's type to a texture key and atlas clip, then writes that clip into
 * reserved slots of a shared quad pool. fromBlock and fromItem both go through setTexture, which
 * leaves textureID and textureClip for update to draw from. The write helpers differ only in the
 * corner, clip, size, uvs and attributes they hand to updateQuad. They index quadPositions
 * directly, so reserveQuads must first have returned true with enough slots.
 */
#include "renderers/Q_Base.hpp"

#include "blockdata/BlockData.hpp"
#include "blockdata/Colors.hpp"
#include "items/ItemView.hpp"
#include "quorant/Mathz.hpp"
#include "renderers/StateValues.hpp"
#include "renderers/Textures.hpp"
#include "world/BlockState.hpp"
#include "world/WorldAccess.hpp"

namespace varnel {

QUORANT_REGISTER_CLASS(Q_Base, "renderers.Q_Base");

namespace q_base_detail {

// Clockwise, half turn, counter-clockwise: where the texture's top edge lies (right, bottom,
// left edge of the cell).
const std::array<std::vector<double>, 3> TURNED_UVS{
    std::vector<double>{0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 0},
    std::vector<double>{1, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0},
    std::vector<double>{1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1},
};
}  // namespace q_base_detail

Q_Base::Q_Base() : quorant::Object(classInfo()) {}
Q_Base::Q_Base(const quorant::ClassInfo* cls) : quorant::Object(cls) {}
Q_Base::Q_Base(quorant::Ref<quorant::QuadPoolEntity> pool, double x, double y) : quorant::Object(classInfo()) {
  construct(std::move(pool), x, y);
}
Q_Base::~Q_Base() = default;

// A factory result that is not a Q_Base is dropped, and a plain Q_Base is returned in its place.
quorant::Ref<Q_Base> Q_Base::create(const quorant::ClassInfo* cls) {
  if (cls && cls->factory) {
    quorant::Ref<quorant::Object> object = cls->factory();
    if (auto* r = dynamic_cast<Q_Base*>(object.get())) return quorant::Ref<Q_Base>(r);
  }
  return quorant::makeRef<Q_Base>();
}

// The slot list is cleared without removeQuad, so a renderer that already holds quads needs
// destroy first. The texture fields and access keep their values.
Q_Base& Q_Base::construct(quorant::Ref<quorant::QuadPoolEntity> pool, double x, double y) {
  hasFrameEvent = false;
  quadPositions.clear();
  entity = std::move(pool);
  destination = quorant::Vector3(x, y, 0);
  return *this;
}

// The clip is tested before reserveQuads, so an untextured renderer takes no slot.
void Q_Base::update() {
  // Without a texture (fromBlock or fromItem not called) there is nothing to show yet.
  if (!textureClip || !reserveQuads(1)) return;
  writeWhole(0, *textureClip);
}

void Q_Base::destroy() {
  // Each slot leaves the list before it is removed, so a second destroy does nothing and a later
  // update reserves afresh.
  while (!quadPositions.empty()) {
    const int32_t slot = quadPositions.back();
    quadPositions.pop_back();
    if (entity) entity->removeQuad(slot, true);
  }
}

Q_Base& Q_Base::fromBlock(const BlockState& state) {
  // A state without a type looks up the empty id. No state is passed on, so the plain texture is
  // chosen.
  setTexture(state.type ? std::string_view(*state.type) : std::string_view(), false);
  return *this;
}

Q_Base& Q_Base::fromItem(const quorant::Dyn& item) {
  setTexture(ItemView(item).type(), true);
  return *this;
}

void Q_Base::setBlockTextureID(std::string_view id, bool isItem) {
  // The item's own texture (for an item), else the texture, else the identifier.
  quorant::Dyn chosen = isItem ? BlockData::get(id, BlockProp::ITEM_TEXTURE_ID) : quorant::Dyn();
  // For an item whose row sets only TEXTURE_ID, the first lookup is null, this one fills chosen,
  // and IDENTIFIER is not read.
  if (chosen.isNull()) chosen = BlockData::get(id, BlockProp::TEXTURE_ID);
  if (chosen.isNull()) chosen = BlockData::get(id, BlockProp::IDENTIFIER);
  textureID = chosen;
}

void Q_Base::setTexture(std::string_view id, bool isItem, std::optional<std::string_view> state) {
  setBlockTextureID(id, isItem);
  // Must follow setBlockTextureID, because textureName reads the textureID it has just set.
  textureClip = Textures::getTexture(textureName(), state);
}

std::string_view Q_Base::textureName() const {
  // A textureID that is not a string also gives empty text.
  return textureID.isString() ? std::string_view(textureID.asString()) : std::string_view();
}

std::string_view Q_Base::openWorldCell(int32_t x, int32_t y) const {
  if (!access) return "air";
  return access->getFG(x, y);
}

// [SECTION] quad forms

quorant::QuadPoolEntity::AttribValues Q_Base::colorValues(double r, double g, double b, double a) {
  return {{"color", quorant::Mathz::repeatArray(std::vector<double>{r, g, b, a}, 6, false)}};
}

quorant::Dyn Q_Base::itemVariant(const quorant::Dyn& item) {
  const quorant::Dyn extras = state_values::extrasRecord(item);
  return extras.isNull() ? quorant::Dyn() : extras.get(ItemExtra::TYPE);
}

std::optional<std::string> Q_Base::tableColorName(const quorant::Dyn& value) {
  if (value.isNull()) return std::nullopt;
  std::string name = state_values::text(value);
  if (!Colors::colors.has(name)) return std::nullopt;
  return name;
}

// The name is not checked here; tableColorName does that. A channel of 0.5 with factor 1.5 gives
// 0.75, while alpha stays 1.
quorant::QuadPoolEntity::AttribValues Q_Base::tableColorValues(std::string_view name, double factor) {
  const quorant::Dyn tint = Colors::colors.get(name);
  return colorValues(factor * tint.get(Colors::KEY_R).asFloat(), factor * tint.get(Colors::KEY_G).asFloat(),
                     factor * tint.get(Colors::KEY_B).asFloat(), 1);
}

// The enum value is the table index, so Turn and TURNED_UVS must keep the same order.
const std::vector<double>& Q_Base::turnedUVs(Turn turn) { return q_base_detail::TURNED_UVS[static_cast<size_t>(turn)]; }

bool Q_Base::reserveQuads(int32_t n) {
  if (!entity) return false;
  // An existing reservation stands whatever n is, so the first call must ask for the most quads
  // the renderer will ever use. With n = 3 and first = 7 the slots are 7, 8 and 9.
  if (quadPositions.empty()) {
    const int32_t first = entity->nearestConsecutiveEmpty(n, 0);
    for (int32_t i = 0; i < n; ++i) quadPositions.push_back(first + i);
  }
  return true;
}

void Q_Base::writeWhole(size_t slot, const quorant::Rectangle& clip,
                        const quorant::QuadPoolEntity::AttribValues* attribs) {
  entity->updateQuad(quadPositions[slot], destination, quorant::Point(clip.x, clip.y),
                     quorant::Point(clip.get_width(), clip.get_height()), quorant::Point(1, 1), nullptr, nullptr,
                     attribs);
}

void Q_Base::writePart(size_t slot, const quorant::Rectangle& clip, double a, double b, double w, double h,
                       const quorant::QuadPoolEntity::AttribValues* attribs) {
  // With a = 0.5, w = 0.5 and a clip 16 wide at x = 32, the quad starts half a cell in and shows 8
  // pixels from 40.
  entity->updateQuad(quadPositions[slot], quorant::Vector3(destination.x + a, destination.y + b, 0),
                     quorant::Point(clip.x + a * clip.get_width(), clip.y + b * clip.get_height()),
                     quorant::Point(w * clip.get_width(), h * clip.get_height()), quorant::Point(w, h), nullptr,
                     nullptr, attribs);
}

void Q_Base::writeMirrored(size_t slot, const quorant::Rectangle& clip,
                           const quorant::QuadPoolEntity::AttribValues* attribs) {
  // Starting at the right edge with a negative width reads the clip backwards: x = 32 and width 16
  // become 48 and -16.
  entity->updateQuad(quadPositions[slot], destination, quorant::Point(clip.x + clip.get_width(), clip.y),
                     quorant::Point(-clip.get_width(), clip.get_height()), quorant::Point(1, 1), nullptr, nullptr,
                     attribs);
}

void Q_Base::writeTurned(size_t slot, const quorant::Rectangle& clip, Turn turn,
                         const quorant::QuadPoolEntity::AttribValues* attribs) {
  entity->updateQuad(quadPositions[slot], destination, quorant::Point(clip.x, clip.y),
                     quorant::Point(clip.get_width(), clip.get_height()), quorant::Point(1, 1), nullptr,
                     &turnedUVs(turn), attribs);
}

// The position is absolute: destination is not added.
void Q_Base::writeAt(size_t slot, const quorant::Vector3& position, const quorant::Rectangle& clip, bool mirrored,
                     quorant::Point size, const std::vector<double>* uvs,
                     const quorant::QuadPoolEntity::AttribValues* attribs) {
  const double w = clip.get_width();
  entity->updateQuad(quadPositions[slot], position, quorant::Point(mirrored ? clip.x + w : clip.x, clip.y),
                     quorant::Point(mirrored ? -w : w, clip.get_height()), size, nullptr, uvs, attribs);
}

void Q_Base::writeEmpty(size_t slot) {
  entity->updateQuad(quadPositions[slot], destination, quorant::Point(0, 0), quorant::Point(0, 0),
                     quorant::Point(0, 0));
}

// The comparison includes destination, so a moved renderer writes again.
// QuadPoolEntity_MatrixState answers false here, so writeEmpty runs every time and its updateQuad
// skips the unchanged write.
void Q_Base::keepEmpty(size_t slot) {
  if (!entity->holdsEmptyQuadAt(quadPositions[slot], destination)) writeEmpty(slot);
}

}  // namespace varnel
