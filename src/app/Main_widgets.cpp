// The volume and pause control of the menus and worlds: the speaker switch and the pause (or
// back and quit) button in the top right corner. The widgets' buttons and their hover protocol
// are ui/'s (UI_buttons.cpp, WidgetHost).
#include <memory>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Image.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Sound.hpp"
#include "screens/Menu_Pause.hpp"
#include "shader/BlockShader.hpp"
#include "ui/UI.hpp"

namespace varnel {

namespace main_widgets_detail {

using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Rectangle;
using quorant::Vector3;

// The volume control's quads and what they show, in the "ui" sheet.
constexpr int32_t PANEL_QUAD = 0;
constexpr int32_t SPEAKER_QUAD = 1;
constexpr int32_t MENU_BUTTON_QUAD = 2;
const Point PANEL_CLIP(41, 208);
const Point PANEL_CLIP_SIZE(28, 15);
const Point PANEL_SIZE(56, 30);
const Point SPEAKER_CLIP(16, 16);
const Point MENU_GLYPH_CLIP(32, 16);
const Point PAUSE_CLIP(46, 112);
const Point PAUSE_HOVERED_CLIP(62, 112);
const Point ICON_CLIP_SIZE(16, 16);
const Point ICON_SIZE(32, 32);
// The world songs that a mute or unmute stops; the menu music plays on.
const char* const WORLD_SONGS[] = {"song1_0", "song2_0", "song3_0", "song4_0", "song5_0"};

}  // namespace main_widgets_detail

void Main::volumeAndClose() {
  using namespace main_widgets_detail;
  if (!volumeAndCloseEntity) {
    QuadPoolEntity::AttribValues defaults{{"color", std::vector<double>(UI::QUAD_VALUES, 1.0)},
                                          {"colorOffset", std::vector<double>(UI::QUAD_VALUES, 0.0)}};
    volumeAndCloseEntity = quorant::makeRef<QuadPoolEntity>(quorant::AssetManager::getImage("ui"), std::nullopt,
                                                            shader::BlockShader::getShader(), std::move(defaults));
    volumeAndCloseEntity->layer = VOLUME_CONTROL_LAYER;
    volumeAndCloseEntity->isTransparent = true;
  }
  QuadPoolEntity& pool = *volumeAndCloseEntity;
  const QuadPoolEntity::AttribValues lit{{"colorOffset", UI::perVertex(0.2, 0.2, 0.2, 0.0)}};
  double W = scene->get_width();
  bool inGame = frame == "game";
  bool active = !inGame || (game && game->blackScreen && game->blackScreen->currentFrame == 1);
  bool inventoryClosed = !game || !game->inventario || game->inventario->currentFrame == 1;
  bool pauseGlyph = inGame && inventoryClosed;

  // The panel behind the buttons shows only in a world.
  if (inGame)
    pool.updateQuad(PANEL_QUAD, Vector3(W - 56, 0), PANEL_CLIP, PANEL_CLIP_SIZE, PANEL_SIZE);
  else
    pool.updateQuad(PANEL_QUAD, Vector3(W - 56, 0), Point(0, 0), Point(0, 0), Point(0, 0));

  // The speaker: its look follows the volume before any click of this frame.
  bool soundOn = quorant::Audio::get_masterVolume() > 0;
  Point speakerClipSize = soundOn ? ICON_CLIP_SIZE : Point(8, 16);
  Point speakerSize = soundOn ? ICON_SIZE : Point(16, 32);
  if (active && Rectangle(W - 56, -1, 28, 28).containsPoint(mouse)) {
    pool.updateQuad(SPEAKER_QUAD, Vector3(W - 56, -1), SPEAKER_CLIP, speakerClipSize, speakerSize, nullptr, nullptr,
                    &lit);
    cursor = platform::MouseCursor::POINTER;
    if (mouseUp() == 1) {
      MUTED = !MUTED;
      quorant::Audio::set_masterVolume(MUTED ? 0 : 1);
      for (const char* song : WORLD_SONGS)
        if (std::shared_ptr<quorant::Sound> s = quorant::AssetManager::getSound(song)) s->stop();
    }
  } else {
    pool.updateQuad(SPEAKER_QUAD, Vector3(W - 56, -1), SPEAKER_CLIP, speakerClipSize, speakerSize);
  }

  // The second button: pause in a world, back or quit in the menus.
  if (active && Rectangle(W - 28, -1, 28, 28).containsPoint(mouse)) {
    if (pauseGlyph) {
      if (game) game->showBottomTooltip("Pause/Settings");
      pool.updateQuad(MENU_BUTTON_QUAD, Vector3(W - 30, -1), PAUSE_HOVERED_CLIP, ICON_CLIP_SIZE, ICON_SIZE);
    } else {
      pool.updateQuad(MENU_BUTTON_QUAD, Vector3(W - 30, -1), MENU_GLYPH_CLIP, ICON_CLIP_SIZE, ICON_SIZE, nullptr,
                      nullptr, &lit);
    }
    cursor = platform::MouseCursor::POINTER;
    if (mouseUp() == 1) {
      if (frame == "menu" && !dialogShowing()) {
        if (mainMenu && mainMenu->versionDialogFrame != 1) {
          mainMenu->versionDialogFrame = 1;
        } else if (mainMenu && mainMenu->currentFrame != 1) {
          mainMenu->gotoAndStop(1);
        } else if (platform::Window* w = get_window()) {
          w->close();
        }
      } else if (inGame && game && game->blackScreen->currentFrame == 1) {
        game->openPauseMenu();
      }
    }
  } else {
    pool.updateQuad(MENU_BUTTON_QUAD, Vector3(W - 30, -1), pauseGlyph ? PAUSE_CLIP : MENU_GLYPH_CLIP, ICON_CLIP_SIZE,
                    ICON_SIZE);
  }

  // With the interface hidden the control shows only while the mouse is near the corner; its
  // buttons work either way.
  if (!GlobalSave::hideGUI || Rectangle(W - 66, -1, 66, 40).containsPoint(mouse)) scene->draw(volumeAndCloseEntity);
}

}  // namespace varnel
