// The skins page (page 3). For now its panel and a way back to the options page: the skin
// database, the upload and the skin viewer come with the skins pages.
#include "quorant/Scene.hpp"
#include "screens/Menu_Settings.hpp"

namespace varnel {

void Menu_Settings::runSkinsFrame() {
  const double W = scene->get_width();
  const double Y0 = frameY();
  scene->draw(blackBoxWithRadius);
  text("skinsText", "Character skin", W / 2, Y0 + 46, 3, quorant::TextAlignment::CENTER);
  buttonEntity->clearPool();
  button("skinsBackToSettings", "Settings", static_cast<int32_t>(W / 2 + 68), static_cast<int32_t>(Y0 + 359), 132, 30,
         W / 2 + 135, Y0 + 375, 1.7, 1.5, BUTTON_BORDER_SCALE, [this] { gotoAndStop(1); });
  buttonEntity->resetUnusedQuads();
  scene->draw(buttonEntity);
}

void Menu_Settings::gotoSkinFrame(int32_t frame) {
  if (frame != 1 || skinFrame == 1) {
    skinFrame = frame;
    return;
  }
  viewerCache = quorant::Dyn::map();
  skinFrame = 1;
}

}  // namespace varnel
