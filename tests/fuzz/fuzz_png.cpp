// Fuzz target for the PNG decoder.
//
// Any input must give pixels or an error text: no crash, leak, hang or huge allocation. Decoded
// pixels must fill the size they claim, and encode and decode back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/Png.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::PngImage image;
  std::string error;
  if (!platform::Png::decode(std::span<const uint8_t>(data, size), image, error)) {
    if (error.empty() || !image.pixels.empty()) std::abort();
    return 0;
  }
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
    std::abort();
  }
  std::vector<uint8_t> file;
  if (!platform::Png::encode(image.width, image.height, image.pixels, file, error)) std::abort();
  platform::PngImage back;
  if (!platform::Png::decode(file, back, error) || back.pixels != image.pixels) std::abort();
  return 0;
}
