// The end credits that scroll after the ender dragon's death (mode "credits").
//
// For now the screen shows nothing: the ending text and its scrolling come with the menus
// subsystem.
#pragma once

#include <cstdint>

#include "quorant/Dyn.hpp"

namespace quorant {
class Scene;
}

namespace varnel {

class Menu_EnderCredits {
 public:
  explicit Menu_EnderCredits(quorant::Ref<quorant::Scene> scene = nullptr);

  quorant::Ref<quorant::Scene> scene;

  // One frame of the credits at the engine's tick.
  void run(uint32_t tick);
  void resize();
};

}  // namespace varnel
