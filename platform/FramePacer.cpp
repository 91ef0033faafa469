#include "platform/FramePacer.hpp"

#include <cmath>

namespace platform {

void FramePacer::start(int64_t now) { next_ = now; }

void FramePacer::set_frameRate(double fps) {
  int64_t period = 0;
  if (std::isfinite(fps) && fps > 0) period = fps < 1e-3 ? INT64_C(1000000000000) : std::llround(1e6 / fps);
  // The frame already scheduled moves with the new period.
  next_ += period - period_;
  period_ = period;
}

void FramePacer::frameStarted(int64_t now) {
  next_ += period_;
  if (next_ < now) next_ = now;
}

}  // namespace platform
