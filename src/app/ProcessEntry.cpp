#include "app/ProcessEntry.hpp"

#include <cstdio>

#include "app/AppInfo.hpp"
#include "app/ClassStartup.hpp"
#include "app/Main.hpp"
#include "platform/Signals.hpp"
#include "platform/System.hpp"
#include "platform/Window.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"

namespace varnel {

int ProcessEntry::run(const MainFactory& makeMain, const MessageBox& box) {
  // From the first moment on, SIGTERM and SIGINT end the program the way closing its window does.
  platform::Signals::install();
  return guarded(
      [&] {
        ClassStartup::bootAllClasses();
        return createStep(makeMain);
      },
      box);
}

int ProcessEntry::guarded(const std::function<int()>& body, const MessageBox& box) {
  return platform::System::runGuarded(body, [&](const std::string& text) {
    quorant::trace("Fatal error: " + text);
    if (box) {
      box(ERROR_CAPTION, text);
    } else {
      platform::System::showMessageBox(ERROR_CAPTION, text);
    }
  });
}

int ProcessEntry::createStep(const MainFactory& makeMain) {
  std::unique_ptr<Main> app = makeMain ? makeMain() : std::make_unique<Main>();
  // The window closes before the application object goes; a loop left by an error closes it
  // without the exit event, so nothing is saved on that way out.
  try {
    return app->exec(Main::windowAttributes());
  } catch (const platform::NoDisplayError& e) {
    // Nothing went wrong in the game: the player is told what it needs, and no box is tried.
    std::fprintf(stderr, "%s\n", noDisplayMessage(e.what()).c_str());
    std::fflush(stderr);
    return 1;
  }
}

std::string ProcessEntry::noDisplayMessage(const std::string& why) {
  return quorant::cat(AppInfo::TITLE, " needs a graphical display (X11 or Wayland); none was found: ", why, ".");
}

}  // namespace varnel
