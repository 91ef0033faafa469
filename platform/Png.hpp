// PNG files in and out: decoding of any PNG into 8-bit RGBA, and encoding of 8-bit RGBA.
//
// Pixels are 4 bytes each (R, G, B, A) with straight alpha, row after row from the top. Decoding
// expands every colour type (palette, grey, 16-bit channels, transparency chunks) to that form
// and applies no gamma correction. A file that is not a PNG, is truncated or corrupt, or claims
// more pixels than the limits allow gives an error text and no pixels, never a crash: the files
// come from outside (skins picked by the player, downloads).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// The largest picture a caller takes: a file whose header says more is refused before any pixel
// is decoded. 0 leaves only the general limits of `Png`.
struct PngLimits {
  int32_t maxWidth = 0;
  int32_t maxHeight = 0;
};

struct PngImage {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
};

class Png {
 public:
  // Largest side and largest pixel count accepted: a hostile header cannot make the decoder
  // reserve gigabytes.
  static constexpr int32_t MAX_SIDE = 16384;
  static constexpr int64_t MAX_PIXELS = 4096LL * 4096LL;

  // Decodes the whole file, no larger than `limits` (and never past MAX_SIDE and MAX_PIXELS). On
  // failure returns false with the reason in `error` and leaves `out` empty. Safe to call from
  // any thread.
  static bool decode(std::span<const uint8_t> bytes, PngImage& out, std::string& error, PngLimits limits = {});
  // Encodes `width` x `height` pixels (`rgba` holds at least width x height x 4 bytes) as an
  // RGBA PNG with no time or text chunks. On failure returns false with the reason in `error`.
  static bool encode(int32_t width, int32_t height, std::span<const uint8_t> rgba, std::vector<uint8_t>& out,
                     std::string& error);
};

}  // namespace platform
