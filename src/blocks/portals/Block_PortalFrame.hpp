// One frame block of a portal to the End. It takes an Eye of Ender from the player and shows
// it; the middle frame of a row of seven filled frames draws the moving portal surface over the
// three rows above the row and carries the player to the End once they have stood in front of
// it for 100 frames.
//
// Every surface of a world screen shares one pool, "endportals", of four quads a surface. The
// quads are given back only from destroy (the cell changes, the chunk makes the object again):
// a scene change drops the chunks without destroying their blocks and empties every pool at
// once, and quads freed late would be taken from the next scene's portals.
#pragma once

#include <cstdint>

#include "blocks/Block.hpp"

namespace quorant {
class QuadPoolEntity;
}

namespace varnel {

class Block_PortalFrame : public Block {
 public:
  Block_PortalFrame();
  static const quorant::ClassInfo* classInfo();

  void init() override;
  void frameEvent() override;
  void useEvent() override;
  void destroy() override;

  // Reserves and sets up the four quads of the surface; the three scrolling layers at the
  // world's tick; frees the quads.
  void generatePortal();
  void updatePortal();
  void destroyPortal();

  static constexpr int32_t TRAVEL_FRAMES = 100;
  static constexpr int32_t ACHIEVEMENT = 35;
  // currentFrame: empty, holding an eye, the active middle frame.
  static constexpr int32_t EMPTY = 1;
  static constexpr int32_t FILLED = 2;
  static constexpr int32_t ACTIVE = 3;
  static constexpr const char* POOL_ID = "endportals";

  // Whether a stored frame state holds an eye (the value 2).
  static bool holdsEye(const quorant::Dyn& state);
  // The layers' sideways offset at a world tick: the fraction of -tick / 500, within [0, 1)
  // (the tick grows with the save, and its fraction is all the surface needs).
  static double layerOffset(int64_t tick);

  int32_t cd = 0;  // frames the player has stood in front of the active portal
  int32_t currentFrame = EMPTY;
  quorant::Ref<quorant::QuadPoolEntity> entity;
  int32_t portalQuad = -1;  // first of its four quads; -1 when none

 private:
  // The state this frame should show now.
  int32_t targetFrame();
  bool middleOfFullRow() const;
};

}  // namespace varnel
