/*
 * Answers the frame rate from the override if one is set, else from the running application, else
 * 50, and turns it into frame counts and per-frame chances. The period functions pass the rate
 * through `whole` first, so a rate of zero or one that is not finite counts as 1.
 */
#include "world/FrameRate.hpp"

#include <cmath>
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

int64_t FrameRate::whole(double fps) {
  // Past a million frames a second nothing is frame-scaled any more; the cap keeps the cast defined.
  constexpr double MOST = 1e6;
  if (!std::isfinite(fps) || fps < 1) return 1;
  return static_cast<int64_t>(fps < MOST ? fps : MOST);
}

// At rate 30, two twenty-fifths give 2.4 frames, cut to 2. The negated test also sends a NaN
// period to 1.
int64_t FrameRate::periodFrames(double fps, double twentyFifths) {
  const double frames = static_cast<double>(whole(fps)) * twentyFifths / 25;
  if (!(frames >= 1)) return 1;
  return static_cast<int64_t>(frames < 1e15 ? frames : 1e15);
}

double FrameRate::oncePer(double fps, double twentyFifths) {
  const double frames = static_cast<double>(whole(fps)) * twentyFifths / 25;
  return frames > 1 ? 1 / frames : 1;
}

double FrameRate::migrateSpeed(double speed) { return speed * 0.5; }
double FrameRate::migrateDampening(double dampening) { return std::sqrt(dampening); }
// Two steps of v * sqrt(d) + a add a * (sqrt(d) + 1), so this divisor makes them add half the
// acceleration, in keeping with the halved speeds: 0.4 at dampening 1 becomes 0.1.
double FrameRate::migrateAcc(double acceleration, double dampening) {
  return acceleration * 0.5 / (std::sqrt(dampening) + 1);
}

}  // namespace varnel
