// The pause screen of the world screen, with its pages: 1 none, 2 the waiting page ("Please
// wait!" with a status text and a progress bar), 3 the pause menu, 4 and 5 help and settings,
// 6 the achievements page, 7 the screenshot page.
//
// For now only the page switching: no page draws or handles its buttons yet. The pages come
// with the menus subsystem.
#pragma once

#include <cstdint>
#include <string>

#include "quorant/Dyn.hpp"

namespace quorant {
class Image;
}

namespace varnel {

class Game;

class Menu_Pause : public quorant::Object {
 public:
  explicit Menu_Pause(Game& game);

  Game& game;
  int32_t currentFrame = 1;
  // The waiting page's text and progress.
  std::string status;
  double loadingBar = 0;
  // The picture of the screenshot page.
  quorant::Ref<quorant::Image> screenshot;

  // Switching to page 1 unpauses the world.
  void gotoAndStop(int32_t page);
  // Draws and handles the current page; nothing for page 1.
  void run();
  void resize();
  void setScreenshot(quorant::Ref<quorant::Image> image);
};

}  // namespace varnel
