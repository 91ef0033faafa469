// Sounds the pipeline's own tests read: a short tone and a seamless loop of exact lengths.
#include "Catalog.hpp"

namespace assetgen {
namespace {

Samples testTone() {
  const int frames = framesOf(0.2);
  Samples s = tone(frames, RATE, Wave::SINE, 440);
  mixInto(s, tone(frames, RATE, Wave::SINE, 880), 0.3);
  shape(s, RATE, Envelope{0, 0.01, 0.02, 0.06, 0.3, 0.03});
  declick(s, RATE);
  normalizePeak(s);
  return s;
}

// Half a second of soft rain: low noise with scattered drops, cross-faded into a seamless loop.
Samples testLoop() {
  const int frames = framesOf(0.5), fade = framesOf(0.05);
  Rng rng(7);
  Samples s = brownNoise(frames + fade, rng);
  lowpass(s, RATE, 900);
  Samples drops = dust(frames + fade, RATE, 40, rng);
  bandpass(drops, RATE, 3000, 4);
  mixInto(s, drops, 0.8);
  loopSeamless(s, frames, fade);
  normalizePeak(s);
  return s;
}

}  // namespace

ASSETGEN_FAMILY(testSounds) {
  catalog.addSound("assets/test/tone.ogg", {framesOf(0.2), RATE}, {}, testTone);
  catalog.addSound("assets/test/loop.ogg", {framesOf(0.5), RATE, true}, {}, testLoop);
}

}  // namespace assetgen
