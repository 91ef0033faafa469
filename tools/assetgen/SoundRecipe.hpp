// Sound effects described as data: a recipe is a few layers (noise, tones, voices), each with its
// own filter, envelope, gain and start, mixed, de-clicked and normalised to about -3 dBFS.
//
// Recipe files live in assets/recipes/sounds/*.json; README.md in this folder lists the fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Synth.hpp"

namespace assetgen {

struct FilterStep {
  enum class Kind { LOWPASS, HIGHPASS, BANDPASS } kind = Kind::LOWPASS;
  double freq = 1000;
  double q = 0.7071;
};

struct SoundLayer {
  enum class Source { NOISE, BROWN, DUST, TONE, VOICE } source = Source::NOISE;
  Wave wave = Wave::SINE;
  double freq = 440;     // tones and voices: start frequency
  double freqEnd = 0;    // 0: no glide
  double density = 200;  // dust: clicks per second
  std::vector<Formant> formants;
  double vibratoHz = 0, vibratoSemitones = 0;
  std::vector<FilterStep> filters;
  Envelope envelope;
  double tremoloHz = 0, tremoloDepth = 0;  // gain wobble: depth 1 dips to silence
  double gain = 1;
  double start = 0;   // seconds into the sound
  double length = 0;  // seconds; 0 = to the end of the sound
  // Played `repeat` times, each `every` seconds after the last (moved by up to `jitter` seconds at
  // random), each new one `repeatGain` times as loud. `notes` moves repetition k by notes[k] semitones
  // (cycling); with notes and no repeat count, the layer plays once per note.
  int repeat = 1;
  double every = 0;
  double jitter = 0;
  double repeatGain = 1;
  std::vector<double> notes;
};

struct SoundRecipe {
  std::string path;
  int rate = RATE;
  int frames = 0;
  uint64_t seed = 1;
  float quality = 0.4f;
  double pitch = 1;           // multiplies every frequency (variants of one name)
  double envelopeScale = 1;   // stretches every envelope's times (variants of one name)
  double loopCrossfade = -1;  // seconds; >= 0 makes the sound a seamless loop of exactly `frames`
  bool normalize = true;
  std::vector<SoundLayer> layers;
};

class SoundRecipes {
 public:
  // Parses a recipe file. An entry with "count": n and "{i}" in its path stands for n variants
  // (i = 1..n), each with its own seed, a pitch moved by up to "pitchSpread" (a fraction) and
  // envelope times stretched or shrunk by up to "envelopeSpread" (a fraction).
  // Raises std::runtime_error naming the entry on a malformed or incomplete recipe.
  static std::vector<SoundRecipe> parse(std::string_view json, std::string_view fileName);
  static Samples render(const SoundRecipe& recipe);
};

}  // namespace assetgen
