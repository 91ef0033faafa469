#include "screens/Menu_Pause.hpp"

#include <utility>

#include "app/Game.hpp"
#include "quorant/Image.hpp"

namespace varnel {

Menu_Pause::Menu_Pause(Game& g) : game(g) {}

void Menu_Pause::gotoAndStop(int32_t page) {
  currentFrame = page;
  if (page == 1) game.set_pawsed(false);
}

void Menu_Pause::run() {}

void Menu_Pause::resize() {}

void Menu_Pause::setScreenshot(quorant::Ref<quorant::Image> image) { screenshot = std::move(image); }

}  // namespace varnel
