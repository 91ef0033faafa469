// The game's application object.
//
// For now it opens the window and clears it to white every frame; start-up, the sound table,
// the menus and the world screen build on it.
#pragma once

#include "platform/Window.hpp"
#include "quorant/Quorant.hpp"

namespace varnel {

class Main : public quorant::Quorant {
 public:
  // The one application object: set by the constructor, cleared only when it is destroyed.
  static Main* Instance;

  Main();
  ~Main() override;

  // The window the game runs in: title, size, frame rate and GL context from the build.
  static platform::WindowAttributes windowAttributes();

  void initialize() override;
  void loop() override;
};

}  // namespace varnel
