// The engine's screen: a start-up screen that the frame loop runs before the game.
//
// The frame loop calls `loadAssets` once, waits until every asset requested so far has loaded,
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

  // Requests the screen's images and sounds; nothing here.
  virtual void loadAssets();
  // Runs once the requested assets have loaded and makes `scene`; the frame loop does not look
  // at the result. True here.
  virtual bool initialize();
  // Draws one frame of the screen; true once the screen is finished, which it is at once here.
  virtual bool run();

  // What the screen draws into; null until `initialize` makes it.
  Ref<Scene> scene;
};

}  // namespace quorant::screens
