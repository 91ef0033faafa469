// Fuzz target for the type-tagged text reader.
//
// Any input must give a value or a FormatError: no crash, leak, hang or huge allocation. When it
// gives a value, the writer's text of that value must read back and write again the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "FormatTypes.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"

using quorant::Dyn;
using quorant::FormatError;
using quorant::Serializer;
using quorant::Unserializer;

namespace {
// Far below the real cap, so each input stays quick; the cap itself is a unit test.
constexpr uint64_t MAX_ELEMENTS = 200000;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)format_test::registered;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Dyn value;
  try {
    value = Unserializer(text, MAX_ELEMENTS).unserialize();
  } catch (const FormatError&) {
    return 0;
  }
  std::string written;
  try {
    written = Serializer::run(value);
  } catch (const FormatError&) {
    return 0;  // dates that are no time, for instance
  }
  Dyn again;
  try {
    again = Unserializer(written, MAX_ELEMENTS).unserialize();
  } catch (const FormatError& e) {
    // Enum values read by index are written with their constructor name: a few more values.
    if (std::strncmp(e.what(), "Too many values", 15) == 0) return 0;
    std::fprintf(stderr, "writer output does not read back: %s\n%s\n", e.what(), written.c_str());
    std::abort();
  }
  if (Serializer::run(again) != written) {
    std::fprintf(stderr, "writer output changes on a second round:\n%s\n", written.c_str());
    std::abort();
  }
  return 0;
}
