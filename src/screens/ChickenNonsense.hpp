// The golden chicken side game of the title screen, started by the modal dialog's chicken.
//
// For now only its start: the point where its first egg falls from. Its eggs, seeds and
// chickens, its mouse handling and its drawing come with the golden chicken issue, so a frame of
// it does nothing yet.
#pragma once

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

  // This frame's mouse handling.
  void prepareInteraction();
  // One frame of the game, drawn into `scene`.
  void updateAndRender(const quorant::Ref<quorant::Scene>& scene);
};

}  // namespace varnel
