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

void FrameLog::frame(int64_t startMicros, int64_t endMicros, int64_t cpuMicros) {
  const int64_t interval = lastStart_ ? startMicros - *lastStart_ : 0;
  lastStart_ = startMicros;
  ++frames_;
  if (!file_) return;
  std::fprintf(file_.get(), "%.3f %.3f %.3f\n", static_cast<double>(endMicros - startMicros) / 1000.0,
               static_cast<double>(interval) / 1000.0, static_cast<double>(cpuMicros) / 1000.0);
  // Whole lines reach the file as they are made: a run that is killed keeps its frames.
  std::fflush(file_.get());
}

}  // namespace platform
