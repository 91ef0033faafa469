#include "app/Main.hpp"

#include "app/AppInfo.hpp"

namespace varnel {

Main* Main::Instance = nullptr;

Main::Main() {
  Instance = this;
  installSceneServices();
}

Main::~Main() {
  if (Instance == this) Instance = nullptr;
}

platform::WindowAttributes Main::windowAttributes() {
  platform::WindowAttributes a;
  a.title = AppInfo::TITLE;
  a.width = AppInfo::WIDTH;
  a.height = AppInfo::HEIGHT;
  a.frameRate = AppInfo::FPS;
  a.resizable = true;
  return a;
}

void Main::initialize() { set_fps(AppInfo::FPS); }

void Main::loop() {
  // The window's background until scenes draw it.
  if (!gl) return;
  gl->clearColor(1, 1, 1, 1);
  gl->clear(GL_COLOR_BUFFER_BIT);
}

}  // namespace varnel
