/*
 * Reduces a decoded sound to a few numbers that tests can compare with limits. Samples enter
 * through decodeAsset; peak, rms and stepQuantile work on bare samples and indices, while the
 * other sound measures take a Pcm and turn seconds into frames with its rate. Band energies from
 * octaveBands feed brightness and can be compared with similarity, and activeSeconds is built on
 * rms. Nothing is kept between calls, so they can come in any order.
 */
#include "SoundAnalysis.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Files.hpp"
#include "Synth.hpp"
#include "platform/OggVorbis.hpp"

namespace assetgen_test {

Pcm decodeAsset(const std::string& path) {
  Pcm out;
  std::filesystem::path file = std::filesystem::path(VARNEL_GAME_ASSET_DIR) / path;
  if (!std::filesystem::exists(file)) return out;
  assetgen::Bytes bytes = assetgen::Files::read(file);
  platform::PcmData pcm;
  std::string error;
  // Stereo is turned away like a failed decode; the rate is then still 0, which is how a caller
  // can tell.
  if (!platform::OggVorbis::decode(bytes, pcm, error) || pcm.channels != 1) return out;
  out.rate = pcm.sampleRate;
  out.s.reserve(pcm.samples.size());
  for (int16_t v : pcm.samples) out.s.push_back(static_cast<float>(v / 32768.0));
  return out;
}

double peak(const std::vector<float>& s, size_t from, size_t to) {
  double p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, static_cast<double>(std::abs(s[i])));
  return p;
}

double rms(const std::vector<float>& s, size_t from, size_t to) {
  // Clamping comes first, so a range past the end counts as empty and the unsigned to - from
  // cannot wrap.
  to = std::min(to, s.size());
  if (to <= from) return 0;
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(to - from));
}

double stepQuantile(const std::vector<float>& s, double q) {
  if (s.size() < 2) return 0;
  std::vector<float> steps(s.size() - 1);
  for (size_t i = 1; i < s.size(); ++i) steps[i - 1] = std::abs(s[i] - s[i - 1]);
  // With 1000 steps and q = 0.999, k is 998, the second largest step, so a single outlier does not
  // set the result.
  size_t k = std::min(steps.size() - 1, static_cast<size_t>(q * static_cast<double>(steps.size() - 1)));
  std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(k), steps.end());
  return steps[k];
}

namespace {

// Normalised autocorrelation of x at a lag (fractional lags are not needed: see pitchHz).
double correlation(const std::vector<double>& x, int lag) {
  // Head and shifted tail have separate energies, which keeps the result between -1 and 1 even
  // when the level changes.
  double num = 0, a = 0, b = 0;
  for (size_t i = 0; i + static_cast<size_t>(lag) < x.size(); ++i) {
    num += x[i] * x[i + static_cast<size_t>(lag)];
    a += x[i] * x[i];
    b += x[i + static_cast<size_t>(lag)] * x[i + static_cast<size_t>(lag)];
  }
  return a > 0 && b > 0 ? num / std::sqrt(a * b) : 0;
}

// The peak of the correlation near `lag`, interpolated between whole lags.
double refinedPeak(const std::vector<double>& x, int lag, int radius) {
  int best = lag;
  double bestValue = -2;
  for (int l = std::max(1, lag - radius); l <= lag + radius; ++l) {
    double c = correlation(x, l);
    if (c > bestValue) {
      bestValue = c;
      best = l;
    }
  }
  double l = correlation(x, best - 1), c = bestValue, r = correlation(x, best + 1);
  // Fits a parabola through three neighbours. For 0.8, 0.9 and 0.86, denom is -0.14 and the peak
  // lies 0.21 of a lag after best. Without a downward curve the whole lag stands.
  double denom = l - 2 * c + r;
  return best + (denom < 0 ? 0.5 * (l - r) / denom : 0.0);
}

}  // namespace

double pitchHz(const Pcm& p, double from, double seconds, double minHz, double maxHz) {
  size_t a = static_cast<size_t>(from * p.rate), n = static_cast<size_t>(seconds * p.rate);
  if (a + n > p.s.size()) return 0;
  std::vector<double> x(p.s.begin() + static_cast<std::ptrdiff_t>(a), p.s.begin() + static_cast<std::ptrdiff_t>(a + n));
  // The first strong peak of the correlation is one period.
  int minLag = static_cast<int>(p.rate / maxHz), maxLag = static_cast<int>(p.rate / minHz) + 1;
  // Has room for maxLag + 1, because the search below also looks at the right-hand neighbour of
  // maxLag.
  std::vector<double> c(static_cast<size_t>(maxLag + 2), 0.0);
  double best = 0;
  for (int lag = minLag; lag <= maxLag + 1; ++lag)
    best = std::max(best, c[static_cast<size_t>(lag)] = correlation(x, lag));
  if (best < 0.5) return 0;
  int period = 0;
  for (int lag = minLag + 1; lag <= maxLag; ++lag) {
    double v = c[static_cast<size_t>(lag)];
    // Multiples of the period correlate about as well as the period itself; taking the overall
    // best could land on two periods and read an octave low.
    if (v >= 0.9 * best && v >= c[static_cast<size_t>(lag - 1)] && v >= c[static_cast<size_t>(lag + 1)]) {
      period = lag;
      break;
    }
  }
  if (period == 0) return 0;
  // Many periods later the same peak pins the period down far more precisely.
  double rough = refinedPeak(x, period, 1);
  // Reaches over about a third of the part, so two thirds still overlap. With n = 6615 and a
  // period of 50 that is 44 periods, and an error in far is divided by 44.
  int periods = std::max(1, static_cast<int>(static_cast<double>(n) / 3 / rough));
  double far = refinedPeak(x, static_cast<int>(std::lround(rough * periods)), 2);
  return p.rate * periods / far;
}

std::vector<double> octaveBands(const Pcm& p, double from, double seconds) {
  size_t a = std::min(p.s.size(), static_cast<size_t>(from * p.rate));
  // Converting a double beyond the range of size_t is undefined, so a huge duration is capped
  // before the clamp to the end.
  size_t b = std::min(p.s.size(), a + static_cast<size_t>(std::min(seconds, 1e6) * p.rate));
  assetgen::Samples part(p.s.begin() + static_cast<std::ptrdiff_t>(a), p.s.begin() + static_cast<std::ptrdiff_t>(b));
  std::vector<double> bands;
  double total = 0;
  for (int k = 0; k < 8; ++k) {
    // The filter works in place, so each band starts from a new copy.
    assetgen::Samples band = part;
    assetgen::bandpass(band, p.rate, 62.5 * std::pow(2.0, k), 1.41);
    double e = 0;
    for (float v : band) e += static_cast<double>(v) * v;
    bands.push_back(e);
    total += e;
  }
  for (double& e : bands) e = total > 0 ? e / total : 0;
  return bands;
}

double brightness(const Pcm& p, double from, double seconds) {
  std::vector<double> bands = octaveBands(p, from, seconds);
  double m = 0;
  for (size_t k = 0; k < bands.size(); ++k) m += bands[k] * static_cast<double>(k);
  return m;
}

// The cosine of the angle between the two lists: overall loudness cancels out, and silence on
// either side gives 0.
double similarity(const std::vector<double>& a, const std::vector<double>& b) {
  double ab = 0, aa = 0, bb = 0;
  for (size_t k = 0; k < std::min(a.size(), b.size()); ++k) {
    ab += a[k] * b[k];
    aa += a[k] * a[k];
    bb += b[k] * b[k];
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

double activeSeconds(const Pcm& p, double db) {
  const size_t w = static_cast<size_t>(p.rate / 100);
  if (w == 0 || p.s.size() < w) return 0;
  std::vector<double> levels;
  for (size_t i = 0; i + w <= p.s.size(); i += w) levels.push_back(rms(p.s, i, i + w));
  double loudest = *std::max_element(levels.begin(), levels.end());
  if (loudest <= 0) return 0;
  double floor = loudest * std::pow(10.0, -db / 20);
  size_t first = levels.size(), last = 0;
  for (size_t k = 0; k < levels.size(); ++k)
    if (levels[k] >= floor) {
      first = std::min(first, k);
      last = k;
    }
  // Quiet windows in between count too: first 3 and last 7 give 5 windows, 0.05 s.
  return first > last ? 0 : static_cast<double>(last - first + 1) * 0.01;
}

}  // namespace assetgen_test
