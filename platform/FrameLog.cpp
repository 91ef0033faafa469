/*
 * Writes a line of timings per frame, worked out from the moments the caller gathered in Times.
 * The previous start is kept between calls, so frames must be passed in the order they started.
 */
#include "platform/FrameLog.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace platform {

std::optional<FrameLog> FrameLog::open(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "w");
  if (!f) return std::nullopt;
  FrameLog log;
  log.file_.reset(f);
  return log;
}

std::optional<FrameLog> FrameLog::fromEnvironment() {
  const char* path = std::getenv(ENVIRONMENT_VARIABLE);
  if (!path || !*path) return std::nullopt;
  std::optional<FrameLog> log = open(path);
  if (!log) {
    std::fprintf(stderr, "Frame log %s cannot be made: %s; running without it.\n", path, std::strerror(errno));
    std::fflush(stderr);
  }
  return log;
}

int64_t FrameLog::processCpuMicros() {
  timespec t{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

void FrameLog::frame(const Times& t) {
  const int64_t interval = lastStart_ ? t.start - *lastStart_ : 0;
  lastStart_ = t.start;
  ++frames_;
  // Without a file the frame is still counted and its start remembered.
  if (!file_) return;
  auto ms = [](int64_t micros) { return static_cast<double>(micros) / 1000.0; };
  // The wait was to end at slept + asked: with slept 1000, asked 5000 and woke 6200 it overslept
  // 200 microseconds, written as 0.200. When no wait was asked for, slept and woke are not read.
  const int64_t overslept = t.asked > 0 ? t.woke - (t.slept + t.asked) : 0;
  std::fprintf(file_.get(), "%.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %.3f %d %.3f %.3f\n", ms(t.end - t.start),
               ms(interval), ms(t.cpu), ms(t.start - t.due), ms(t.asked), ms(overslept), ms(t.swapped - t.start),
               ms(t.drawing - t.swapped), ms(t.drawn - t.drawing), ms(t.end - t.drawn), t.regridded ? 1 : 0,
               ms(t.start), ms(t.shown));
  // Whole lines reach the file as they are made: a run that is killed keeps its frames.
  std::fflush(file_.get());
}

}  // namespace platform
