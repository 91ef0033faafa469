// The settings screen: one for the whole run, in `Main::settings`, shared by the main menu and
// the pause menu. Whoever opens it makes it on the first opening, or else moves its layers to its
// own base; then sets the back action and shows page 1 (1 options, 2 key bindings, 3 skins).
//
// For now only the page switch, the layer base and the back action: its pages, sliders,
// key-binding rows and skins pages come with the settings issue, so a frame of it draws nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "quorant/Dyn.hpp"

namespace quorant {
class Scene;
}

namespace varnel {

class Main;

class Menu_Settings {
 public:
  // Shows page 1 at once.
  // `shell` is the application whose widget hover a page switch drops.
  explicit Menu_Settings(quorant::Ref<quorant::Scene> scene = nullptr, int32_t renderLayerBase = 0,
                         Main* shell = nullptr);

  quorant::Ref<quorant::Scene> scene;
  Main* shell = nullptr;
  // The screen draws on this base + 4, 5 and 6.
  int32_t renderLayerBase = 0;
  // 0 until the constructor shows page 1.
  int32_t currentFrame = 0;
  // The key binding waiting for a key; "" for none.
  std::string bindKey;
  // What "Back to menu" does once the settings are saved; the opener sets it.
  std::function<void()> backCallback;

  // Runs the current page for one frame.
  void run();
  // Lays the current page's panel out for the scene's size.
  void resize();
  // Another page: the hover is dropped without a sound and a waiting key binding is abandoned.
  // The page shown already changes nothing.
  void gotoAndStop(int32_t frame);
  // Moves the screen's entities to another base (an opener reusing the screen).
  void updateRenderLayerBase(int32_t base);
};

}  // namespace varnel
