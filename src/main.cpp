// Process entry of Varnel: the application runs inside the error guard, so that an error that
// escapes is shown as "Error" with its text and the process exits with -1.
#include "app/Main.hpp"

#include "platform/System.hpp"

int main() {
  return platform::System::runGuarded([] {
    varnel::Main app;
    return app.exec(varnel::Main::windowAttributes());
  });
}
