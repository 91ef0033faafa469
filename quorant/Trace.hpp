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

#if defined(__cpp_lib_source_location)
using TraceWhere = std::source_location;
#else
// Compilers whose library lacks std::source_location (clang 14, which builds the fuzz targets)
// give the same two facts through their builtins.
struct TraceWhere {
  static constexpr TraceWhere current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) noexcept {
    return TraceWhere{file, line};
  }
  constexpr const char* file_name() const noexcept { return file; }
  constexpr unsigned line() const noexcept { return lineNumber; }
  const char* file;
  unsigned lineNumber;
};
#endif

void trace(std::string_view message, TraceWhere where = TraceWhere::current());

// Replaces where lines go (null restores standard output). The sink runs on the writing thread.
void setTraceSink(std::function<void(const TraceLine&)> sink);

}  // namespace quorant
