// The program's entry: the class start-up, then the application, inside one error guard.
//
// An error that escapes anywhere (the class start-up, the construction of `Main`, the window,
// any frame or input handler) ends the program here: its text goes to the trace and to a message
// box captioned "Error", and the process exits with -1. Nothing is saved on that path: the exit
// event, on which storages write themselves, runs only when the loop ends normally.
//
// Not crashes, and so without the box: no display to open the window on (one line on standard
// error, status 1), and a failed exit save (its line, status 1). SIGTERM and SIGINT quit like
// closing the window (status 0, or 1 after a failed exit save).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace varnel {

class Main;

class ProcessEntry {
 public:
  using MessageBox = std::function<void(const std::string& caption, const std::string& text)>;
  using MainFactory = std::function<std::unique_ptr<Main>()>;

  static constexpr const char* ERROR_CAPTION = "Error";

  // The whole program; returns the process exit code: the loop's result, or -1 after an error.
  // `makeMain` (null: a plain Main) and `box` (null: the system's message box) let tests look
  // inside.
  static int run(const MainFactory& makeMain = nullptr, const MessageBox& box = nullptr);
  // Runs `body` inside the guard and returns its result, or -1 when an error escaped.
  static int guarded(const std::function<int()>& body, const MessageBox& box = nullptr);
  // The application entry: makes `Main` (before any window), opens the window, runs the event
  // loop; the loop's result code once the exit event has run, 1 when there is no display.
  static int createStep(const MainFactory& makeMain = nullptr);
  // The line written when there is no display; `why` is the missing display's clause.
  static std::string noDisplayMessage(const std::string& why);

#if VARNEL_TEST_HOOKS
  // A run driven by an input script (platform/InputScript.hpp) draws the same chances and sees
  // the same clocks every time: a seeded random source, a wall clock from 15 June 2026,
  // 12:00 UTC, and the engine's timer from 0, both one 20 ms step a drawn frame.
  static constexpr uint64_t SCRIPT_RANDOM_SEED = 44;
  static constexpr double SCRIPT_CLOCK_START_MILLIS = 1781524800000.0;
  static constexpr int64_t SCRIPT_FRAME_MILLIS = 20;
  static void fixChanceAndClockForScript();
#endif
};

}  // namespace varnel
