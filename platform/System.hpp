// What the system offers besides the window: the per-user storage folder, opening web pages,
// whether a display can be reached, message boxes, and the guard around the whole program.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

class System {
 public:
  // The size from which `mapLargeAllocations` has every block mapped on its own: glibc's default
  // starting line, kept fixed.
  static constexpr int LARGE_ALLOCATION_BYTES = 128 * 1024;

  // The folder where the application keeps the player's files, ending in "/":
  // $XDG_DATA_HOME/<application>/, or ~/.local/share/<application>/. It is created when
  // missing; when it cannot be, it is still the folder, so that saving there fails and says
  // where. Empty when the system names no such folder (no data home and no home folder).
  static std::string storageDirectory(const std::string& application);

  // Hands the address to the system's browser. The caller decides which addresses may be opened.
  static bool openURL(const std::string& url);

  // Why no graphical display can be reached, judged from the environment alone: none when
  // DISPLAY or WAYLAND_DISPLAY is set, or the default Wayland socket is there. The reason reads
  // "DISPLAY and WAYLAND_DISPLAY are not set".
  static std::optional<std::string> noDisplayReason();
  // Why the display the environment names could not be opened, as one clause
  // ("no X server answers on DISPLAY \":7\", and WAYLAND_DISPLAY is not set").
  static std::string unreachableDisplayReason();

  // A modal message box without a parent window; the text goes to standard error as well, so it
  // is seen where no box can be shown. The box lives in a child process that ends with this one
  // however it ends, and at once when SIGTERM or SIGINT asks this one to quit (Signals): the
  // call then returns.
  // Meant for the way out: it runs no video code of this process in the child, so SDL's video
  // system must not be running (a window's alert is the window's own, see SdlKit::alert).
  static void showMessageBox(const std::string& title, const std::string& message);
  // Test seam: what the box's child process runs instead of showing the box (null: the box).
  static void setMessageBoxForTests(std::function<void(const std::string& title, const std::string& message)> show);

  // Hands the allocator's free pages back to the system (the heap left over from start-up's
  // decoding). Changes nothing the program holds.
  static void returnFreedMemory();
  // Every block of 128 KiB or more is mapped from the system on its own and handed back when freed.
  // glibc's default raises that line to the largest block freed so far; the rasteriser's vertex
  // buffers (a few hundred KiB, freed after each large draw, every frame) then come from the
  // heap, and the blocks between them keep whole pages resident: about 3 MB at the title page.
  // The price is one mapping and some fifty page faults a frame. Call it once, first thing.
  static void mapLargeAllocations();

  // Runs `entry` and returns its result. An error that escapes from it is handed, as text, to
  // `onError` (by default a message box titled "Error"), and the result is then -1. A thrown
  // null pointer reads "null"; an error of no known kind "Unknown error".
  static int runGuarded(const std::function<int()>& entry,
                        const std::function<void(const std::string& text)>& onError = nullptr);
};

}  // namespace platform
