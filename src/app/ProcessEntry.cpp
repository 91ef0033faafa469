#include "app/ProcessEntry.hpp"

#include <cstdio>
#include <string>

#include "app/ClassStartup.hpp"
#include "app/Main.hpp"
#include "contract/AppInfo.hpp"
#include "online/ServiceAddresses.hpp"
#include "platform/InputScript.hpp"
#include "platform/Signals.hpp"
#include "platform/System.hpp"
#include "platform/Window.hpp"
#include "quorant/Clock.hpp"
#include "quorant/Random.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/WallClock.hpp"

namespace varnel {

int ProcessEntry::run(const MainFactory& makeMain, const MessageBox& box) {
  // From the first moment on, SIGTERM and SIGINT end the program the way closing its window does.
  platform::Signals::install();
  platform::System::mapLargeAllocations();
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

#if VARNEL_TEST_HOOKS
void ProcessEntry::fixChanceAndClockForScript() {
  if (!platform::InputScript::requested()) return;
  quorant::Random::reset(SCRIPT_RANDOM_SEED);
  // A services step points the program at the tests' own servers.
  platform::InputScript::setServicesHandler([](const std::string& site, const std::string& multiplayer) {
    ServiceAddresses::setTestSiteUrl(site);
    ServiceAddresses::setTestMultiplayerUrl(multiplayer);
  });
  // The clock starts at a fixed moment and advances one frame period (at 50 frames a second)
  // with every frame drawn, so that a scripted run sees the same times and date every time.
  quorant::WallClock::setSource([] {
    return SCRIPT_CLOCK_START_MILLIS + static_cast<double>(SCRIPT_FRAME_MILLIS * platform::InputScript::framesDrawn());
  });
  // So does the engine's timer. On the real one the start-up screen lasts a fixed time, so fewer
  // frames on a busy machine: the menus behind it then draw more of the random source before the
  // script's clicks, and the world played after them sees other chances. Within a frame it stands
  // still, so a world's generation is not cut into slices by the machine's speed either.
  // A script that was left out as malformed draws no frames of its own: the real timer goes on.
  quorant::Clock::setSource([] {
    return platform::InputScript::running() ? SCRIPT_FRAME_MILLIS * platform::InputScript::framesDrawn()
                                            : quorant::Clock::realMillis();
  });
}
#endif

int ProcessEntry::createStep(const MainFactory& makeMain) {
#if VARNEL_TEST_HOOKS
  fixChanceAndClockForScript();
#endif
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
