// SIGTERM and SIGINT as a request to quit.
//
// Once `install` has run, the first of these signals does not end the process: it only sets a
// flag that the window loop reads like a click on the window's close button, so the program
// saves what it saves at exit and ends by itself. A second one, while the program is still on
// its way out, ends it at once the way the signal always does.
#pragma once

namespace platform {

class Signals {
 public:
  // Takes SIGTERM and SIGINT over for the whole process. Later calls do nothing.
  static void install();
  static bool installed();
  // True once SIGTERM or SIGINT arrived (or `requestQuit` was called).
  static bool quitRequested();
  // The signal that asked, or 0 (requestQuit asks with 0).
  static int requestingSignal();
  // Asks to quit as a signal would (tests).
  static void requestQuit();
  // Forgets a request and gives the signals back their usual handling (tests).
  static void reset();
};

}  // namespace platform
