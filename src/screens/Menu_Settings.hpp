// The settings screen: a new one opens each time the main menu or the pause menu shows its
// settings page.
//
// For now the screen shows nothing: its pages, sliders and key-binding rows come with the menus
// subsystem.
#pragma once

#include "quorant/Dyn.hpp"

namespace quorant {
class Scene;
}

namespace varnel {

class Menu_Settings {
 public:
  explicit Menu_Settings(quorant::Ref<quorant::Scene> scene = nullptr);

  quorant::Ref<quorant::Scene> scene;

  void run();
  // Centres the screen for the window's size.
  void resize();
};

}  // namespace varnel
