// Measurements that stand in for listening: levels, clicks, loop seams, pitch, spectra and
// lengths of the sounds the generator wrote.
#pragma once

#include <string>
#include <vector>

namespace assetgen_test {

struct Pcm {
  std::vector<float> s;  // mono, -1 to 1
  int rate = 0;
  double seconds() const { return rate > 0 ? static_cast<double>(s.size()) / rate : 0; }
};

// The generated file of an asset path ("assets/sfx/blocks/stone.ogg"), decoded as the game decodes
// it. Empty when it is missing or unreadable.
Pcm decodeAsset(const std::string& path);

double peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX);
double rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX);
// The q-quantile (0 to 1) of the steps |s[i] - s[i-1]| inside the sound.
double stepQuantile(const std::vector<float>& s, double q);
// The fundamental frequency of a steady part (`from`, `seconds` long), by autocorrelation refined
// over many periods: precise to well under a cent for a clean tone. 0 when nothing is periodic.
double pitchHz(const Pcm& p, double from, double seconds, double minHz, double maxHz);
// Energy in octave bands centred on 62.5 Hz to 8 kHz, as fractions of the total (8 values).
std::vector<double> octaveBands(const Pcm& p, double from = 0, double seconds = 1e9);
// Where the energy sits on a log scale: the energy-weighted mean octave band (0 = 62.5 Hz, 7 = 8 kHz).
double brightness(const Pcm& p, double from = 0, double seconds = 1e9);
// 1 for the same spectral shape, falling towards 0 as two shapes part.
double similarity(const std::vector<double>& a, const std::vector<double>& b);
// Seconds from the first to the last 10 ms window within `db` decibels of the loudest window.
double activeSeconds(const Pcm& p, double db = 30);

}  // namespace assetgen_test
