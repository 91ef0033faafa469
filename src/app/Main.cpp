#include "app/Main.hpp"

#include "app/AppInfo.hpp"
#include "persistence/GlobalSave.hpp"
#include "platform/System.hpp"
#include "quorant/LocalStorage.hpp"

namespace varnel {

Main* Main::Instance = nullptr;

Main::Main() {
  Instance = this;
  quorant::LocalStorage::setDirectory(platform::System::storageDirectory(AppInfo::TITLE));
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

void Main::initialize() {
  set_fps(AppInfo::FPS);
  mainMenu = std::make_unique<Menu_Main>();
  GlobalSave::initialize([this] { settingsLoaded(); });
}

void Main::settingsLoaded() {
  if (GlobalSave::version == AppInfo::VERSION) return;
  // Settings that were never stamped are a first run: no what's-new page for it. A missing
  // version is a run of an older game.
  if (GlobalSave::version != "" && mainMenu->versionDialogFrame == 1) mainMenu->versionDialogFrame = 2;
  GlobalSave::version = AppInfo::VERSION;
  GlobalSave::save();
}

void Main::loop() {
  // The window's background until scenes draw it.
  if (!gl) return;
  gl->clearColor(1, 1, 1, 1);
  gl->clear(GL_COLOR_BUFFER_BIT);
}

}  // namespace varnel
