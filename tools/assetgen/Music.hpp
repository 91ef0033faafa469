// Calm generated music: pentatonic melodies on a bell-like voice over sustained chords and a soft
// bass, in sections of eight bars (A A B A ...), with a little room reverb, a fade at the end and
// exactly the requested length.
#pragma once

#include <cstdint>

#include "Synth.hpp"

namespace assetgen {

struct MusicRecipe {
  double seconds = 120;
  uint64_t seed = 1;
  double bpm = 66;
  int rootMidi = 50;  // D3: the key's root note
  bool minor = false;
  int rate = RATE;
  double fadeOut = 4;  // seconds
};

class Music {
 public:
  // Exactly framesOf(recipe.seconds, recipe.rate) samples, peaking at about -3 dBFS.
  static Samples compose(const MusicRecipe& recipe);
  static double midiToHz(double midi);
};

}  // namespace assetgen
