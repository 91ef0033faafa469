// What the system offers besides the window: the per-user storage folder, opening web pages,
// message boxes, and the guard around the whole program.
#pragma once

#include <functional>
#include <string>

namespace platform {

class System {
 public:
  // The folder where the application keeps the player's files, ending in "/" and created when
  // missing: $XDG_DATA_HOME/<application>/, or ~/.local/share/<application>/. Empty when the
  // system has no such folder.
  static std::string storageDirectory(const std::string& application);

  // Hands the address to the system's browser. The caller decides which addresses may be opened.
  static bool openURL(const std::string& url);

  // A modal message box without a parent window; the text goes to standard error as well, so it
  // is seen where no box can be shown.
  static void showMessageBox(const std::string& title, const std::string& message);

  // Runs `entry` and returns its result. An error that escapes from it is handed, as text, to
  // `onError` (by default a message box titled "Error"), and the result is then -1. A thrown
  // null pointer reads "null"; an error of no known kind "Unknown error".
  static int runGuarded(const std::function<int()>& entry,
                        const std::function<void(const std::string& text)>& onError = nullptr);
};

}  // namespace platform
