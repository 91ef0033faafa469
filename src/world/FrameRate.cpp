#include "world/FrameRate.hpp"

#include <optional>

#include "quorant/Quorant.hpp"

namespace varnel {

namespace frame_rate_detail {
constexpr double DEFAULT_FPS = 50;
std::optional<double> fpsOverride;
}  // namespace frame_rate_detail

double FrameRate::get() {
  if (frame_rate_detail::fpsOverride) return *frame_rate_detail::fpsOverride;
  if (quorant::Quorant::instance) return quorant::Quorant::instance->get_fps();
  return frame_rate_detail::DEFAULT_FPS;
}

double FrameRate::set(double fps) { return *(frame_rate_detail::fpsOverride = fps); }

void FrameRate::reset() { frame_rate_detail::fpsOverride.reset(); }

}  // namespace varnel
