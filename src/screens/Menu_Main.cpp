#include "screens/Menu_Main.hpp"

#include <utility>

#include "persistence/GlobalSave.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Scene.hpp"

namespace varnel {

Menu_Main::Menu_Main(quorant::Ref<quorant::Scene> s) : scene(std::move(s)) {}

void Menu_Main::prepare() {
  // The menu music: started on the first menu frame once the settings are in, and again on the
  // first menu frame after anything stopped it. The title background comes with the menus.
  if (!GlobalSave::loaded) return;
  std::shared_ptr<quorant::Sound> song = quorant::AssetManager::getSound("mainSong_0");
  if (!song->buffer || quorant::Audio::musicChannel.contains(song.get())) return;
  song->play(1, 0, 0, MENU_SONG_SECONDS, MENU_SONG_LOOPS);
}

void Menu_Main::run() {}

void Menu_Main::resize() {}

void Menu_Main::gotoAndStop(int32_t page) { currentFrame = page; }

}  // namespace varnel
