// Sound synthesis primitives shared by every sound family: oscillators, noise, filters,
// envelopes, mixing, fades, seamless loops and peak normalisation.
//
// Samples are mono floats in [-1, 1] at a given rate (22,050 Hz unless a sound needs more).
// Everything is deterministic: noise comes from `Rng` with a fixed seed.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace assetgen {

using Samples = std::vector<float>;

inline constexpr int RATE = 22050;
// About -3 dBFS: the peak every finished sound is normalised to.
inline constexpr double PEAK_DBFS = -3.0;

// The exact frame count of `seconds` at `rate` (rounded to the nearest frame).
int framesOf(double seconds, int rate = RATE);

// splitmix64: small, fast and the same on every machine.
class Rng {
 public:
  explicit Rng(uint64_t seed) : s_(seed) {}
  uint64_t next();
  double uniform();  // [0, 1)
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  double bipolar() { return uniform() * 2.0 - 1.0; }
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(uniform() * n); }

 private:
  uint64_t s_;
};

enum class Wave { SINE, TRIANGLE, SQUARE, SAW };
// "sine", "triangle", "square" or "saw"; raises std::runtime_error otherwise.
Wave waveNamed(std::string_view name);

// A tone whose frequency glides exponentially from f0 to f1 (f1 <= 0: no glide) over its length.
// Square and saw are band-limited (polyBLEP) so high notes do not alias into noise.
Samples tone(int frames, int rate, Wave wave, double f0, double f1 = 0, double phase = 0);
Samples whiteNoise(int frames, Rng& rng);
// Noise with most of its energy low (integrated white noise): rumbles, wind, soft crunches.
Samples brownNoise(int frames, Rng& rng);
// Sparse clicks of random height, about `perSecond` of them: drops, crackles, grit.
Samples dust(int frames, int rate, double perSecond, Rng& rng);
// A struck resonance: a sine at `freq` falling with time constant `decay` seconds (knocks, rings).
Samples ring(int frames, int rate, double freq, double decay);

// Second-order filter (RBJ cookbook). `run` filters in place, keeping its state between calls.
class Biquad {
 public:
  static Biquad lowpass(int rate, double freq, double q = 0.7071);
  static Biquad highpass(int rate, double freq, double q = 0.7071);
  // Band-pass with 0 dB at the centre: `q` sets the width (higher is narrower and more ringing).
  static Biquad bandpass(int rate, double freq, double q);
  float process(float x);
  void run(Samples& s);

 private:
  static Biquad normalized(double b0, double b1, double b2, double a0, double a1, double a2);
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

void lowpass(Samples& s, int rate, double freq, double q = 0.7071);
void highpass(Samples& s, int rate, double freq, double q = 0.7071);
void bandpass(Samples& s, int rate, double freq, double q);

// Gain over time: silent for `delay`, a linear rise over `attack`, full for `hold`, then an
// exponential fall towards `sustain` with time constant `decay` (0: straight to sustain), and a
// linear fade to silence over the last `release` seconds. All in seconds.
struct Envelope {
  double delay = 0;
  double attack = 0.002;
  double hold = 0;
  double decay = 0.1;
  double sustain = 0;
  double release = 0.005;
};
void shape(Samples& s, int rate, const Envelope& env);

void fadeIn(Samples& s, int rate, double seconds);
void fadeOut(Samples& s, int rate, double seconds);
// Short fades at both ends so a sound never starts or stops with a click.
void declick(Samples& s, int rate);
// Moves the sound `seconds` later behind silence, keeping its length (its last frames drop off):
// a sharp attack right at the first frame would be smeared by the encoder into a click there.
inline constexpr double LEAD_IN = 0.006;
void leadIn(Samples& s, int rate, double seconds = LEAD_IN);
// Adds `src` x gain into `dst` from frame `at`, growing `dst` when `src` runs past its end.
void mixInto(Samples& dst, const Samples& src, double gain = 1.0, int at = 0);
void scale(Samples& s, double gain);
double peak(const Samples& s);
// Scales so the highest absolute sample sits at `dbfs` (silence stays silent).
void normalizePeak(Samples& s, double dbfs = PEAK_DBFS);
// Cuts or pads with silence to exactly `frames`.
void setLength(Samples& s, int frames);

// The index i nearest to `at` (at most `radius` away) where the signal crosses zero between
// i - 1 and i, or -1 when there is none.
int zeroCrossingNear(const Samples& s, int at, int radius);
// Cuts at the zero crossing nearest to `frames` (or at `frames` when none is within `radius`) and
// returns the new length: for sounds whose length may move by a few frames.
int cutAtZeroCrossing(Samples& s, int frames, int radius);
// Makes `s` repeat seamlessly at exactly `frames`: `s` must hold at least frames + crossfade;
// the material past `frames` is cross-faded into the start, then `s` is cut to `frames`. The fade
// keeps the power of unrelated material (noise); `correlated` fades linearly instead, for material
// that continues as the start itself does (music whose form starts again at the loop point).
void loopSeamless(Samples& s, int frames, int crossfade, bool correlated = false);

// A voiced sound for creatures: a pulse train at f0 gliding to f1 (vibrato in semitones at
// `vibratoHz`), shaped by parallel formant band-passes.
struct Formant {
  double freq;
  double q;
  double gain;
};
Samples voice(int frames, int rate, double f0, double f1, const std::vector<Formant>& formants, double vibratoHz = 0,
              double vibratoSemitones = 0);

}  // namespace assetgen
