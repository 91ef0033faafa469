#include "platform/FrameLog.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>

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

void FrameLog::frame(int64_t startMicros, int64_t endMicros) {
  const int64_t interval = lastStart_ ? startMicros - *lastStart_ : 0;
  lastStart_ = startMicros;
  ++frames_;
  if (!file_) return;
  std::fprintf(file_.get(), "%.3f %.3f\n", static_cast<double>(endMicros - startMicros) / 1000.0,
               static_cast<double>(interval) / 1000.0);
  // Whole lines reach the file as they are made: a run that is killed keeps its frames.
  std::fflush(file_.get());
}

}  // namespace platform
