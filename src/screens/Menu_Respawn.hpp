// The death screen (mode "respawn").
//
// For now the screen shows nothing: its text, its buttons and leaving the world come with the
// menus subsystem.
#pragma once

#include "quorant/Dyn.hpp"

namespace quorant {
class Scene;
}

namespace varnel {

class Menu_Respawn {
 public:
  explicit Menu_Respawn(quorant::Ref<quorant::Scene> scene = nullptr);

  quorant::Ref<quorant::Scene> scene;

  void run();
  // Centres the screen for the window's size.
  void resize();
};

}  // namespace varnel
