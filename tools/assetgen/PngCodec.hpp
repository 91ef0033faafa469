// PNG files of the generator: palette-indexed when the image has at most 256 colours (with a
// transparency table for the translucent ones), RGBA with 8 bits per channel otherwise; no time
// or text chunks, so the same pixels always give the same bytes.
#pragma once

#include <span>
#include <string>

#include "Files.hpp"
#include "PixelImage.hpp"

namespace assetgen {

class PngCodec {
 public:
  static Bytes encode(const PixelImage& img);
  // Raises std::runtime_error with libpng's reason on a malformed file. Every colour type is
  // expanded to RGBA.
  static PixelImage decode(std::span<const uint8_t> png);
};

}  // namespace assetgen
