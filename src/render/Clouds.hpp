// The cloud band of the overworld: small square clouds in runs of columns that enter at the left
// edge of the screen, drift right at a steady speed whatever the player does, and are dropped
// once past the right edge. The band hangs four blocks above the top of the world and scrolls
// vertically with the camera. Rain brings more and longer runs and turns the clouds it falls
// from dark; each cloud now and then fades out and back in. No clouds in the Nether or the End.
#pragma once

#include <cstdint>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/QuadPoolEntity.hpp"

namespace varnel {

class GameShared;
class World;

class Clouds : public quorant::Object {
 public:
  // Positions in 1/30 of a block: one scene pixel at the default zoom.
  struct Cloud {
    bool alphaUp = false;
    bool alphaDown = false;
    double x = 0;  // centre, from the scene's left edge
    double y = 0;  // offset of the centre below the band's line
    double alpha = 1;
    bool rain = false;  // rained on: drawn black, for good
    bool upTween = false;  // faded out, waiting to fade in
  };

  Clouds(GameShared& game, World& world);

  quorant::Ref<quorant::QuadPoolEntity> entity;
  GameShared& game;
  World& world;
  // Left to right.
  std::vector<Cloud> clouds;
  // Drift since the last column; a new one enters when it reaches cloudSize.
  double cloudCount = 0;
  int32_t cloudSize = 26;
  int32_t cloudCols = 0;
  // A run of cloud columns is in progress.
  bool startCloud = false;
  // Drawing y (blocks, down) of the band's line.
  double y = 0;

  void appendCloud(double x, double y);
  void prependCloud(double x, double y);
  // Moves, fades and queues the clouds; while paused they are still drawn and still darken.
  void update();

 private:
  Cloud makeCloud(double x, double y) const;
  // Fills one column at x, by the weather, with prependCloud or appendCloud.
  void spawnColumn(double x, bool front);
};

}  // namespace varnel
