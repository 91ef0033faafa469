#include "app/ProcessEntry.hpp"

#include "app/ClassStartup.hpp"
#include "app/Main.hpp"
#include "platform/System.hpp"
#include "quorant/Trace.hpp"

namespace varnel {

int ProcessEntry::run(const MainFactory& makeMain, const MessageBox& box) {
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
  return app->exec(Main::windowAttributes());
}

}  // namespace varnel
