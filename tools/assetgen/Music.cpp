#include "Music.hpp"

#include <array>
#include <cmath>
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

Samples Music::compose(const MusicRecipe& r) {
  const int frames = framesOf(r.seconds, r.rate);
  Samples out(static_cast<size_t>(frames), 0.0f);
  if (frames == 0) return out;
  Rng rng(r.seed);
  const double beat = 60.0 / r.bpm;
  const double chordLength = 8 * beat;  // two bars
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
        if (!last && rng.uniform() < 0.22) {  // rests keep it sparse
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
  std::vector<Note> phraseA = makePhrase(progA), phraseB = makePhrase(progB);

  const double sectionLength = 4 * chordLength;
  for (int section = 0; section * sectionLength < r.seconds; ++section) {
    bool isB = section % 4 == 2;
    const auto& prog = isB ? progB : progA;
    double s0 = section * sectionLength;
    for (int c = 0; c < 4; ++c) {
      const Chord& ch = prog[static_cast<size_t>(c)];
      double t = s0 + c * chordLength;
      if (t >= r.seconds) break;
      int root = r.rootMidi + ch.root;
      for (int interval : {12, ch.minor ? 15 : 16, 19})
        addPad(out, r.rate, {t, chordLength + 1.2, double(root + interval)}, 0.06);
      addBass(out, r.rate, {t, 4 * beat, double(root - 12)}, 0.22);
      addBass(out, r.rate, {t + 4 * beat, 4 * beat, double(root - 12 + (rng.uniform() < 0.5 ? 7 : 0))}, 0.16);
    }
    // The melody rests every fourth section, and a repeated A varies its last bar slightly.
    if (section % 4 == 3) continue;
    const auto& phrase = isB ? phraseB : phraseA;
    for (const Note& n : phrase) {
      Note played = n;
      if (!isB && section >= 4 && n.start >= 7 * 4 * beat && n.length < 4 * beat)
        played.midi += rng.below(2) == 0 ? 2 : -3;
      played.start += s0;
      if (played.start < r.seconds) addBell(out, r.rate, played, 0.2);
    }
  }
  setLength(out, frames);
  reverb(out, r.rate, 0.35);
  fadeOut(out, r.rate, r.fadeOut);
  declick(out, r.rate);
  normalizePeak(out);
  return out;
}

}  // namespace assetgen
