#include "screens/Menu_Settings.hpp"

#include <utility>

#include "app/Main.hpp"
#include "quorant/Scene.hpp"

namespace varnel {

Menu_Settings::Menu_Settings(quorant::Ref<quorant::Scene> s, int32_t base, Main* app)
    : scene(std::move(s)), shell(app), renderLayerBase(base) {
  gotoAndStop(1);
}

void Menu_Settings::run() {}

void Menu_Settings::resize() {}

void Menu_Settings::gotoAndStop(int32_t frame) {
  if (frame == currentFrame) return;
  if (shell) shell->setUIHover("", false);
  currentFrame = frame;
  resize();
  bindKey.clear();
}

// The screen has no entities yet: only the base is kept for them.
void Menu_Settings::updateRenderLayerBase(int32_t base) { renderLayerBase = base; }

}  // namespace varnel
