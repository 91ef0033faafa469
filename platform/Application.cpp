/*
 * Gives the application's callbacks empty default bodies, so a subclass overrides just the events
 * it needs, and starts the event loop through a kit.
 */
#include "platform/Application.hpp"

#include "platform/SdlKit.hpp"

namespace platform {

Application::~Application() = default;

void Application::onKeyDown(int32_t, int32_t) {}
void Application::onKeyUp(int32_t, int32_t) {}
void Application::onMouseDown(double, double, int32_t) {}
void Application::onMouseMove(double, double) {}
void Application::onMouseUp(double, double, int32_t) {}
void Application::onMouseWheel(double, double, MouseWheelMode) {}
void Application::onPreloadComplete() {}
void Application::onTextInput(const std::string&) {}
void Application::onTouchCancel(const Touch&) {}
void Application::onTouchEnd(const Touch&) {}
void Application::onTouchMove(const Touch&) {}
void Application::onTouchStart(const Touch&) {}
void Application::onWindowActivate() {}
void Application::onWindowFocusIn() {}
void Application::onWindowFocusOut() {}
void Application::onWindowResize(int32_t, int32_t) {}
void Application::render(RenderContext&) {}

// The kit is a local, so it lives exactly as long as this call: it is destroyed on a normal return
// and also when a callback's exception passes through.
int32_t Application::exec(const WindowAttributes& attributes) {
  SdlKit kit;
  return kit.run(*this, attributes);
}

}  // namespace platform
