// The files embedded into the executable at build time (generated images and sounds, and the
// hand-made files under assets/), served by asset path: "assets/sfx/ui/hit.ogg".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

class Assets {
 public:
  // The bytes of the file at this path, or nothing when no such file is embedded. The bytes live
  // for the whole run and are followed by one zero byte (not counted), so text can be read as-is.
  static std::optional<std::span<const uint8_t>> find(std::string_view path);
  static bool exists(std::string_view path) { return find(path).has_value(); }
  // Every embedded path, sorted.
  static std::vector<std::string_view> paths();
  // The total size of the embedded files in bytes.
  static size_t totalBytes();
};

}  // namespace platform
