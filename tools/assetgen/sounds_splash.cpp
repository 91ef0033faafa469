// The start-up splash's chime: four soft bell strikes rising through a pentatonic chord, with a
// long shimmering tail.
#include "Catalog.hpp"

namespace assetgen {
namespace {

constexpr double LENGTH = 2.4;

// A small bell: a few inharmonic partials, the higher ones dying sooner, with a soft mallet.
Samples bell(double freq, double seconds) {
  const int frames = framesOf(seconds);
  Samples s = ring(frames, RATE, freq, 0.9);
  mixInto(s, ring(frames, RATE, freq * 2.01, 0.45), 0.35);
  mixInto(s, ring(frames, RATE, freq * 3.02, 0.25), 0.18);
  mixInto(s, ring(frames, RATE, freq * 4.17, 0.12), 0.08);
  fadeIn(s, RATE, 0.004);
  return s;
}

Samples chime() {
  const int frames = framesOf(LENGTH);
  Samples s(static_cast<size_t>(frames), 0.0f);
  // G4, C5, E5, G5 and a quiet C6 above the last note.
  const double notes[][3] = {
      {392.0, 0.00, 0.7}, {523.25, 0.16, 0.7}, {659.25, 0.32, 0.75}, {783.99, 0.48, 1.0}, {1046.5, 0.50, 0.3}};
  for (const auto& n : notes) {
    const int at = framesOf(n[1]);
    mixInto(s, bell(n[0], LENGTH - n[1]), n[2], at);
  }
  lowpass(s, RATE, 6000);
  setLength(s, frames);
  fadeOut(s, RATE, 0.6);
  declick(s, RATE);
  normalizePeak(s);
  leadIn(s, RATE);
  return s;
}

}  // namespace

ASSETGEN_FAMILY(splashSounds) { catalog.addSound("assets/sfx/orvath-splash.ogg", {framesOf(LENGTH), RATE}, {}, chime); }

}  // namespace assetgen
