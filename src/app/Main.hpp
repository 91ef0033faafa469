// The game's application object.
//
// For now it opens the window, reads the settings at start-up and clears the window to white
// every frame; the rest of start-up, the sound table, the menus and the world screen build on it.
#pragma once

#include <array>
#include <memory>

#include "platform/Window.hpp"
#include "quorant/Quorant.hpp"
#include "screens/Menu_Main.hpp"

namespace varnel {

class Main : public quorant::Quorant {
 public:
  // The one application object: set by the constructor, cleared only when it is destroyed.
  static Main* Instance;

  Main();
  ~Main() override;

  // One image that start-up registers: its id, its embedded path, and whether it is drawn
  // smoothed (the logos and the spinning diamond) instead of with hard pixels.
  struct ImageAsset {
    const char* id;
    const char* path;
    bool smoothing;
  };
  // The images loadAssets registers, in registration order.
  static const std::array<ImageAsset, 45> LOADED_IMAGES;

  // The window the game runs in: title, size, frame rate and GL context from the build.
  static platform::WindowAttributes windowAttributes();

  // The main menu; made by initialize, before the settings are read.
  std::unique_ptr<Menu_Main> mainMenu;

  void initialize() override;
  void loop() override;

 private:
  // Stamps the running version into the settings once they are read.
  void settingsLoaded();
};

}  // namespace varnel
