// The main menu: the title page and its pages (world list, world creation, settings, credits,
// help, Scavenger Hunt, backups).
//
// For now only the page state that start-up and the mode changes set, and the menu music; the
// pages, the title background and the drawing come with the menus subsystem, so a frame of this
// menu draws nothing.
#pragma once

#include <cstdint>

#include "quorant/Dyn.hpp"

namespace quorant {
class Scene;
}

namespace varnel {

class Menu_Main {
 public:
  // The menu song's play length, and loops enough to last the run.
  static constexpr double MENU_SONG_SECONDS = 73.851;
  static constexpr int32_t MENU_SONG_LOOPS = 1000000000;

  explicit Menu_Main(quorant::Ref<quorant::Scene> scene = nullptr);

  quorant::Ref<quorant::Scene> scene;
  // The current page; 1 is the title page.
  int32_t currentFrame = 1;
  // The version dialog's page: 1 none, 2 what is new, 3 an update is available, 4 a message.
  int32_t versionDialogFrame = 1;
  // The title's pointer animation; 0 whenever the program leaves the menu.
  int32_t mouseAnimation = 0;

  // This frame's title background and menu music.
  void prepare();
  // Runs the current page.
  void run();
  // Lays the title out for the window's size.
  void resize();
  // Shows that page.
  void gotoAndStop(int32_t page);
};

}  // namespace varnel
