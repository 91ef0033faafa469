// A lightning strike: a transient entity of the open world, kept in `World::entities` under its
// id until it ends; nothing of it is saved. It picks a cell near the player (or is given one),
// thunders, throws and hurts the player and hurts the mobs standing there, marks struck pigs and
// creepers for their change, and flickers as a jagged, branching bolt drawn with vector lines
// for about a dozen frames.
//
// Its own cells are whole block coordinates with rows growing upward (as `World::getFG` takes
// them); the bolt's points are in entity coordinates (blocks, y downward).
//
// Counted in frames: `play` starts the count at 1 and the strike comes at frame 3; `doAt` jumps
// to 3, so it strikes on the next run. The bolt shows on frames 3-4, 7-10 and 11-12, and the
// strike ends after frame 14.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "entities/Entity_Base.hpp"
#include "quorant/ClassRegistry.hpp"

namespace varnel {

class Entity_Lightning : public Entity_Base {
 public:
  // One step of the bolt's path: move the pen to (x, y), or draw a line to it.
  struct GraphicOp {
    double x = 0;
    double y = 0;
    bool move = false;
  };
  // Branches of branches stop at this depth (a random source that keeps drawing small numbers
  // would otherwise branch until the stack ran out).
  static constexpr int32_t MAX_BRANCH_DEPTH = 8;

  Entity_Lightning();
  // The registry entry "entities.Entity_Lightning".
  static const quorant::ClassInfo* classInfo();

  int32_t startX = 0;
  int32_t startY = 0;
  int32_t endX = 0;
  int32_t endY = 0;
  bool explicitPosition = false;
  int32_t currentFrame = 1;
  bool playing = false;
  std::vector<GraphicOp> graphicOps;

  // Aims at the cell (x, y) and strikes on the next run; the bolt ends on the row below.
  void doAt(int32_t x, int32_t y);
  void gotoAndPlay(int32_t frame);
  void play();
  // Picks the strike's cell near the player: a column from 9 left to 10 right of the player's,
  // the first cell one cannot walk through below the clouds. False when four columns found none.
  bool randomizeLightningPosition();
  // Adds a new bolt from the start to the target, with its side branches.
  void makeBolt();
  // Adds one wandering side branch from (x, y) and comes back to it.
  void strag(double x, double y, double dx, double dy, double length, int32_t depth = 0);
  void run() override;
  // Strokes the bolt onto the world's vector canvas.
  const std::vector<int32_t>& render(int32_t quadCount = 0) override;

#if VARNEL_TEST_HOOKS
  // Tests: hear every strike that doAt aims.
  static std::function<void(const Entity_Lightning&)> strikeProbe;
#endif

 private:
  // The strike itself: thunder, the player thrown and hurt, the mobs hurt or marked, the bolt.
  // False when no place was found (the strike is gone).
  bool strike();
};

}  // namespace varnel
