// The renderer base: turns one block position or one drawn item into textured quads of a quad
// pool, and draws the kind's texture over one cell itself.
//
// Every block and item renderer derives from it. A block table row names its renderer class in
// `renderer` (and `itemRenderer`); the block or item that draws makes the renderer from that
// class, places it with construct (pool, cell x, cell y), calls fromBlock or fromItem, then
// update; destroy gives its quads back.
//
// The frame: units are blocks, y grows downward; the renderer's cell spans destination.x to
// destination.x + 1 and destination.y to destination.y + 1. A clip is in atlas pixels.
//
// Quads: a renderer reserves its n quads once, on the first update that finds quadPositions
// empty (reserveQuads: the first run of n free slots), and rewrites the same slots on every later
// update. A quad it does not show in the current state is written as the empty quad (writeEmpty)
// rather than given back, so no other renderer can take its slot. The forms every renderer
// writes (whole, part, mirrored, turned, with the per-corner "color" multiplier) are the write*
// helpers below; `slot` is an index into quadPositions.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/QuadPoolEntity.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Vector3.hpp"

namespace varnel {

class BlockState;
class WorldAccess;

class Q_Base : public quorant::Object {
 public:
  // Where a turned quad puts the texture's top edge.
  enum class Turn : uint8_t { CLOCKWISE, HALF, COUNTER_CLOCKWISE };

  Q_Base();
  Q_Base(quorant::Ref<quorant::QuadPoolEntity> entity, double x = 0, double y = 0);
  ~Q_Base() override;

  // The registry entry "renderers.Q_Base".
  static const quorant::ClassInfo* classInfo();

  // A new renderer of a class (a Q_Base when the class is null or makes no renderer), not placed
  // yet: what blocks and drawn items make theirs with before construct.
  static quorant::Ref<Q_Base> create(const quorant::ClassInfo* cls);

  // The base construction, for a renderer the registry made: no frame event, no quads, the pool
  // and the cell's top-left corner (x, y). A subclass sets its own fields before calling it.
  Q_Base& construct(quorant::Ref<quorant::QuadPoolEntity> entity, double x = 0, double y = 0);

  // Renderer operations, in this order.
  // Writes the quads: the base draws the whole texture over the cell in one quad.
  virtual void update();
  // Gives every reserved quad back to the pool, last first.
  virtual void destroy();
  // Picks the texture of the position's kind ("textureID", else "identifier").
  virtual Q_Base& fromBlock(const BlockState& state);
  // item: [type, count, damage, extras]; picks "itemTextureID", else "textureID", else
  // "identifier" of the type.
  virtual Q_Base& fromItem(const quorant::Dyn& item);

  // Picks the texture key of a kind: for an item its `itemTextureID` when set, then `textureID`,
  // then `identifier`; the chosen value (null when the row sets none) goes to textureID.
  void setBlockTextureID(std::string_view id, bool isItem = false);
  // setBlockTextureID, then textureClip = the atlas clip of that texture in the state (none: the
  // plain texture).
  void setTexture(std::string_view id, bool isItem, std::optional<std::string_view> state = std::nullopt);
  // textureID as text ("" while null).
  std::string_view textureName() const;
  // The id of a cell of the world the renderer draws in, for renderers that look at their
  // neighbours; "air" outside a world (an item or a picture made outside one).
  std::string_view openWorldCell(int32_t x, int32_t y) const;

  // Where the renderer draws: the top-left corner of its 1 x 1 cell (z stays 0). Moving it moves
  // nothing until the next update.
  double get_x() const { return destination.x; }
  double set_x(double v) { return destination.x = v; }
  double get_y() const { return destination.y; }
  double set_y(double v) { return destination.y = v; }

  // --- the quad forms every renderer writes ---
  // The per-corner colour multiplier (r, g, b, a) of a quad, as the extra attribute "color":
  // 24 values, the four repeated for the six corners. Above 1 brightens.
  static quorant::QuadPoolEntity::AttribValues colorValues(double r, double g, double b, double a = 1);
  // An item's variant (a colour id, a mob kind): its extras' "type"; null when the item has no
  // extras record.
  static quorant::Dyn itemVariant(const quorant::Dyn& item);
  // The colour table's key that a stored value (a position's state, an item's "type") names by
  // its text, or none: a misspelt or unknown name names no colour.
  static std::optional<std::string> tableColorName(const quorant::Dyn& value);
  // The colour table's channels of a colour (a key of the table), each times `factor`, alpha 1,
  // as "color" values.
  static quorant::QuadPoolEntity::AttribValues tableColorValues(std::string_view name, double factor = 1);
  // The uvs of a turned quad, six (u, v) pairs in the pool's corner order.
  static const std::vector<double>& turnedUVs(Turn turn);

  // Reserves n consecutive quads when none is reserved yet; true when the renderer has quads.
  bool reserveQuads(int32_t n);
  // The whole clip over the whole cell.
  void writeWhole(size_t slot, const quorant::Rectangle& clip,
                  const quorant::QuadPoolEntity::AttribValues* attribs = nullptr);
  // The part (left a, top b, width w, height h; fractions of the cell) of the cell, showing the
  // same part of the clip: never stretched.
  void writePart(size_t slot, const quorant::Rectangle& clip, double a, double b, double w, double h,
                 const quorant::QuadPoolEntity::AttribValues* attribs = nullptr);
  // The whole clip over the cell, mirrored left to right.
  void writeMirrored(size_t slot, const quorant::Rectangle& clip,
                     const quorant::QuadPoolEntity::AttribValues* attribs = nullptr);
  // The whole clip over the cell, turned.
  void writeTurned(size_t slot, const quorant::Rectangle& clip, Turn turn,
                   const quorant::QuadPoolEntity::AttribValues* attribs = nullptr);
  // A reserved quad that shows nothing.
  void writeEmpty(size_t slot);
  // writeEmpty, skipped when the slot holds that very quad already: for a renderer redrawn every
  // frame, whose unshown quads would otherwise be rewritten (and uploaded) frame after frame.
  void keepEmpty(size_t slot);
  // The general form: the whole clip (mirrored left to right when asked) in a quad of `size` at
  // `position`, with optional uvs and attributes.
  void writeAt(size_t slot, const quorant::Vector3& position, const quorant::Rectangle& clip, bool mirrored,
               quorant::Point size = quorant::Point(1, 1), const std::vector<double>* uvs = nullptr,
               const quorant::QuadPoolEntity::AttribValues* attribs = nullptr);

  quorant::Ref<quorant::QuadPoolEntity> entity;  // the pool; shared, never freed by the renderer
  std::vector<int32_t> quadPositions;            // the reserved slots, in reservation order
  quorant::Vector3 destination;
  std::optional<quorant::Rectangle> textureClip;  // the atlas clip; none until textured
  quorant::Dyn textureID;                         // null until textured
  bool hasFrameEvent = false;
  // The world the renderer draws in and its screen, handed over by the block or item that made
  // it; null outside a world (an icon in a menu, a picture made outside one).
  WorldAccess* access = nullptr;

 protected:
  explicit Q_Base(const quorant::ClassInfo* cls);
};

}  // namespace varnel
