#include "app/Main.hpp"

#include "app/AppInfo.hpp"
#include "platform/System.hpp"
#include "quorant/LocalStorage.hpp"

namespace varnel {

Main* Main::Instance = nullptr;

Main::Main() {
  Instance = this;
  quorant::LocalStorage::setDirectory(platform::System::storageDirectory(AppInfo::TITLE));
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

// Nothing to draw yet: the engine's window scene clears the window every frame.
void Main::loop() {}

}  // namespace varnel
