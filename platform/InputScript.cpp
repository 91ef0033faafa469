/*
 * Turns a text of numbered input steps into a list and hands the steps out frame by frame.
 * fromEnvironment reads and parses the file and resets the shared counters; after that, one
 * stepsForNextFrame call per drawn frame returns what is due. The note functions leave flags in
 * file-level atomics, which the next stepsForNextFrame call reads to decide whether a wait ends or
 * the count stands still. skipFrame works between two such calls, using up an allowance the last
 * call computed and leaving a tally the next one adds to its count. The position in the script
 * belongs to the InputScript object, while the flags and counters are shared by the whole process.
 */
#include "platform/InputScript.hpp"

#include <SDL2/SDL.h>

#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>

#include "platform/MainThread.hpp"
#include "platform/StaticReset.hpp"
#include "platform/net/Http.hpp"
#include "platform/net/WebSocket.hpp"

namespace platform {

namespace input_script_detail {

// Each of these is atomic by itself, but they are not updated together as a group. The flags are
// set by the note functions and taken with exchange(false), which reads and clears in one step, so
// a note that arrives at that moment is either seen now or kept for the next look.
std::atomic<bool> worldPlayed{false};
std::atomic<bool> busy{false};
std::atomic<bool> startingUp{false};
// Goes up for every frame, drawn or skipped, also while a wait runs. The script's own frame_
// stands still in waits, so the two numbers drift apart and must not be used for one another.
std::atomic<int64_t> drawn{0};
std::atomic<bool> running{false};
// Frames the next one may skip (none due in them), and those skipped since the last drawn one.
std::atomic<int64_t> skippable{0};
std::atomic<int64_t> skipped{0};
// A function-local static is built on first use, so a handler can be set even from another file's
// static initialiser without depending on the order in which files are initialised.
InputScript::ServicesHandler& servicesHandler() {
  static InputScript::ServicesHandler handler;
  return handler;
}

// The next word of `rest` (spaces and tabs between words), taken off its front.
std::string_view takeWord(std::string_view& rest) {
  // Leading blanks are skipped but the blanks after the word stay in `rest`. The text and dialog
  // actions rely on this: they drop exactly one separator and keep the others as part of their
  // text.
  size_t start = rest.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  size_t end = rest.find_first_of(" \t", start);
  std::string_view word = rest.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  return word;
}

// Accepts a word only if all of it is a number that fits T. from_chars stops at the first
// character it cannot use, so "12x" is caught by comparing the end pointer, and a value too large
// for T is caught by the error code. A leading minus is accepted, a leading plus is not.
template <typename T>
std::optional<T> integerOf(std::string_view word) {
  T value{};
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || word.empty()) return std::nullopt;
  return value;
}

std::optional<int32_t> buttonOf(std::string_view word) {
  // An empty word means the line ended after its coordinates, which selects the left button rather
  // than failing.
  if (word.empty() || word == "left") return 0;
  if (word == "middle") return 1;
  if (word == "right") return 2;
  return std::nullopt;
}

}  // namespace input_script_detail

std::optional<InputScript> InputScript::parse(std::string_view text, std::string& error) {
  using namespace input_script_detail;
  InputScript script;
  int32_t lineNumber = 0;
  int64_t lastFrame = 0;
  // The second condition lets an empty text pass through once, which gives a valid script with no
  // steps. A final newline adds no extra line, because the text is then empty and the loop ends.
  while (!text.empty() || lineNumber == 0) {
    ++lineNumber;
    size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    // Files with CRLF line ends would otherwise carry the '\r' into the last word, and "quit\r"
    // would be an unknown action.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Captures by reference, so the message shows the current line and number. It returns nullopt,
    // which lets a caller write the error and leave parse in one return statement.
    auto fail = [&](const std::string& why) {
      error = "Input script line " + std::to_string(lineNumber) + ": " + why + " (\"" + std::string(line) + "\")";
      return std::nullopt;
    };
    std::string_view rest = line;
    std::string_view first = takeWord(rest);
    if (first.empty() || first.front() == '#') continue;

    Step step;
    step.line = lineNumber;
    std::optional<int64_t> frame = integerOf<int64_t>(first);
    if (!frame || *frame < 0) return fail("a line starts with its frame, a whole number from 0");
    // stepsForNextFrame walks the list with a single index and stops at the first step that is not
    // yet due, so frames must never decrease. Equal frames are allowed and keep the order of their
    // lines.
    if (*frame < lastFrame) return fail("its frame comes before the previous line's");
    step.frame = lastFrame = *frame;

    std::string_view action = takeWord(rest);
    // Takes two words off `rest` in separate statements, which fixes the order as x, then y. The
    // step is written only when both are numbers. Negative values pass here; an action with a
    // narrower range checks it itself.
    auto point = [&]() -> bool {
      std::optional<int32_t> x = integerOf<int32_t>(takeWord(rest));
      std::optional<int32_t> y = integerOf<int32_t>(takeWord(rest));
      if (!x || !y) return false;
      step.x = *x;
      step.y = *y;
      return true;
    };
    if (action == "move") {
      step.action = Action::MOVE;
      if (!point()) return fail("move needs the whole pixels x and y");
    } else if (action == "press" || action == "release") {
      step.action = action == "press" ? Action::PRESS : Action::RELEASE;
      if (!point()) return fail(std::string(action) + " needs the whole pixels x and y");
      std::optional<int32_t> button = buttonOf(takeWord(rest));
      if (!button) return fail("the button is left, middle or right");
      step.button = *button;
    } else if (action == "key" || action == "keydown" || action == "keyup") {
      step.action = action == "key" ? Action::KEY : (action == "keydown" ? Action::KEY_DOWN : Action::KEY_UP);
      // SDL needs a terminated string, which a string_view does not promise, hence the copy. Just
      // one word is taken, so a key name with a space in it does not work: "key Left Shift" finds
      // the key Left and is then refused for its extra word.
      std::string name(takeWord(rest));
      step.keyCode = name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
      if (step.keyCode == SDLK_UNKNOWN)
        return fail(std::string(action) + " needs a key name (a, Return, Escape, Backspace ...)");
    } else if (action == "touch") {
      std::optional<int32_t> finger = integerOf<int32_t>(takeWord(rest));
      std::string_view phase = takeWord(rest);
      if (!finger || *finger < 0) return fail("touch needs the finger's id, a whole number from 0");
      if (phase == "down")
        step.action = Action::TOUCH_DOWN;
      else if (phase == "move")
        step.action = Action::TOUCH_MOVE;
      else if (phase == "up")
        step.action = Action::TOUCH_UP;
      else
        return fail("a touch goes down, move or up");
      step.finger = *finger;
      if (!point()) return fail("touch needs the whole pixels x and y");
    } else if (action == "wheel") {
      step.action = Action::WHEEL;
      std::optional<int32_t> steps = integerOf<int32_t>(takeWord(rest));
      // Zero is refused as well as the values beyond the limit: -100 and 100 pass, 101 does not.
      // The count travels in step.y.
      if (!steps || *steps == 0 || *steps < -MAX_WHEEL_STEPS || *steps > MAX_WHEEL_STEPS)
        return fail("wheel needs the whole steps to turn, -" + std::to_string(MAX_WHEEL_STEPS) + " to " +
                    std::to_string(MAX_WHEEL_STEPS) + " and not 0");
      step.y = *steps;
    } else if (action == "resize") {
      step.action = Action::RESIZE;
      // point() must run first, as the range checks read the x and y it stores. If it fails, the
      // || chain stops before they are looked at.
      if (!point() || step.x < 1 || step.y < 1 || step.x > MAX_WINDOW_SIDE || step.y > MAX_WINDOW_SIDE)
        return fail("resize needs the window's width and height, whole pixels from 1 to " +
                    std::to_string(MAX_WINDOW_SIDE));
    } else if (action == "text") {
      step.action = Action::TEXT;
      // One space after the word separates; the rest is the text, spaces included.
      if (rest.size() < 2) return fail("text needs the text to type");
      // `rest` still begins with the separator. For "text  hi", with two blanks, it is "  hi" and
      // the step types " hi". It is not consumed here, which is why the check for extra words
      // below leaves this action out.
      step.text = std::string(rest.substr(1));
    } else if (action == "wait-world") {
      step.action = Action::WAIT_WORLD;
    } else if (action == "wait-idle") {
      step.action = Action::WAIT_IDLE;
    } else if (action == "shot") {
      step.action = Action::SHOT;
      step.text = std::string(takeWord(rest));
      // Five characters are the shortest name with something before the ending: "a.png" passes,
      // ".png" does not. The comparison is case-sensitive, so ".PNG" is refused.
      if (step.text.size() < 5 || step.text.substr(step.text.size() - 4) != ".png")
        return fail("shot needs a file name ending in .png");
    } else if (action == "dialog") {
      step.action = Action::DIALOG;
      if (rest.size() < 2) return fail("dialog needs the path to choose, or cancel");
      step.text = std::string(rest.substr(1));
      // An empty text is the mark for a cancelled dialog. The whole remainder has to equal
      // "cancel", so "cancel.txt" is still a path.
      if (step.text == "cancel") step.text.clear();
    } else if (action == "services") {
      step.action = Action::SERVICES;
      // The elements of a braced list are evaluated from left to right, so the three words arrive
      // in the order of the line. A missing word is empty, and checking the last is enough because
      // an earlier one cannot be missing without it.
      std::string_view words[3] = {takeWord(rest), takeWord(rest), takeWord(rest)};
      if (words[2].empty())
        return fail("services needs the site, the multiplayer server and the CA file (\"-\" for none)");
      auto wordOf = [](std::string_view word) { return word == "-" ? std::string() : std::string(word); };
      step.text = wordOf(words[0]);
      step.multiplayerUrl = wordOf(words[1]);
      step.caFile = wordOf(words[2]);
    } else if (action == "skip-start-up") {
      step.action = Action::SKIP_START_UP;
    } else if (action == "quit") {
      step.action = Action::QUIT;
    } else if (action.empty()) {
      return fail("the frame needs an action");
    } else {
      return fail("unknown action \"" + std::string(action) + "\"");
    }
    // Reached by every action that parsed, so a stray word stops the script instead of being
    // ignored. Text and dialog take the remainder of the line as it stands and would always fail
    // this.
    if (step.action != Action::TEXT && step.action != Action::DIALOG && !takeWord(rest).empty())
      return fail("more words than the action takes");
    script.steps_.push_back(std::move(step));
  }
  return script;
}

bool InputScript::requested() {
  const char* path = std::getenv(ENVIRONMENT_VARIABLE);
  return path && *path;
}

std::optional<InputScript> InputScript::fromEnvironment() {
  if (!requested()) return std::nullopt;
  const std::string path = std::getenv(ENVIRONMENT_VARIABLE);
  std::ifstream in(path, std::ios::binary);
  std::string text;
  if (in) {
    // One byte more than the limit is asked for, to tell a file of exactly MAX_BYTES from a longer
    // one without measuring it first. gcount then cuts the buffer to what was really read.
    text.resize(MAX_BYTES + 1);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
  }
  std::string error;
  // A file shorter than the buffer ends the read with both the fail and end-of-file bits set,
  // which is the normal case. A stream that failed without reaching the end could not be opened or
  // read.
  if (!in && !in.eof()) {
    error = "Input script " + path + " cannot be read";
  } else if (text.size() > MAX_BYTES) {
    error = "Input script " + path + " is longer than " + std::to_string(MAX_BYTES) + " bytes";
  } else if (std::optional<InputScript> script = parse(text, error)) {
    // Starts the shared counters afresh, so frames drawn or noted before this point do not count
    // for the script. This happens only after a successful parse; a refused script leaves them,
    // and `running`, as they were.
    input_script_detail::drawn = 0;
    input_script_detail::worldPlayed = false;
    input_script_detail::busy = false;
    input_script_detail::startingUp = false;
    input_script_detail::skippable = 0;
    input_script_detail::skipped = 0;
    input_script_detail::running = true;
    return script;
  }
  std::fprintf(stderr, "%s; running without it.\n", error.c_str());
  std::fflush(stderr);
  return std::nullopt;
}

// Works in a fixed order: count the frame, add the skipped ones, settle a running wait, collect
// the due steps, then advance frame_ and work out the next skip allowance. An early return for a
// wait leaves frame_ where it is and the allowance at 0, so the script stands still and no frame
// is skipped while waiting.
std::vector<InputScript::Step> InputScript::stepsForNextFrame() {
  using namespace input_script_detail;
  ++drawn;
  // The frames skipped since the last drawn one were this script's frames too.
  frame_ += skipped.exchange(0);
  skippable = 0;
  // A frame of the engine's start-up took as long as its reading took: it is not one of ours.
  const bool startUpFrame = startingUp.exchange(false);
  std::vector<Step> due;
  if (waiting_) {
    // The flag is consumed here. Once a world has played, this same call goes on to the steps
    // below with the frame number the wait stopped at: after a wait-world at 10, a step at 10
    // comes in this call and one at 12 two calls later.
    if (!worldPlayed.exchange(false)) return due;
    waiting_ = false;
  }
  if (waitingIdle_) {
    // Both are read: the flag of the frame just drawn is cleared for the next one.
    const bool noted = busy.exchange(false);
    // The counter goes up only in a frame that is still busy, and the busy look that brings it to
    // MAX_IDLE_WAIT_FRAMES falls through instead of returning. That tells the two endings apart
    // below: a wait that ended because work finished still has a lower count and prints nothing.
    if ((noted || MainThread::outstanding() > 0) && ++idleWaitFrames_ < MAX_IDLE_WAIT_FRAMES) return due;
    if (idleWaitFrames_ >= MAX_IDLE_WAIT_FRAMES) {
      // next_ was moved past the wait-idle step when it was taken and does not move during the
      // wait, so next_ - 1 is still that step and gives its line.
      std::fprintf(stderr, "Input script line %d: still busy after %lld frames; going on.\n", steps_[next_ - 1].line,
                   static_cast<long long>(MAX_IDLE_WAIT_FRAMES));
      std::fflush(stderr);
    }
    waitingIdle_ = false;
  }
  // Compares with <= so that steps sharing a frame come out together, and those behind a wait on
  // the same frame are still picked up once it ends.
  while (next_ < steps_.size() && steps_[next_].frame <= frame_) {
    const Step& step = steps_[next_++];
    if (step.action == Action::WAIT_WORLD) {
      // A world already on screen plays its next frame at once; the count resumes after it.
      worldPlayed = false;
      waiting_ = true;
      // Steps collected before the wait are still returned for this frame; those after it stay in
      // the list until the wait is over.
      return due;
    }
    if (step.action == Action::WAIT_IDLE) {
      // What this frame's steps start shows in the frame: the first look is after it.
      busy = false;
      waitingIdle_ = true;
      idleWaitFrames_ = 0;
      return due;
    }
    // Handled here and never given to the caller. It stays on for the rest of the script, and the
    // loop goes on because it takes no frame of its own.
    if (step.action == Action::SKIP_START_UP) {
      skipStartUp_ = true;
      continue;
    }
    due.push_back(step);
  }
  // Due steps are delivered, but frame_ is not advanced, so the next call looks at the same frame
  // number again. The allowance also stays 0.
  if (startUpFrame) return due;
  ++frame_;
  // The frames after this one that have no step due. Once every step ran none is skipped: a
  // screen that never ends (one held by a pause) must not hold the frame for ever.
  if (skipStartUp_ && next_ < steps_.size()) skippable = steps_[next_].frame - frame_;
  return due;
}

void InputScript::noteWorldPlayed() { input_script_detail::worldPlayed = true; }

void InputScript::noteBusy() { input_script_detail::busy = true; }

void InputScript::noteStartingUp() { input_script_detail::startingUp = true; }

int64_t InputScript::framesDrawn() { return input_script_detail::drawn; }

// Moves one frame from the allowance to the tally. If frame 5 was just drawn and the next step is
// due at 9, frame_ is 6 and the allowance 3: frames 6, 7 and 8 can be skipped, the fourth request
// gets false, and the next stepsForNextFrame call adds 3 to reach 9 and delivers the step on time.
bool InputScript::skipFrame() {
  using namespace input_script_detail;
  // Work in flight finishes in real time, which skipped frames do not take.
  if (skippable <= 0 || busy || MainThread::outstanding() > 0) return false;
  --skippable;
  ++skipped;
  // The clock is based on this count, so time advances by a skipped frame just as by a drawn one.
  ++drawn;
  return true;
}

bool InputScript::running() { return input_script_detail::running; }

void InputScript::setServicesHandler(ServicesHandler handler) {
  input_script_detail::servicesHandler() = std::move(handler);
}

// The certificate trust is set before the handler runs, so it is already in place when the
// addresses change. It is compiled in only where VARNEL_TEST_HOOKS is non-zero; the handler is
// called either way, if one was set.
void InputScript::applyServices(const Step& step) {
#if VARNEL_TEST_HOOKS
  net::Http::setTestTrust(step.caFile);
  net::WebSocket::setTestTrust(step.caFile);
#endif
  if (input_script_detail::servicesHandler()) input_script_detail::servicesHandler()(step.text, step.multiplayerUrl);
}

// Clears the process-wide flags and counters but keeps the services handler. An InputScript object
// that still exists also keeps its own position and waits, as those are ordinary members.
void InputScript::resetStatics() {
  input_script_detail::worldPlayed = false;
  input_script_detail::busy = false;
  input_script_detail::startingUp = false;
  input_script_detail::drawn = 0;
  input_script_detail::skippable = 0;
  input_script_detail::skipped = 0;
  input_script_detail::running = false;
}
VARNEL_RESET_STATICS(InputScript::resetStatics);

}  // namespace platform
