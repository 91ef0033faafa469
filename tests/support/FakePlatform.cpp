/*
 * Hands `now` to the engine's clock and the timer queue through lambdas that hold `this`, so the
 * object must outlive their use; frames then step that one shared time.
 */
#include "support/FakePlatform.hpp"

#include "platform/Timers.hpp"
#include "quorant/Clock.hpp"

namespace varnel_test {

FakePlatform::FakePlatform(platform::Application& app, bool withGL) : app_(app) {
  if (withGL) context_.gles2 = &platform::GLApi::stub();
  quorant::Clock::setSource([this] { return now; });
  platform::Timers::reset();
  platform::Timers::setClock([this] { return now; });
  app_.set_window(&window);
}

FakePlatform::~FakePlatform() {
  if (app_.get_window() == &window) app_.set_window(nullptr);
  quorant::Clock::setSource(nullptr);
  platform::Timers::reset();
}

void FakePlatform::frame(int count) {
  for (int i = 0; i < count; ++i) {
    int64_t step = frameMillis;
    if (step < 0) {
      double fps = window.get_frameRate();
      // Whole milliseconds, the fraction dropped: 60 fps steps 16, not 16.67, and a rate of 0
      // leaves the clock still.
      step = fps > 0 ? static_cast<int64_t>(1000 / fps) : 0;
    }
    now += step;
    platform::Timers::runDue();
    app_.render(context_);
  }
}

void FakePlatform::resize(int w, int h) {
  window.width = w;
  window.height = h;
  app_.onWindowResize(w, h);
}

}  // namespace varnel_test
