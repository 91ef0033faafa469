// The note block's instruments: a piano and a bass at 25 pitches each, a kick and a snare.
//
// Pitch n (1 to 25) is n - 1 semitones above the instrument's lowest note, so the 25 pitches span
// two octaves: the piano from F#3 (185 Hz) to F#5, the bass two octaves lower, F#1 to F#3. The
// partials are whole multiples of the note, so it sounds exactly at its pitch.
#include <cmath>
#include <string>

#include "Catalog.hpp"
#include "Music.hpp"

namespace assetgen {
namespace {

constexpr int PITCHES = 25;
constexpr int PIANO_LOWEST_MIDI = 54;  // F#3
constexpr int BASS_LOWEST_MIDI = 30;   // F#1
constexpr double PIANO_SECONDS = 1.2;
constexpr double BASS_SECONDS = 0.9;
constexpr double KICK_SECONDS = 0.35;
constexpr double SNARE_SECONDS = 0.25;

double noteHz(int lowestMidi, int pitch) { return Music::midiToHz(lowestMidi + pitch - 1); }

void finish(Samples& s) {
  leadIn(s, RATE);
  declick(s, RATE);
  normalizePeak(s);
}

// A struck string: six partials, the higher ones fading faster, and a soft felt knock on top.
Samples piano(int pitch) {
  const int frames = framesOf(PIANO_SECONDS);
  const double f = noteHz(PIANO_LOWEST_MIDI, pitch);
  Samples s(static_cast<size_t>(frames), 0.0f);
  const double weights[] = {1.0, 0.45, 0.22, 0.12, 0.06, 0.03};
  for (int k = 1; k <= 6; ++k) {
    if (k * f > RATE * 0.45) break;
    // Higher notes ring shorter, as on a real string.
    double decay = 0.55 * std::pow(185.0 / f, 0.35) / (0.7 + 0.3 * k);
    mixInto(s, ring(frames, RATE, k * f, decay), weights[k - 1]);
  }
  Rng rng(static_cast<uint64_t>(1000 + pitch));
  Samples knock = whiteNoise(framesOf(0.03), rng);
  bandpass(knock, RATE, std::min(4.0 * f, 3000.0), 1.2);
  shape(knock, RATE, Envelope{0, 0.001, 0, 0.006, 0, 0.005});
  mixInto(s, knock, 0.25);
  shape(s, RATE, Envelope{0, 0.002, 0, 0, 1.0, 0.08});
  finish(s);
  return s;
}

// A plucked bass: a round fundamental with strong low partials (so a small speaker still shows
// the note) that fade together, under a gentle low-pass.
Samples bass(int pitch) {
  const int frames = framesOf(BASS_SECONDS);
  const double f = noteHz(BASS_LOWEST_MIDI, pitch);
  Samples s(static_cast<size_t>(frames), 0.0f);
  const double weights[] = {1.0, 0.7, 0.35, 0.18, 0.08};
  for (int k = 1; k <= 5; ++k) mixInto(s, ring(frames, RATE, k * f, 0.38 / (0.8 + 0.2 * k)), weights[k - 1]);
  lowpass(s, RATE, 1400);
  shape(s, RATE, Envelope{0, 0.004, 0, 0, 1.0, 0.08});
  finish(s);
  return s;
}

// A kick drum: a sine that drops from 150 Hz to 45 Hz as it dies, with a short beater click.
Samples kick() {
  const int frames = framesOf(KICK_SECONDS);
  Samples s = tone(frames, RATE, Wave::SINE, 150, 45);
  shape(s, RATE, Envelope{0, 0.001, 0.02, 0.09, 0, 0.03});
  Rng rng(77);
  Samples click = whiteNoise(framesOf(0.012), rng);
  lowpass(click, RATE, 3000);
  shape(click, RATE, Envelope{0, 0.0005, 0, 0.003, 0, 0.003});
  mixInto(s, click, 0.3);
  finish(s);
  return s;
}

// A snare drum: a bright noise burst through the wires over a short, low drum-head tone.
Samples snare() {
  const int frames = framesOf(SNARE_SECONDS);
  Rng rng(78);
  Samples wires = whiteNoise(frames, rng);
  highpass(wires, RATE, 1800);
  bandpass(wires, RATE, 4500, 0.8);
  shape(wires, RATE, Envelope{0, 0.001, 0.01, 0.06, 0, 0.03});
  Samples head = ring(frames, RATE, 190, 0.05);
  mixInto(head, ring(frames, RATE, 330, 0.03), 0.5);
  mixInto(wires, head, 0.4);
  finish(wires);
  return wires;
}

}  // namespace

ASSETGEN_FAMILY(noteBlockSounds) {
  const std::string dir = "assets/sfx/blocks/noteblocks/";
  for (int p = 1; p <= PITCHES; ++p) {
    catalog.addSound(dir + "piano" + std::to_string(p) + ".ogg", {framesOf(PIANO_SECONDS), RATE}, {},
                     [p] { return piano(p); });
    catalog.addSound(dir + "bass" + std::to_string(p) + ".ogg", {framesOf(BASS_SECONDS), RATE}, {},
                     [p] { return bass(p); });
  }
  catalog.addSound(dir + "kick.ogg", {framesOf(KICK_SECONDS), RATE}, {}, kick);
  catalog.addSound(dir + "snare.ogg", {framesOf(SNARE_SECONDS), RATE}, {}, snare);
}

}  // namespace assetgen
