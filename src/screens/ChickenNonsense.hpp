// The golden chicken side game of the title screen, started by the modal dialog's chicken.
//
// For now only its start (the point where its first egg falls from) and the seeds the settings
// screen's dispenser throws to it. Its eggs and chickens, what becomes of the seeds, its mouse
// handling and its drawing come with the golden chicken issue, so a frame of it does nothing yet.
#pragma once

#include <cstdint>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/Point.hpp"

namespace quorant {
class Scene;
}

namespace varnel {

class ChickenNonsense : public quorant::Object {
 public:
  // The first egg falls from `start` (scene pixels).
  explicit ChickenNonsense(const quorant::Point& start);

  quorant::Point firstEgg;

  // A seed thrown from the dispenser: pixels per frame, a number in [0, 1) of its own, and
  // where it is in scene pixels.
  struct Seed {
    quorant::Point speed;
    double random = 0;
    quorant::Point position;
  };
  // The seeds on their way, oldest first.
  std::vector<Seed> seeds;
  // The seeds the dispenser has left to throw.
  static constexpr int32_t START_SEEDS = 30;
  int32_t seedsToDispense = START_SEEDS;

  // This frame's mouse handling.
  void prepareInteraction();
  // One frame of the game, drawn into `scene`.
  void updateAndRender(const quorant::Ref<quorant::Scene>& scene);
};

}  // namespace varnel
