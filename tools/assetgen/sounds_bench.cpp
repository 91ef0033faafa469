// Files only the start-up benchmark reads (never embedded): 250 short effects of the kinds the
// game plays and six minutes of music.
#include <cstdio>

#include "Catalog.hpp"
#include "Music.hpp"
#include "SoundRecipe.hpp"

namespace assetgen {
namespace {

constexpr int EFFECTS = 250;

// A plausible effect: a noise body through a band-pass and a tone or voice on top, 0.08 to 0.6 s.
SoundRecipe benchEffect(int i) {
  Rng rng(1000 + static_cast<uint64_t>(i));
  SoundRecipe r;
  char path[64];
  std::snprintf(path, sizeof path, "assets/bench/sfx/effect%03d.ogg", i);
  r.path = path;
  r.frames = framesOf(rng.range(0.08, 0.6));
  r.seed = 77 + static_cast<uint64_t>(i);
  SoundLayer body;
  body.source = rng.uniform() < 0.5 ? SoundLayer::Source::NOISE : SoundLayer::Source::BROWN;
  body.filters.push_back({FilterStep::Kind::BANDPASS, rng.range(300, 4000), rng.range(0.7, 4)});
  body.envelope = Envelope{0, 0.002, 0, rng.range(0.02, 0.2), 0, 0.01};
  r.layers.push_back(body);
  SoundLayer top;
  top.source = rng.uniform() < 0.3 ? SoundLayer::Source::VOICE : SoundLayer::Source::TONE;
  top.wave = static_cast<Wave>(rng.below(4));
  top.freq = rng.range(120, 1500);
  top.freqEnd = top.freq * rng.range(0.5, 1.5);
  top.formants = {{rng.range(400, 900), 5, 1}, {rng.range(1000, 2500), 6, 0.6}};
  top.envelope = Envelope{0, 0.004, 0.01, rng.range(0.03, 0.3), 0, 0.02};
  top.gain = rng.range(0.3, 0.9);
  r.layers.push_back(top);
  return r;
}

}  // namespace

ASSETGEN_FAMILY(benchSounds) {
  for (int i = 0; i < EFFECTS; ++i) {
    SoundRecipe r = benchEffect(i);
    catalog.addSound(
        r.path, {r.frames, r.rate}, {}, [r] { return SoundRecipes::render(r); }, AssetSet::BENCH);
  }
  // Three pieces of two minutes each.
  for (int i = 1; i <= 3; ++i) {
    MusicRecipe m;
    m.seconds = 120;
    m.seed = 31 * static_cast<uint64_t>(i);
    m.bpm = 60 + 6 * i;
    m.rootMidi = 48 + 2 * i;
    m.minor = i == 2;
    catalog.addSound(
        "assets/bench/music/piece" + std::to_string(i) + ".ogg", {framesOf(m.seconds), m.rate}, {},
        [m] { return Music::compose(m); }, AssetSet::BENCH, 0.3f);
  }
}

}  // namespace assetgen
