// The widget protocol every screen uses, its plain button, and the volume and pause control.
//
// Widgets are immediate-mode: each one asks once per frame whether the mouse is over it, held
// on it or just released on it. One id owns the hover; within a frame the first new claim
// wins, so of two overlapping widgets the one evaluated first takes the mouse, and while the
// left button is held from an earlier frame the hover stays where the press began.
#include <cmath>
#include <string>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/AssetManager.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Image.hpp"
#include "quorant/Random.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Sound.hpp"
#include "quorant/Text.hpp"
#include "screens/Menu_Pause.hpp"
#include "shader/BlockShader.hpp"

namespace varnel {

namespace main_widgets_detail {

using quorant::Point;
using quorant::QuadPoolEntity;
using quorant::Rectangle;
using quorant::Vector3;

// The simple button's three cells in the top row of the "ui" sheet, by state.
constexpr double SIMPLE_BUTTON_CELL_X[] = {48, 80, 64};
constexpr double SIMPLE_BUTTON_CELL = 16;
// The stretchable middle of a cell: a 4-pixel border all round.
const Rectangle SIMPLE_BUTTON_CENTRE(4, 4, 8, 8);
constexpr int32_t VERTEX_VALUES = 24;  // four components for each of a quad's six vertices

// Four values repeated for the six vertices of a quad.
std::vector<double> perVertex(double a, double b, double c, double d) {
  std::vector<double> v;
  v.reserve(VERTEX_VALUES);
  for (int i = 0; i < 6; ++i) v.insert(v.end(), {a, b, c, d});
  return v;
}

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

// --- the hover protocol ---

void Main::playWidgetSound(const char* name) const {
  auto copy = static_cast<int32_t>(quorant::Random::uniform() * 5);
  std::shared_ptr<quorant::Sound> sound = quorant::AssetManager::getSound(quorant::cat(name, "_", copy));
  if (sound) sound->play(GlobalSave::soundVol / 100.0);
}

const std::string& Main::setUIHover(const std::string& id, bool playSound) {
  auto now = static_cast<int32_t>(tick);
  if (id == uiHoverID) {
    uiOccupiedTick = now;
    return uiHoverID;
  }
  if (uiOccupiedTick == now) return uiHoverID;
  uiOccupiedTick = now;
  if (id.empty()) setUIDown(false);
  // A drag keeps the hover where the press began; the press's own frame still lets a tap claim
  // a widget that was not hovered yet.
  if (mouseDown() > 1) return uiHoverID;
  uiHoverID = id;
  if (!id.empty() && playSound) playWidgetSound("rollOver");
  return uiHoverID;
}

void Main::setUIDown(bool down, bool playSound) {
  if (playSound && down && !uiIsDown) playWidgetSound("hit");
  uiIsDown = down;
}

namespace main_widgets_detail {

// One behaviour for both buttons: `held` and `released` are the button's frame counts.
int32_t behave(Main& app, const std::string& id, bool disabled, int32_t x, int32_t y, int32_t width, int32_t height,
               const std::function<void()>& callback, bool sounds, int32_t held, int32_t released) {
  if (!disabled && Rectangle(x, y, width, height).containsPoint(app.mouse)) {
    bool wasOwner = app.uiHoverID == id;
    app.setUIHover(id, sounds);
    if (app.uiHoverID != id) return Main::BUTTON_IDLE;
    app.cursor = platform::MouseCursor::POINTER;
    int32_t state = held != 0 ? Main::BUTTON_HELD : Main::BUTTON_HOVERED;
    app.setUIDown(held != 0, sounds);
    if (wasOwner && released == 1 && callback) callback();
    return state;
  }
  if (app.uiHoverID == id) app.setUIHover("", sounds);
  return Main::BUTTON_IDLE;
}

}  // namespace main_widgets_detail

int32_t Main::buttonBehavior(const std::string& id, bool disabled, int32_t x, int32_t y, int32_t width, int32_t height,
                             const std::function<void()>& callback, bool playSounds) {
  if (!Instance) return BUTTON_IDLE;
  Main& app = *Instance;
  return main_widgets_detail::behave(app, id, disabled, x, y, width, height, callback, playSounds, app.mouseDown(),
                                     app.mouseUp());
}

int32_t Main::buttonBehaviorRightClick(const std::string& id, bool disabled, int32_t x, int32_t y, int32_t width,
                                       int32_t height, const std::function<void()>& callback) {
  if (!Instance) return BUTTON_IDLE;
  Main& app = *Instance;
  return main_widgets_detail::behave(app, id, disabled, x, y, width, height, callback, false, app.rightMouseDown(),
                                     app.rightMouseUp());
}

bool Main::addSimpleButton(const std::string& id, quorant::QuadPoolEntity& pool, int32_t x, int32_t y, int32_t width,
                           int32_t height, double scale, const std::function<void()>& callback, bool disabled) {
  using namespace main_widgets_detail;
  auto w = static_cast<int32_t>(std::trunc(width * scale));
  auto h = static_cast<int32_t>(std::trunc(height * scale));
  int32_t state = buttonBehavior(id, disabled, x, y, w, h, callback, true);
  Rectangle cell(SIMPLE_BUTTON_CELL_X[state], 0, SIMPLE_BUTTON_CELL, SIMPLE_BUTTON_CELL);
  Rectangle target(x, y, width * scale, height * scale);
  if (disabled) {
    // Lighter and flatter: the texel times 0.8 plus 0.2.
    QuadPoolEntity::AttribValues greyed{{"color", perVertex(0.8, 0.8, 0.8, 1.0)},
                                        {"colorOffset", perVertex(0.2, 0.2, 0.2, 0.0)}};
    pool.add9Slice(target, cell, SIMPLE_BUTTON_CENTRE, 0, &greyed);
  } else {
    pool.add9Slice(target, cell, SIMPLE_BUTTON_CENTRE, 0, nullptr);
  }
  return state == BUTTON_HELD;
}

bool Main::addSimpleButtonBetter(const std::string& id, quorant::QuadPoolEntity& pool, int32_t x, int32_t y,
                                 int32_t width, int32_t height, double borderScale,
                                 const std::function<void()>& callback, bool disabled, bool selected) {
  using namespace main_widgets_detail;
  // Made once: every quad of every greyed button takes the same arrays.
  static const QuadPoolEntity::AttribValues darkened{{"color", perVertex(0.6, 0.6, 0.6, 1.0)}};
  static const QuadPoolEntity::AttribValues washedOut{{"color", perVertex(0.6, 0.6, 0.6, 1.0)},
                                                      {"colorOffset", perVertex(0.4, 0.4, 0.4, 0.0)}};
  int32_t state = buttonBehavior(id, disabled, x, y, width, height, callback, true);
  double look = SIMPLE_BUTTON_CELL_X[BUTTON_IDLE];
  if (state == BUTTON_HELD || (disabled && selected))
    look = SIMPLE_BUTTON_CELL_X[BUTTON_HELD];
  else if (state == BUTTON_HOVERED)
    look = SIMPLE_BUTTON_CELL_X[BUTTON_HOVERED];
  const QuadPoolEntity::AttribValues* attribs = nullptr;
  if (disabled) attribs = selected ? &darkened : &washedOut;
  pool.add9Slice(Rectangle(x, y, width, height), Rectangle(look, 0, SIMPLE_BUTTON_CELL, SIMPLE_BUTTON_CELL),
                 SIMPLE_BUTTON_CENTRE, 0, attribs, borderScale);
  return state == BUTTON_HELD;
}

// --- the volume and pause control ---

void Main::volumeAndClose() {
  using namespace main_widgets_detail;
  if (!volumeAndCloseEntity) {
    QuadPoolEntity::AttribValues defaults{{"color", std::vector<double>(VERTEX_VALUES, 1.0)},
                                          {"colorOffset", std::vector<double>(VERTEX_VALUES, 0.0)}};
    volumeAndCloseEntity = quorant::makeRef<QuadPoolEntity>(quorant::AssetManager::getImage("ui"), std::nullopt,
                                                            shader::BlockShader::getShader(), std::move(defaults));
    volumeAndCloseEntity->layer = VOLUME_CONTROL_LAYER;
    volumeAndCloseEntity->isTransparent = true;
  }
  QuadPoolEntity& pool = *volumeAndCloseEntity;
  const QuadPoolEntity::AttribValues lit{{"colorOffset", perVertex(0.2, 0.2, 0.2, 0.0)}};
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
      if (frame == "menu" && !(confirmationDialog && confirmationDialog->visible)) {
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
