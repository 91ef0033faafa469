#include "Music.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <numbers>
#include <vector>

namespace assetgen {

namespace {

struct Chord {
  int root;  // semitones above the key's root
  bool minor;
};

const std::vector<std::vector<Chord>> MAJOR_PROGRESSIONS = {
    {{0, false}, {9, true}, {5, false}, {7, false}},
    {{0, false}, {5, false}, {9, true}, {7, false}},
    {{5, false}, {0, false}, {7, false}, {9, true}},
};
const std::vector<std::vector<Chord>> MINOR_PROGRESSIONS = {
    {{0, true}, {8, false}, {3, false}, {10, false}},
    {{0, true}, {5, true}, {8, false}, {7, true}},
    {{8, false}, {3, false}, {10, false}, {0, true}},
};
const std::array<int, 5> MAJOR_PENTATONIC = {0, 2, 4, 7, 9};
const std::array<int, 5> MINOR_PENTATONIC = {0, 3, 5, 7, 10};
const std::vector<std::vector<double>> RHYTHMS = {{2, 2}, {1, 1, 2}, {3, 1}, {2, 1, 1}, {4}, {1, 1, 1, 1}};
// Section kinds of the form, by section index modulo 4.
enum class Part { A, A2, B, REST };
constexpr std::array<Part, 4> FORM = {Part::A, Part::A2, Part::B, Part::REST};

struct Note {
  double start;  // seconds
  double length;
  double midi;
};

void addBell(Samples& out, int rate, const Note& n, double gain) {
  double ring = std::max(n.length, 1.6);
  int frames = framesOf(ring, rate);
  double f = Music::midiToHz(n.midi);
  Samples s = tone(frames, rate, Wave::SINE, f);
  mixInto(s, tone(frames, rate, Wave::SINE, 2 * f), 0.35);
  mixInto(s, tone(frames, rate, Wave::SINE, 3 * f), 0.1);
  shape(s, rate, Envelope{0, 0.006, 0.0, 0.7, 0.0, 0.08});
  mixInto(out, s, gain, framesOf(n.start, rate));
}

// A breathy flute: a soft sine with a touch of overtone, a slow attack and a late vibrato.
void addFlute(Samples& out, int rate, const Note& n, double gain, Rng& rng) {
  int frames = framesOf(n.length + 0.35, rate);
  double f = Music::midiToHz(n.midi);
  Samples s(static_cast<size_t>(frames));
  double p = 0;
  for (int i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / rate;
    double depth = std::min(1.0, t / 0.6) * 0.004;  // the vibrato grows in after the onset
    double fi = f * (1 + depth * std::sin(2 * std::numbers::pi * 5.0 * t));
    p += fi / rate;
    double ph = 2 * std::numbers::pi * p;
    s[static_cast<size_t>(i)] = static_cast<float>(std::sin(ph) + 0.18 * std::sin(2 * ph) + 0.04 * std::sin(3 * ph));
  }
  Samples breath = whiteNoise(frames, rng);
  bandpass(breath, rate, f * 2, 3);
  mixInto(s, breath, 0.05);
  shape(s, rate, Envelope{0, 0.09, n.length * 0.5, n.length * 0.6, 0.35, 0.3});
  mixInto(out, s, gain * 0.8, framesOf(n.start, rate));
}

// A soft plucked string: harmonics that fall away faster the higher they are.
void addPluck(Samples& out, int rate, const Note& n, double gain) {
  int frames = framesOf(std::max(n.length, 1.8), rate);
  double f = Music::midiToHz(n.midi);
  Samples s(static_cast<size_t>(frames), 0.0f);
  for (int k = 1; k <= 6; ++k) {
    if (k * f > rate * 0.45) break;
    Samples h = ring(frames, rate, k * f, 0.9 / (0.6 + 0.5 * k));
    mixInto(s, h, 1.0 / (k * k * 0.6 + 0.4));
  }
  shape(s, rate, Envelope{0, 0.004, 0, 0, 1.0, 0.1});
  mixInto(out, s, gain, framesOf(n.start, rate));
}

void addPad(Samples& out, int rate, const Note& n, double gain) {
  int frames = framesOf(n.length, rate);
  double f = Music::midiToHz(n.midi);
  Samples s = tone(frames, rate, Wave::SINE, f * 0.9985);
  mixInto(s, tone(frames, rate, Wave::SINE, f * 1.0015), 1.0);
  mixInto(s, tone(frames, rate, Wave::TRIANGLE, f), 0.25);
  shape(s, rate, Envelope{0, std::min(1.4, n.length / 3), 0, 0, 1.0, std::min(1.6, n.length / 3)});
  mixInto(out, s, gain, framesOf(n.start, rate));
}

void addBass(Samples& out, int rate, const Note& n, double gain) {
  int frames = framesOf(n.length, rate);
  Samples s = tone(frames, rate, Wave::TRIANGLE, Music::midiToHz(n.midi));
  lowpass(s, rate, 600);
  shape(s, rate, Envelope{0, 0.02, 0.1, 1.2, 0.0, 0.2});
  mixInto(out, s, gain, framesOf(n.start, rate));
}

// A small room: four damped feedback combs, mixed in quietly.
void reverb(Samples& s, int rate, double wet) {
  const std::array<double, 4> delays = {0.0297, 0.0371, 0.0411, 0.0437};
  Samples out = s;
  for (double d : delays) {
    int len = std::max(1, framesOf(d * 2.2, rate));
    std::vector<float> line(static_cast<size_t>(len), 0.0f);
    float damp = 0;
    size_t at = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      float y = line[at];
      damp = 0.6f * y + 0.4f * damp;
      line[at] = s[i] + 0.78f * damp;
      out[i] += static_cast<float>(wet / delays.size() * y);
      at = (at + 1) % line.size();
    }
  }
  s.swap(out);
}

}  // namespace

double Music::midiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

double Music::bpmForSections(double seconds, int sections) { return sections * 32 * 60.0 / seconds; }

Samples Music::compose(const MusicRecipe& r) {
  const int frames = framesOf(r.seconds, r.rate);
  if (frames == 0) return Samples();
  Rng rng(r.seed);
  const double beat = 60.0 / r.bpm;
  const double chordLength = 8 * beat;  // two bars
  const double sectionLength = 4 * chordLength;
  // A loop is composed past its end by the length of its cross-fade; the form starts again at the
  // loop point, so that material is the start of the piece once more.
  const double tail = r.loop ? std::min(3.0, r.seconds / 4) : 0;
  const double composed = r.seconds + tail;
  const int form = r.loop ? std::max(1, static_cast<int>(std::lround(r.seconds / sectionLength))) : INT_MAX;
  Samples out(static_cast<size_t>(framesOf(composed, r.rate)), 0.0f);

  const auto& progressions = r.minor ? MINOR_PROGRESSIONS : MAJOR_PROGRESSIONS;
  const auto& scale = r.minor ? MINOR_PENTATONIC : MAJOR_PENTATONIC;
  const std::vector<Chord>& progA = progressions[static_cast<size_t>(rng.below(static_cast<int>(progressions.size())))];
  const std::vector<Chord>& progB = progressions[static_cast<size_t>(rng.below(static_cast<int>(progressions.size())))];

  // Melody notes as scale steps: index into the pentatonic scale across two octaves.
  auto makePhrase = [&](const std::vector<Chord>& prog) {
    std::vector<Note> phrase;  // start relative to the section
    int step = 5 + rng.below(3);
    for (int bar = 0; bar < 8; ++bar) {
      const auto& rhythm = RHYTHMS[static_cast<size_t>(rng.below(static_cast<int>(RHYTHMS.size())))];
      double t = bar * 4 * beat;
      for (size_t k = 0; k < rhythm.size(); ++k) {
        double len = rhythm[k] * beat;
        bool last = bar == 7 && k + 1 == rhythm.size();
        if (!last && rng.uniform() < r.restChance) {  // rests keep it sparse
          t += len;
          continue;
        }
        step += rng.below(5) - 2;
        if (step < 2) step = 2 + rng.below(2);
        if (step > 11) step = 11 - rng.below(2);
        if (last) step = 5;  // come home to the root an octave up
        int chordRoot = prog[static_cast<size_t>(bar / 2)].root;
        double midi = r.rootMidi + 12 + 12 * (step / 5) + scale[static_cast<size_t>(step % 5)];
        // On the first beat of a chord, lean towards the chord's root.
        if (k == 0 && bar % 2 == 0 && rng.uniform() < 0.4) midi = r.rootMidi + 24 + chordRoot;
        phrase.push_back({t, last ? 4 * beat : len, midi});
        t += len;
      }
    }
    return phrase;
  };
  const std::vector<Note> phraseA = makePhrase(progA), phraseB = makePhrase(progB);
  // The repeated A ends on a slightly different last bar.
  std::vector<Note> phraseA2 = phraseA;
  for (Note& n : phraseA2)
    if (n.start >= 7 * 4 * beat && n.length < 4 * beat) n.midi += rng.below(2) == 0 ? 2 : -3;
  // Whether the bass of each chord moves to the fifth in its second bar, fixed for the whole form.
  std::array<std::array<bool, 4>, 4> fifths{};
  for (auto& part : fifths)
    for (bool& f : part) f = rng.uniform() < 0.5;

  Rng voices(r.seed * 31 + 7);  // the flute's breath
  for (int section = 0; section * sectionLength < composed; ++section) {
    const int inForm = section % form;
    const Part part = FORM[static_cast<size_t>(inForm % 4)];
    const auto& prog = part == Part::B ? progB : progA;
    const double s0 = section * sectionLength;
    for (int c = 0; c < 4; ++c) {
      const Chord& ch = prog[static_cast<size_t>(c)];
      double t = s0 + c * chordLength;
      if (t >= composed) break;
      int root = r.rootMidi + ch.root;
      for (int interval : {12, ch.minor ? 15 : 16, 19})
        addPad(out, r.rate, {t, chordLength + 1.2, double(root + interval)}, 0.06);
      addBass(out, r.rate, {t, 4 * beat, double(root - 12)}, 0.22);
      bool fifth = fifths[static_cast<size_t>(part)][static_cast<size_t>(c)];
      addBass(out, r.rate, {t + 4 * beat, 4 * beat, double(root - 12 + (fifth ? 7 : 0))}, 0.16);
    }
    if (part == Part::REST) continue;  // the melody rests every fourth section
    const auto& phrase = part == Part::B ? phraseB : part == Part::A2 ? phraseA2 : phraseA;
    for (const Note& n : phrase) {
      Note played = n;
      played.start += s0;
      if (played.start >= composed) continue;
      switch (r.lead) {
        case MusicRecipe::Lead::BELL:
          addBell(out, r.rate, played, 0.2);
          break;
        case MusicRecipe::Lead::FLUTE:
          addFlute(out, r.rate, played, 0.2, voices);
          break;
        case MusicRecipe::Lead::PLUCK:
          addPluck(out, r.rate, played, 0.22);
          break;
      }
    }
  }
  setLength(out, framesOf(composed, r.rate));
  reverb(out, r.rate, 0.35);
  if (r.loop) {
    loopSeamless(out, frames, static_cast<int>(out.size()) - frames, true);
  } else {
    setLength(out, frames);
    fadeOut(out, r.rate, r.fadeOut);
    leadIn(out, r.rate);
    declick(out, r.rate);
  }
  normalizePeak(out);
  return out;
}

}  // namespace assetgen
