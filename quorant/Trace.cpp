/*
 * Sends each diagnostic line to the installed sink or, without one, to standard output, under one
 * lock so that lines from different threads do not mix.
 */
#include "quorant/Trace.hpp"

#include <cstdio>
#include <mutex>

namespace quorant {

namespace {
std::mutex gLock;
std::function<void(const TraceLine&)> gSink;

std::string baseName(const char* path) {
  std::string_view p(path ? path : "");
  size_t slash = p.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? p : p.substr(slash + 1));
}
}  // namespace

void trace(std::string_view message, TraceWhere where) {
  TraceLine line{baseName(where.file_name()), static_cast<int>(where.line()), std::string(message)};
  std::lock_guard<std::mutex> g(gLock);
  if (gSink) {
    // Runs with gLock held, so a sink must not call trace or setTraceSink: the mutex is not
    // recursive.
    gSink(line);
    return;
  }
  std::fprintf(stdout, "%s:%d: %s\n", line.file.c_str(), line.line, line.message.c_str());
  std::fflush(stdout);
}

void setTraceSink(std::function<void(const TraceLine&)> sink) {
  std::lock_guard<std::mutex> g(gLock);
  gSink = std::move(sink);
}

}  // namespace quorant
