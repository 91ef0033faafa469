// The one diagnostic line writer: "File.cpp:123: message" on standard output.
//
// Recoverable problems write such a line and go on. Tests install a sink to see the lines.
#pragma once

#include <functional>
#include <source_location>
#include <string>
#include <string_view>

namespace quorant {

struct TraceLine {
  std::string file;  // base name of the source file
  int line;
  std::string message;
};

void trace(std::string_view message, std::source_location where = std::source_location::current());

// Replaces where lines go (null restores standard output). The sink runs on the writing thread.
void setTraceSink(std::function<void(const TraceLine&)> sink);

}  // namespace quorant
