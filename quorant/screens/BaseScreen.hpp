// The engine's screen: a start-up screen that the frame loop runs before the game.
//
// The frame loop calls `loadAssets` once, waits until every image requested so far has loaded,
// calls `initialize` once, then `run` every frame until it returns true. The screen draws into
// its own scene, which the frame loop clears before and shows after each `run`.
#pragma once

#include "quorant/Dyn.hpp"

namespace quorant {
class Scene;
}

namespace quorant::screens {

class BaseScreen {
 public:
  BaseScreen();
  BaseScreen(const BaseScreen&) = delete;
  BaseScreen& operator=(const BaseScreen&) = delete;
  virtual ~BaseScreen();

  // Requests the screen's images and sounds.
  virtual void loadAssets();
  // Runs once the requested images have loaded.
  virtual void initialize();
  // Draws one frame of the screen; true once the screen is finished.
  virtual bool run() = 0;

  // What the screen draws into; the frame loop clears, renders and shows it.
  Ref<Scene> scene;
};

}  // namespace quorant::screens
