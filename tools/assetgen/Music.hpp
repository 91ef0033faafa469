// Calm generated music: pentatonic melodies on one lead voice over sustained chords and a soft
// bass, in sections of eight bars (A A B rest ...), with a little room reverb and exactly the
// requested length: a piece that fades out at its end, or a loop whose end flows into its start.
#pragma once

#include <cstdint>

#include "Synth.hpp"

namespace assetgen {

struct MusicRecipe {
  enum class Lead { BELL, FLUTE, PLUCK };

  double seconds = 120;
  uint64_t seed = 1;
  double bpm = 66;
  int rootMidi = 50;  // D3: the key's root note
  bool minor = false;
  int rate = RATE;
  double fadeOut = 4;  // seconds; not used by loops
  Lead lead = Lead::BELL;
  double restChance = 0.22;  // how often a melody note is left out
  // A seamless loop of exactly `seconds`: the form repeats every `seconds`, so pick the tempo to
  // make `seconds` a whole number of sections (32 beats each) and the loop falls on a bar line.
  bool loop = false;
};

class Music {
 public:
  // Exactly framesOf(recipe.seconds, recipe.rate) samples, peaking at about -3 dBFS.
  static Samples compose(const MusicRecipe& recipe);
  static double midiToHz(double midi);
  // The tempo at which `sections` sections fill `seconds` exactly: for loops.
  static double bpmForSections(double seconds, int sections);
};

}  // namespace assetgen
