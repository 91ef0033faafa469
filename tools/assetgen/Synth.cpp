/*
 * Makes and reshapes mono sample buffers. The generators return a new buffer, empty for a frame
 * count of zero or less, while the filters, envelope, fades and length changes work on the
 * caller's buffer in place. Random sources draw from the caller's generator and advance it, so the
 * order of calls is part of the result. `voice` is built from the other pieces: a sawtooth, a
 * band-pass per formant and the mixer.
 */
#include "Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {
constexpr double TAU = 2.0 * std::numbers::pi;

// polyBLEP correction around a discontinuity of a phase in [0, 1) advancing by dt per frame.
double blep(double t, double dt) {
  // Just after the jump the value climbs from -1 to 0, and just before it from 0 to 1. Subtracted
  // from a saw, this brings both sides of the jump to 0. Callers cap dt at 0.5 so that the two
  // zones cannot overlap.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}
}  // namespace

int framesOf(double seconds, int rate) {
  // Written as a negated test so that NaN also gives 0. Otherwise 0.006 s at 22050 Hz is 132.3,
  // hence 132 frames.
  if (!(seconds > 0)) return 0;
  return static_cast<int>(std::llround(seconds * rate));
}

uint64_t Rng::next() {
  // The state moves by a fixed odd step and wraps at 64 bits, so it visits each 64-bit value once
  // before repeating. The lines below scramble only the output.
  uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53, so 1.0 is never
// reached.
double Rng::uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

Wave waveNamed(std::string_view name) {
  if (name == "sine") return Wave::SINE;
  if (name == "triangle") return Wave::TRIANGLE;
  if (name == "square") return Wave::SQUARE;
  if (name == "saw") return Wave::SAW;
  throw std::runtime_error("unknown wave \"" + std::string(name) + "\"");
}

Samples tone(int frames, int rate, Wave wave, double f0, double f1, double phase) {
  Samples out(static_cast<size_t>(std::max(0, frames)));
  if (f1 <= 0) f1 = f0;
  // Brings a start phase of any size or sign into [0, 1).
  double p = phase - std::floor(phase);
  double ratio = f1 / f0;
  for (int i = 0; i < frames; ++i) {
    // Reaches exactly 1 on the last frame. A single frame would divide by zero, hence the test.
    double t = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.0;
    // Equal times give equal ratios: from 200 to 800 Hz, the midpoint is 400 Hz.
    double f = f0 * std::pow(ratio, t);
    double dt = std::min(0.5, f / rate);
    double v = 0;
    switch (wave) {
      case Wave::SINE:
        v = std::sin(TAU * p);
        break;
      case Wave::TRIANGLE:
        // Runs from -1 at p = 0 to 1 at p = 0.5 and back. It has corners but no jumps, so it goes
        // without the correction.
        v = 1.0 - 4.0 * std::abs(p - 0.5);
        break;
      case Wave::SAW:
        v = 2.0 * p - 1.0 - blep(p, dt);
        break;
      case Wave::SQUARE: {
        v = p < 0.5 ? 1.0 : -1.0;
        // A square jumps twice per cycle: up at p = 0, and down at p = 0.5, which is corrected
        // with the opposite sign on a phase shifted by half a cycle.
        v += blep(p, dt);
        double q = p + 0.5;
        v -= blep(q - std::floor(q), dt);
        break;
      }
    }
    out[static_cast<size_t>(i)] = static_cast<float>(v);
    // Accumulating the phase keeps the wave continuous while the frequency glides.
    p += f / rate;
    p -= std::floor(p);
  }
  return out;
}

Samples whiteNoise(int frames, Rng& rng) {
  Samples out(static_cast<size_t>(std::max(0, frames)));
  for (float& v : out) v = static_cast<float>(rng.bipolar());
  return out;
}

Samples brownNoise(int frames, Rng& rng) {
  Samples out(static_cast<size_t>(std::max(0, frames)));
  double y = 0;
  for (float& v : out) {
    // The 0.98 leak pulls the sum back towards zero, so it cannot wander off. Only the output is
    // clamped, not the running value.
    y = 0.98 * y + 0.2 * rng.bipolar();
    v = static_cast<float>(std::clamp(y, -1.0, 1.0));
  }
  return out;
}

Samples dust(int frames, int rate, double perSecond, Rng& rng) {
  Samples out(static_cast<size_t>(std::max(0, frames)));
  // Chance of a click in each frame: 200 per second at 22050 Hz is about 0.009.
  double chance = perSecond / rate;
  for (float& v : out)
    if (rng.uniform() < chance) v = static_cast<float>(rng.range(0.3, 1.0) * (rng.uniform() < 0.5 ? -1 : 1));
  return out;
}

Samples ring(int frames, int rate, double freq, double decay) {
  Samples out(static_cast<size_t>(std::max(0, frames)));
  for (int i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / rate;
    // The floor on `decay` avoids a division by zero. After `decay` seconds the sine is down to
    // about 37%.
    out[static_cast<size_t>(i)] = static_cast<float>(std::sin(TAU * freq * t) * std::exp(-t / std::max(1e-4, decay)));
  }
  return out;
}

namespace {
// The angle and bandwidth terms every RBJ filter starts from.
struct Design {
  double alpha, c;
  Design(int rate, double freq, double q) {
    // Kept below half the rate (10804.5 Hz at 22050), where sin(w) and so alpha would reach zero
    // or turn negative and the filter would no longer settle. A frequency raised by pitch can get
    // there. q must not be zero.
    double w = TAU * std::clamp(freq, 1.0, rate * 0.49) / rate;
    alpha = std::sin(w) / (2 * q);
    c = std::cos(w);
  }
};
}  // namespace

// Dividing by a0 once here spares `process` a division per sample.
Biquad Biquad::normalized(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad f;
  f.b0_ = b0 / a0;
  f.b1_ = b1 / a0;
  f.b2_ = b2 / a0;
  f.a1_ = a1 / a0;
  f.a2_ = a2 / a0;
  return f;
}

Biquad Biquad::lowpass(int rate, double freq, double q) {
  Design d(rate, freq, q);
  return normalized((1 - d.c) / 2, 1 - d.c, (1 - d.c) / 2, 1 + d.alpha, -2 * d.c, 1 - d.alpha);
}

Biquad Biquad::highpass(int rate, double freq, double q) {
  Design d(rate, freq, q);
  return normalized((1 + d.c) / 2, -(1 + d.c), (1 + d.c) / 2, 1 + d.alpha, -2 * d.c, 1 - d.alpha);
}

Biquad Biquad::bandpass(int rate, double freq, double q) {
  Design d(rate, freq, q);
  return normalized(d.alpha, 0, -d.alpha, 1 + d.alpha, -2 * d.c, 1 - d.alpha);
}

float Biquad::process(float x) {
  // Transposed direct form II.
  double y = b0_ * x + z1_;
  // z1_ needs the old z2_, so it must be updated first.
  z1_ = b1_ * x - a1_ * y + z2_;
  z2_ = b2_ * x - a2_ * y;
  return static_cast<float>(y);
}

void Biquad::run(Samples& s) {
  for (float& v : s) v = process(v);
}

void lowpass(Samples& s, int rate, double freq, double q) { Biquad::lowpass(rate, freq, q).run(s); }
void highpass(Samples& s, int rate, double freq, double q) { Biquad::highpass(rate, freq, q).run(s); }
void bandpass(Samples& s, int rate, double freq, double q) { Biquad::bandpass(rate, freq, q).run(s); }

void shape(Samples& s, int rate, const Envelope& env) {
  // Stage limits are fractional frames, tested in order. A stage of zero length is never entered,
  // so a zero attack is not divided by.
  const double n = static_cast<double>(s.size());
  const double delay = env.delay * rate, attack = env.attack * rate, hold = env.hold * rate;
  const double release = env.release * rate, decay = env.decay * rate;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i);
    double g;
    if (t < delay) {
      g = 0;
    } else if (t < delay + attack) {
      g = (t - delay) / attack;
    } else if (t < delay + attack + hold) {
      g = 1;
    } else {
      double since = t - delay - attack - hold;
      // With sustain 0.2, one `decay` after the hold gives 0.2 + 0.8 x 0.368, about 0.49.
      g = decay > 0 ? env.sustain + (1 - env.sustain) * std::exp(-since / decay) : env.sustain;
    }
    // Counted back from the buffer's end and multiplied onto whichever stage is running. The last
    // frame gets exactly 0.
    if (release > 0 && t > n - 1 - release) g *= std::max(0.0, (n - 1 - t) / release);
    s[i] = static_cast<float>(s[i] * g);
  }
}

void fadeIn(Samples& s, int rate, double seconds) {
  size_t n = std::min(s.size(), static_cast<size_t>(std::max(0, framesOf(seconds, rate))));
  // Starts at 0 and stops one step short of 1, which the next frame then has. With n = 0 the loop
  // does not run, so nothing is divided by zero.
  for (size_t i = 0; i < n; ++i) s[i] *= static_cast<float>(static_cast<double>(i) / n);
}

void fadeOut(Samples& s, int rate, double seconds) {
  size_t n = std::min(s.size(), static_cast<size_t>(std::max(0, framesOf(seconds, rate))));
  // The mirror image: i counts back from the last frame, which becomes 0.
  for (size_t i = 0; i < n; ++i) s[s.size() - 1 - i] *= static_cast<float>(static_cast<double>(i) / n);
}

void declick(Samples& s, int rate) {
  fadeIn(s, rate, 0.002);
  fadeOut(s, rate, 0.004);
}

void leadIn(Samples& s, int rate, double seconds) {
  size_t n = std::min(s.size(), static_cast<size_t>(std::max(0, framesOf(seconds, rate))));
  if (n == 0) return;
  // The ranges overlap and the target lies later, so copying runs from the end. Forwards, it would
  // overwrite frames not yet read.
  std::copy_backward(s.begin(), s.end() - static_cast<std::ptrdiff_t>(n), s.end());
  std::fill(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(n), 0.0f);
}

void mixInto(Samples& dst, const Samples& src, double gain, int at) {
  if (at < 0) at = 0;
  size_t need = static_cast<size_t>(at) + src.size();
  if (dst.size() < need) dst.resize(need, 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[static_cast<size_t>(at) + i] += static_cast<float>(src[i] * gain);
}

void scale(Samples& s, double gain) {
  for (float& v : s) v = static_cast<float>(v * gain);
}

double peak(const Samples& s) {
  double p = 0;
  for (float v : s) p = std::max(p, static_cast<double>(std::abs(v)));
  return p;
}

void normalizePeak(Samples& s, double dbfs) {
  double p = peak(s);
  // Silence has no peak to divide by. Otherwise a peak of 0.5 at -3 dB is scaled by about 1.42.
  if (p <= 0) return;
  scale(s, std::pow(10.0, dbfs / 20.0) / p);
}

void setLength(Samples& s, int frames) { s.resize(static_cast<size_t>(std::max(0, frames)), 0.0f); }

int zeroCrossingNear(const Samples& s, int at, int radius) {
  auto crosses = [&](int i) {
    if (i < 1 || i >= static_cast<int>(s.size())) return false;
    float a = s[static_cast<size_t>(i - 1)], b = s[static_cast<size_t>(i)];
    return (a <= 0 && b > 0) || (a >= 0 && b < 0) || b == 0;
  };
  // Searches outwards, so the nearest crossing wins, and the earlier one on a tie.
  for (int d = 0; d <= radius; ++d) {
    if (crosses(at - d)) return at - d;
    if (crosses(at + d)) return at + d;
  }
  return -1;
}

int cutAtZeroCrossing(Samples& s, int frames, int radius) {
  int at = zeroCrossingNear(s, frames, radius);
  setLength(s, at < 0 ? frames : at);
  return static_cast<int>(s.size());
}

void loopSeamless(Samples& s, int frames, int crossfade, bool correlated) {
  if (frames <= 0) {
    s.clear();
    return;
  }
  // A crossfade longer than the loop would read and write past the part being kept.
  crossfade = std::clamp(crossfade, 0, frames);
  if (s.size() < static_cast<size_t>(frames + crossfade)) setLength(s, frames + crossfade);
  // The tail that follows the loop point fades in over the start while the start fades out: the
  // last frame then flows into the first exactly as the original material did.
  for (int i = 0; i < crossfade; ++i) {
    // Weights are taken at mid-frame: four frames give 0.125, 0.375, 0.625 and 0.875.
    double w = (i + 0.5) / crossfade;
    float head = s[static_cast<size_t>(i)], tail = s[static_cast<size_t>(frames + i)];
    // The square roots make the squared weights add up to 1, which holds the power of unrelated
    // signals. The linear weights add up to 1 themselves, as matching signals need.
    double in = correlated ? w : std::sqrt(w), out = correlated ? 1 - w : std::sqrt(1 - w);
    s[static_cast<size_t>(i)] = static_cast<float>(head * in + tail * out);
  }
  setLength(s, frames);
}

Samples voice(int frames, int rate, double f0, double f1, const std::vector<Formant>& formants, double vibratoHz,
              double vibratoSemitones) {
  Samples source(static_cast<size_t>(std::max(0, frames)));
  if (f1 <= 0) f1 = f0;
  double p = 0;
  for (int i = 0; i < frames; ++i) {
    double t = frames > 1 ? static_cast<double>(i) / (frames - 1) : 0.0;
    double f = f0 * std::pow(f1 / f0, t);
    // The sine swings the pitch evenly in semitones around the glide, starting on it: a depth of
    // 12 reaches an octave up and down.
    if (vibratoHz > 0) f *= std::pow(2.0, vibratoSemitones / 12.0 * std::sin(TAU * vibratoHz * i / rate));
    double dt = std::min(0.5, f / rate);
    source[static_cast<size_t>(i)] = static_cast<float>(2.0 * p - 1.0 - blep(p, dt));
    p += f / rate;
    p -= std::floor(p);
  }
  if (formants.empty()) return source;
  Samples out(source.size(), 0.0f);
  for (const Formant& fm : formants) {
    // Each formant filters a fresh copy of the source, so the bands add up side by side instead of
    // narrowing one another.
    Samples band = source;
    bandpass(band, rate, fm.freq, fm.q);
    mixInto(out, band, fm.gain);
  }
  return out;
}

}  // namespace assetgen
