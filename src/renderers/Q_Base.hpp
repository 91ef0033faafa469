// The renderer base: turns one block position or one drawn item into textured quads.
//
// Every block and item renderer derives from it. A block table row names its renderer class in
// `renderer` (and `itemRenderer`); the block or item that draws makes the renderer from that
// class and calls fromBlock or fromItem, then update.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "quorant/ClassRegistry.hpp"
#include "quorant/Dyn.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Vector3.hpp"

namespace varnel {

class BlockState;

class Q_Base : public quorant::Object {
 public:
  Q_Base();

  // The registry entry "renderers.Q_Base".
  static const quorant::ClassInfo* classInfo();

  // Renderer operations, in this order. Quads, the texture atlas and block states are not in place
  // yet, so update and destroy have nothing to draw or give back and fromBlock sets no texture;
  // fromItem already picks the texture key.
  virtual void update();
  virtual void destroy();
  virtual Q_Base& fromBlock(const BlockState& state);
  // item: [type, count, damage, extras]; only the type is read here.
  virtual Q_Base& fromItem(const quorant::Dyn& item);

  // Picks the texture key of a kind: for an item its `itemTextureID` when set, then `textureID`,
  // then `identifier`; the chosen value (null when the row sets none) goes to textureID.
  void setBlockTextureID(std::string_view id, bool isItem = false);

  // Where the renderer draws: the top-left corner of its 1 x 1 cell (z stays 0).
  double get_x() const { return destination.x; }
  double set_x(double v) { return destination.x = v; }
  double get_y() const { return destination.y; }
  double set_y(double v) { return destination.y = v; }

  std::vector<int32_t> quadPositions;
  quorant::Vector3 destination;
  std::optional<quorant::Rectangle> textureClip;  // the atlas clip; none until textured
  quorant::Dyn textureID;                         // null until textured
  bool hasFrameEvent = false;

 protected:
  explicit Q_Base(const quorant::ClassInfo* cls);
};

}  // namespace varnel
