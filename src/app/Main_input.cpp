// How the kit's input reaches the game: held back while the fade overlay shows, recorded by the
// engine, then forwarded to the open world; Escape leaves full screen outside a running world;
// with touch controls on, touches drive an on-screen pad and three buttons by pressing the
// player's bound keys; losing the window's focus lets go of every key and may pause the world.
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "app/Game.hpp"
#include "app/Main.hpp"
#include "globalsave/GlobalSave.hpp"
#include "inventory/Inventory.hpp"
#include "quorant/Audio.hpp"
#include "quorant/Mathz.hpp"
#include "screens/Menu_Pause.hpp"

namespace varnel {

using quorant::Dyn;

namespace main_input_detail {

// Touch record keys and the kinds of touch.
constexpr const char* TOUCH_TYPE = "type";
constexpr const char* TOUCH_X = "x";
constexpr const char* TOUCH_Y = "y";
constexpr const char* TOUCH_TICK = "tick";
constexpr const char* TOUCH_PRESSED = "pressed";
constexpr const char* TOUCH_AFTER_TAP = "afterQuickShiftClick";
constexpr const char* PAD = "pad";

// The three touch buttons, in the order a touch is tested against them.
struct TouchButton {
  const char* type;
  const char* binding;
  quorant::Point TutorialAndTouch::*position;
  bool TutorialAndTouch::*pressed;
};
const TouchButton TOUCH_BUTTONS[] = {
    {"btn2", "inventory", &TutorialAndTouch::touchButtonPosition3, &TutorialAndTouch::touchButtonPressed3},
    {"btn3", "dropItem", &TutorialAndTouch::touchButtonPosition2, &TutorialAndTouch::touchButtonPressed2},
    {"btn4", "commands", &TutorialAndTouch::touchButtonPosition1, &TutorialAndTouch::touchButtonPressed1},
};

// The pad's directions: the binding each presses and the flag the pad is drawn with.
struct PadDirection {
  const char* binding;
  bool TutorialAndTouch::*pressed;
};
const PadDirection PAD_DIRECTIONS[] = {
    {"left", &TutorialAndTouch::touchPad4Pressed},
    {"right", &TutorialAndTouch::touchPad2Pressed},
    {"up", &TutorialAndTouch::touchPad1Pressed},
    {"down", &TutorialAndTouch::touchPad3Pressed},
};

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

}  // namespace main_input_detail

bool Main::inWorld() const { return frame == "game" && game; }

void Main::keyPreventDefault() {
  if (platform::Window* w = get_window()) w->preventKeyDefault();
}

// --- keys ---

void Main::onKeyDown(int32_t keyCode, int32_t modifier) {
  if (fadeOpacity != 0) return;
  Quorant::onKeyDown(keyCode, modifier);
  if (keyCode == TAB_KEY) {
    keyPreventDefault();
  } else if (keyCode == ESCAPE_KEY && keyDown(ESCAPE_KEY) == 1 && (!inWorld() || game->get_pawsed()) &&
             fullscreenCache) {
    // Back to a window, and this Escape goes no further.
    platform::Window* w = get_window();
    if (w) {
      w->set_minimized(false);
      w->set_maximized(false);
      w->set_fullscreen(false);
    }
    fullscreenCache = w && w->get_fullscreen();
    return;
  }
  if (inWorld()) game->onKeyDown(keyCode);
}

// --- mouse ---

void Main::onMouseDown(double x, double y, int32_t button) {
  if (fadeOpacity != 0) return;
  Quorant::onMouseDown(x, y, button);
  if (!inWorld()) return;
  if (button == 0)
    game->mD2();
  else if (button == 1)
    game->mMC();
  else if (button == 2)
    game->rMD();
}

void Main::onMouseUp(double x, double y, int32_t button) {
  if (fadeOpacity != 0) return;
  Quorant::onMouseUp(x, y, button);
  // Taken as they stand: what the calls add waits for no later release.
  auto calls = callOnMouseUp;
  for (auto& [name, call] : calls)
    if (call) call();
  callOnMouseUp = {};
  if (!inWorld()) return;
  if (button == 0)
    game->mU2();
  else if (button == 2)
    game->rMU();
}

void Main::onMouseWheel(double deltaX, double deltaY, platform::MouseWheelMode deltaMode) {
  Quorant::onMouseWheel(deltaX, deltaY, deltaMode);
  if (inWorld()) game->mouseWheelHandler();
}

// --- touch controls ---

bool Main::touchGateOpen() const {
  return GlobalSave::touchControls && game && game->blackScreen && game->blackScreen->currentFrame == 1;
}

void Main::releaseTouch(const Dyn& record, bool asTap) {
  using namespace main_input_detail;
  std::string type = record.get(TOUCH_TYPE).asString();
  if (type == PAD) {
    for (const PadDirection& d : PAD_DIRECTIONS) {
      if (auto code = GlobalSave::getKeyBinding(d.binding)) onKeyUpOverride(*code);
    }
    for (const PadDirection& d : PAD_DIRECTIONS) game->tutorialTouch.*d.pressed = false;
    return;
  }
  for (const TouchButton& b : TOUCH_BUTTONS) {
    if (type != b.type) continue;
    if (auto code = GlobalSave::getKeyBinding(b.binding)) onKeyUpOverride(*code);
    game->tutorialTouch.*b.pressed = false;
    return;
  }
  if (record.get(TOUCH_PRESSED).truthy()) {
    // The held press that the world logic started for this touch ends.
    if (record.get(TOUCH_AFTER_TAP).truthy()) {
      game->mouse.rMouseD = 0;
      game->mouse.waitTillRightMouseIsUp = false;
    } else {
      game->mouse.mouseD = 0;
      game->mouse.waitTillMouseIsUp = false;
    }
  } else if (asTap) {
    quickShiftClick = static_cast<int32_t>(std::floor(get_fps() / 3.0 + 3));
  }
}

void Main::onTouchStart(const platform::Touch& touch) {
  using namespace main_input_detail;
  if (fadeOpacity != 0 || frame != "game" || !touchGateOpen()) return;
  Quorant::onTouchStart(touch);
  const TouchRecord& engineTouch = touches[touch.id];
  double x = engineTouch.x, y = engineTouch.y;
  // A record under the same id means its end never came: let go of what it holds first, or
  // its keys would stay pressed for good.
  if (auto old = mouses.find(touch.id); old != mouses.end()) releaseTouch(old->second, false);
  Dyn record = Dyn::record({{TOUCH_TYPE, Dyn("")},
                            {TOUCH_X, Dyn(x)},
                            {TOUCH_Y, Dyn(y)},
                            {TOUCH_TICK, Dyn(static_cast<int32_t>(tick))},
                            {TOUCH_PRESSED, Dyn(false)},
                            {TOUCH_AFTER_TAP, Dyn(false)}});
  mouses[touch.id] = record;
  if (game->inventario && game->inventario->currentFrame != 1) return;

  TutorialAndTouch& controls = game->tutorialTouch;
  double s = controls.touchScale;
  const quorant::Point& pad = controls.touchPadPosition;
  if (quorant::Mathz::distance(x - pad.x, y - pad.y) < TOUCH_PAD_RADIUS * s) {
    record.set(TOUCH_TYPE, Dyn(PAD));
    doMousePadLogic(touch.id);
    return;
  }
  for (const TouchButton& b : TOUCH_BUTTONS) {
    const quorant::Point& p = controls.*b.position;
    if (x < p.x || x >= p.x + TOUCH_BUTTON_WIDTH * s || y < p.y || y >= p.y + TOUCH_BUTTON_HEIGHT * s) continue;
    if (auto code = GlobalSave::getKeyBinding(b.binding)) onKeyDownOverride(*code);
    record.set(TOUCH_TYPE, Dyn(b.type));
    controls.*b.pressed = true;
    return;
  }
  // A touch in the world. The kit makes no mouse events of touches, so the touch itself puts
  // the pointer where the finger is, for the pick below and for what the press will act on.
  mouse = quorant::Point(quorant::Mathz::truncateToInt(std::floor(x)), quorant::Mathz::truncateToInt(std::floor(y)));
  auto pick = GlobalSave::getKeyBinding("pick");
  if (keyDown(LEFT_ALT_KEY) != 0 || (pick && keyDown(*pick) != 0)) {
    game->mMC();
  } else if (quickShiftClick >= 1) {
    record.set(TOUCH_AFTER_TAP, Dyn(true));
  }
}

void Main::onTouchMove(const platform::Touch& touch) {
  using namespace main_input_detail;
  if (!touchGateOpen()) return;
  Quorant::onTouchMove(touch);
  auto it = mouses.find(touch.id);
  if (it == mouses.end()) return;
  auto engineTouch = touches.find(touch.id);
  if (engineTouch == touches.end()) return;
  Dyn& record = it->second;
  record.set(TOUCH_X, Dyn(engineTouch->second.x));
  record.set(TOUCH_Y, Dyn(engineTouch->second.y));
  std::string type = record.get(TOUCH_TYPE).asString();
  if (type == PAD) {
    doMousePadLogic(touch.id);
    return;
  }
  if (!startsWith(type, "btn")) {
    mouse = quorant::Point(quorant::Mathz::truncateToInt(std::floor(engineTouch->second.x)),
                           quorant::Mathz::truncateToInt(std::floor(engineTouch->second.y)));
  }
}

void Main::onTouchEnd(const platform::Touch& touch) {
  if (!touchGateOpen()) return;
  Quorant::onTouchEnd(touch);
  auto it = mouses.find(touch.id);
  if (it == mouses.end()) return;
  Dyn record = it->second;
  releaseTouch(record, true);
  mouses.erase(touch.id);
}

void Main::onTouchCancel(const platform::Touch& touch) {
  // Only the engine forgets the touch: its record and the keys it holds stay until a touch with
  // the same id ends (or starts again).
  if (GlobalSave::touchControls) Quorant::onTouchEnd(touch);
}

void Main::doMousePadLogic(int32_t touchId) {
  using namespace main_input_detail;
  auto it = mouses.find(touchId);
  if (it == mouses.end() || !game) return;
  double x = it->second.get(TOUCH_X).asFloat(), y = it->second.get(TOUCH_Y).asFloat();
  TutorialAndTouch& controls = game->tutorialTouch;
  double px = controls.touchPadPosition.x, py = controls.touchPadPosition.y;
  double dead = TOUCH_PAD_DEAD_ZONE * controls.touchScale;
  // Each direction on its own: a diagonal presses two keys, the square round the centre none.
  const bool held[] = {x<px - dead, x> px + dead, y<py - dead, y> py + dead};
  for (size_t i = 0; i < std::size(PAD_DIRECTIONS); ++i) {
    const PadDirection& d = PAD_DIRECTIONS[i];
    auto code = GlobalSave::getKeyBinding(d.binding);
    if (held[i]) {
      if (code && keyDown(*code) == 0) onKeyDownOverride(*code);
      controls.*d.pressed = true;
    } else {
      if (code) onKeyUpOverride(*code);
      controls.*d.pressed = false;
    }
  }
}

// --- window focus ---

void Main::onWindowFocusOut() {
  Quorant::onWindowFocusOut();
  if (GlobalSave::focusPause) {
    quorant::Audio::set_masterVolume(0);
    if (!wasDeactivated) wasPawsed = game && game->get_pawsed();
    wasDeactivated = true;
    if (game) game->set_pawsed(true);
  }
  // Every held key counts as released now: its key-up may never arrive here. No key-up event
  // fires and the world hears of none.
  auto held = isDown;
  for (const auto& [key, pressTick] : held) releaseKey(key);
}

void Main::onWindowFocusIn() {
  Quorant::onWindowFocusIn();
  if (!GlobalSave::focusPause) return;
  quorant::Audio::set_masterVolume(MUTED ? 0 : 1);
  wasDeactivated = false;
  if (game) game->set_pawsed(wasPawsed);
}

}  // namespace varnel
