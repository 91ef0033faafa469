// The death screen (mode "respawn"): once the world screen has handled a death (the player back
// at the spawn point, a spectator in a hardcore world, the world saved), Main runs this screen
// instead of the world until the player goes back in ("Respawn", or "Spectate" in a hardcore
// world: the same world screen runs on) or leaves ("Main menu": saved, then the title page).
//
// Made by Main on the first frame of the mode, on the game scene, and reused for every later
// death of the run; it keeps nothing between frames but its entities. It reaches the world
// screen and the modes through the application handed to it (none: it only draws).
#pragma once

#include <cstdint>

#include "quorant/Dyn.hpp"

namespace quorant {
class Entity;
class QuadPoolEntity;
class Scene;
}  // namespace quorant

namespace varnel {

class AppShell;

class Menu_Respawn {
 public:
  static constexpr uint32_t BACKGROUND_COLOR = 0xFF074774;
  static constexpr int32_t BACKGROUND_LAYER = -2;
  static constexpr int32_t BUTTON_LAYER = -1;

  explicit Menu_Respawn(quorant::Ref<quorant::Scene> scene = nullptr, AppShell* shell = nullptr);
  ~Menu_Respawn();

  // --- fields, in declaration order ---
  quorant::Ref<quorant::Scene> scene;
  // The application whose world screen this screen answers for; not owned.
  AppShell* shell = nullptr;
  // One quad in the solid backdrop colour over the whole scene.
  quorant::Ref<quorant::Entity> backgroundEntity;
  quorant::Ref<quorant::QuadPoolEntity> buttonEntity;

  // One frame: the question and the two buttons, laid out from the scene's width.
  void run();
  // Stretches the backdrop over the scene's new size.
  void resize();
};

}  // namespace varnel
