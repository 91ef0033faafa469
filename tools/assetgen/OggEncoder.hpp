// Ogg Vorbis files of the generator: mono, variable bit rate, a fixed stream serial number, so the
// same samples always give the same bytes. The decoder trims the last packet to the exact frame
// count, so a sound keeps its exact length through the file.
#pragma once

#include <cstdint>

#include "Files.hpp"
#include "Synth.hpp"

namespace assetgen {

class OggEncoder {
 public:
  // `quality` is Vorbis's VBR quality from -0.1 to 1. Raises std::runtime_error when the encoder
  // refuses the settings or the sound is empty.
  static Bytes encode(const Samples& mono, int rate, float quality, uint32_t serial);
  // A serial number derived from the asset path, stable across runs.
  static uint32_t serialFor(std::string_view assetPath);
};

}  // namespace assetgen
