// Test builds only: a script of input that drives the real program, frame by frame.
//
// The environment variable VARNEL_INPUT_SCRIPT names a text file, one step a line:
//
//   # a comment; blank lines are skipped
//   <frame> move <x> <y>                  the pointer moves to window pixel (x, y)
//   <frame> press <x> <y> [left|middle|right]    a button goes down there (left by default)
//   <frame> release <x> <y> [left|middle|right]  and up again
//   <frame> key <name>                    a key goes down and up (SDL's key names: a, Return,
//                                         Escape, Backspace, Tab, Left, F1 ...)
//   <frame> keydown <name>                a key goes down and stays held (no repeats) ...
//   <frame> keyup <name>                  ... until it goes up again
//   <frame> touch <id> down|move|up <x> <y>   a finger (its id a whole number from 0) goes down,
//                                         moves or lifts at window pixel (x, y), as the kit's
//                                         finger events (positions over the window's size)
//   <frame> wheel <steps>                 the mouse wheel turns by whole steps (positive away
//                                         from the player, as scrolling up; -100 to 100, not 0)
//   <frame> resize <w> <h>                the window becomes w x h pixels (each 1 to 16384)
//   <frame> text <text>                   typed text: the rest of the line, as it stands
//   <frame> wait-world                    the script's frames stop counting until a world has
//                                         played a frame (loading and generating take their time)
//   <frame> wait-idle                     the script's frames stop counting until a whole frame
//                                         passed with no background work in flight: no file
//                                         dialog, read or write, no other work whose result the
//                                         main thread awaits, nothing the game reported busy
//                                         (noteBusy: a backup or restore running). A dialog
//                                         waiting for its answer is in flight: the dialog line
//                                         comes before the wait. After MAX_IDLE_WAIT_FRAMES
//                                         the count goes on, with a line on standard error
//   <frame> shot <file.png>               the frame drawn is saved as a PNG
//   <frame> dialog <path>|cancel          the next file dialog (open or save) chooses that path,
//                                         the rest of the line, or is cancelled; one that opens
//                                         first waits for it (see ScriptedDialogs)
//   <frame> services <site> <multiplayer> <ca-file>
//                                         the online services move to the tests' own servers:
//                                         the site's address, the multiplayer server's (ws:// or
//                                         wss://) and the PEM file of the authority to trust in
//                                         place of the system's; "-" keeps a word's default
//   <frame> skip-start-up                 from here on the start-up screen's frames are run but
//                                         not drawn or shown, as long as no step is due in them
//                                         and no background work is in flight: the script's count
//                                         and the clock go on as though each had been drawn, so
//                                         the screen ends at the same frame and at the same time
//                                         (what comes after is the same run, without those frames)
//   <frame> quit                          the program quits, as closing its window does
//
// Frames count the frames the window has drawn (0 is the first), except those spent in a
// wait-world or wait-idle and those the engine spends before its start-up screen runs (reading
// its images and building the game take the time the machine needs, so the start-up screen and
// the title page after it begin at the same frame however loaded the machine is); a line's frame
// is never below the one before it. The steps of a frame reach the
// kit's queue before its events are read, so they travel the same road as the system's, and a
// shot is taken after the frame is drawn. A malformed line stops the whole script before it
// starts, with an error naming the line; the program then runs without it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class InputScript {
 public:
  static constexpr const char* ENVIRONMENT_VARIABLE = "VARNEL_INPUT_SCRIPT";
  // The most frames a wait-idle waits (work that never ends must not hang the run).
  static constexpr int64_t MAX_IDLE_WAIT_FRAMES = 1500;
  // Longest script file read (a script is a few hundred lines).
  static constexpr size_t MAX_BYTES = 1 << 20;

  enum class Action {
    MOVE,
    PRESS,
    RELEASE,
    KEY,
    KEY_DOWN,
    KEY_UP,
    TOUCH_DOWN,
    TOUCH_MOVE,
    TOUCH_UP,
    WHEEL,
    RESIZE,
    TEXT,
    WAIT_WORLD,
    WAIT_IDLE,
    SHOT,
    DIALOG,
    SERVICES,
    SKIP_START_UP,
    QUIT
  };
  // The most wheel steps one line turns.
  static constexpr int32_t MAX_WHEEL_STEPS = 100;
  // The largest window side a resize asks for.
  static constexpr int32_t MAX_WINDOW_SIDE = 16384;
  struct Step {
    int64_t frame = 0;
    Action action = Action::MOVE;
    int32_t x = 0;               // or a resize's width
    int32_t y = 0;               // or its height, or the wheel's steps
    int32_t button = 0;          // 0 left, 1 middle, 2 right, as the application's callbacks count them
    int32_t keyCode = 0;         // the kit's key code of `key`
    int32_t finger = 0;          // a touch's id
    std::string text;            // the typed text, the shot's file, the dialog's path ("" cancels),
                                 // or the services' site ("" keeps the default)
    std::string multiplayerUrl;  // the services' multiplayer server ("" keeps the default)
    std::string caFile;          // the services' authority ("" trusts the system's store)
    int32_t line = 0;            // 1-based, for messages
  };

  // Parses a whole script. On failure returns none with `error` naming the line and the fault.
  static std::optional<InputScript> parse(std::string_view text, std::string& error);
  // The script the environment names: none when the variable is unset or empty, or when the
  // file cannot be read or is malformed (then the reason is written to standard error).
  static std::optional<InputScript> fromEnvironment();
  // Whether the environment names a script (the program then fixes its random source and clock).
  static bool requested();

  // The steps of the frame the window is about to draw; advances the script's frame count
  // unless it is waiting for a world. Call once per drawn frame, before its events are read.
  std::vector<Step> stepsForNextFrame();
  bool finished() const { return next_ >= steps_.size() && !waiting_ && !waitingIdle_; }
  const std::vector<Step>& steps() const { return steps_; }

  // The game calls this in every frame a world is played; it ends a wait-world.
  static void noteWorldPlayed();
  // The game calls this in every frame in which work of its own runs over several frames (a
  // backup, a restore); a wait-idle waits for a frame without it.
  static void noteBusy();
  // The engine calls this in every frame it spends before its start-up screen runs: the script's
  // count stands still in it (the steps already due still come).
  static void noteStartingUp();
  // Frames drawn since the script started (waits and skipped frames included): the fixed clock's
  // time base.
  static int64_t framesDrawn();
  // The start-up screen asks, after running a frame, whether it may run the next one at once
  // without drawing it: true (and the frame is counted as drawn) when a skip-start-up step ran,
  // a step is still to come but none is due in the next frame, no wait runs and no background
  // work is in flight.
  static bool skipFrame();
  // Whether a script was read and runs (a malformed one that was left out does not).
  static bool running();

  // What a services step sets beyond the network's trust, which the platform sets itself: the
  // program's addresses (the game's own layer keeps them). Empty words restore the defaults.
  using ServicesHandler = std::function<void(const std::string& site, const std::string& multiplayer)>;
  static void setServicesHandler(ServicesHandler handler);
  // Applies a services step: the trust of HTTP and WebSocket connections, then the handler.
  static void applyServices(const Step& step);

  static void resetStatics();

 private:
  std::vector<Step> steps_;
  size_t next_ = 0;
  int64_t frame_ = 0;
  bool waiting_ = false;
  bool waitingIdle_ = false;
  bool skipStartUp_ = false;
  int64_t idleWaitFrames_ = 0;
};

}  // namespace platform
