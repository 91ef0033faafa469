// Listening by measurement: the generated sounds checked for what an ear would check, on the
// files as the game decodes them.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "Catalog.hpp"
#include "GameCatalog.hpp"
#include "Music.hpp"
#include "SoundAnalysis.hpp"

namespace assetgen_test {

namespace {

std::string sfx(const std::string& rel) { return "assets/sfx/" + rel + ".ogg"; }

Pcm load(const std::string& rel) {
  Pcm p = decodeAsset(sfx(rel));
  EXPECT_GT(p.rate, 0) << rel << " is not among the generated files";
  return p;
}

double cents(double hz, double expected) { return 1200 * std::log2(hz / expected); }

}  // namespace

TEST(SoundAnalysis, EffectsStartAndEndInSilence) {
  for (const assetgen::AssetSpec* spec : gameCatalog().inSet(assetgen::AssetSet::GAME)) {
    if (!spec->sound || spec->sound->loop || spec->path.rfind("assets/sfx/", 0) != 0) continue;
    SCOPED_TRACE(spec->path);
    Pcm p = decodeAsset(spec->path);
    ASSERT_GT(p.s.size(), 200u);
    size_t edge = static_cast<size_t>(p.rate / 500);  // 2 ms
    EXPECT_LT(peak(p.s, 0, edge), 0.05) << "a click at the start";
    EXPECT_LT(peak(p.s, p.s.size() - edge), 0.05) << "a click at the end";
  }
}

TEST(SoundAnalysis, LoopsRepeatWithoutASeam) {
  int loops = 0;
  for (const assetgen::AssetSpec* spec : gameCatalog().inSet(assetgen::AssetSet::GAME)) {
    if (!spec->sound || !spec->sound->loop) continue;
    SCOPED_TRACE(spec->path);
    ++loops;
    Pcm p = decodeAsset(spec->path);
    ASSERT_EQ(static_cast<int>(p.s.size()), spec->sound->frames);
    // The step from the last frame to the first is no larger than the sound's own steps...
    double seam = std::abs(p.s.front() - p.s.back());
    EXPECT_LE(seam, std::max(0.02, stepQuantile(p.s, 0.999))) << "a jump at the loop point";
    if (p.seconds() < 10) {
      // A bed of sound (rain, the water's murmur) keeps its level and colour across the loop
      // point: the last and first 50 ms sound alike.
      size_t w = static_cast<size_t>(p.rate / 20);
      double end = rms(p.s, p.s.size() - w), start = rms(p.s, 0, w);
      EXPECT_LT(std::abs(20 * std::log10(end / start)), 3.0) << "the level jumps at the loop point";
      EXPECT_GT(similarity(octaveBands(p, p.seconds() - 0.05, 0.05), octaveBands(p, 0, 0.05)), 0.8)
          << "the sound changes colour at the loop point";
    } else {
      // A piece of music runs on through its loop point: it neither fades out before it nor in
      // after it.
      size_t half = static_cast<size_t>(p.rate / 2);
      double whole = rms(p.s);
      EXPECT_GT(rms(p.s, 0, half), 0.25 * whole) << "the loop starts from silence";
      EXPECT_GT(rms(p.s, p.s.size() - half), 0.25 * whole) << "the loop fades out";
    }
  }
  EXPECT_GE(loops, 4);
}

TEST(SoundAnalysis, LoopsAndSongsHaveTheLengthsTheGamePlays) {
  struct Length {
    const char* path;
    double seconds;
    bool loop;
  };
  const Length lengths[] = {
      {"ambience/rainsound", 6.861, true}, {"ambience/underwater", 1.703, true}, {"music/menumusic", 73.851, true},
      {"music/song1", 86.401, false},      {"music/song2", 51.699, false},       {"music/song3", 54.869, false},
      {"music/song4", 49.714, false},      {"music/song5", 59.072, false},
  };
  for (const Length& l : lengths) {
    SCOPED_TRACE(l.path);
    const assetgen::AssetSpec* spec = gameCatalog().find(sfx(l.path));
    ASSERT_NE(spec, nullptr);
    ASSERT_TRUE(spec->sound);
    EXPECT_EQ(spec->sound->frames, std::lround(l.seconds * spec->sound->rate));
    EXPECT_EQ(spec->sound->loop, l.loop);
  }
  // A song ends by fading out; it does not stop in the middle of a phrase.
  Pcm song = load("music/song2");
  double middle = rms(song.s, song.s.size() / 3, song.s.size() / 2);
  double last = rms(song.s, song.s.size() - static_cast<size_t>(song.rate / 4));
  EXPECT_LT(last, middle * 0.1);
}

TEST(SoundAnalysis, NoteBlocksSoundAtTheirTwentyFivePitches) {
  struct Instrument {
    const char* name;
    int lowestMidi;
  };
  for (const Instrument& in : {Instrument{"piano", 54}, Instrument{"bass", 30}}) {
    for (int pitch = 1; pitch <= 25; ++pitch) {
      std::string name = std::string("blocks/noteblocks/") + in.name + std::to_string(pitch);
      SCOPED_TRACE(name);
      double expected = assetgen::Music::midiToHz(in.lowestMidi + pitch - 1);
      Pcm p = load(name);
      double hz = pitchHz(p, 0.03, 0.3, expected / 1.3, expected * 1.3);
      ASSERT_GT(hz, 0) << "no clear pitch";
      EXPECT_NEAR(cents(hz, expected), 0, 5) << hz << " Hz";
    }
  }
  // The drums are short and pitchless beside the tones: a low kick and a bright snare.
  Pcm kick = load("blocks/noteblocks/kick"), snare = load("blocks/noteblocks/snare");
  EXPECT_LT(brightness(kick), 1.5);
  EXPECT_GT(brightness(snare), 4.0);
}

TEST(SoundAnalysis, BlockMaterialsSoundApart) {
  const std::vector<std::string> materials = {"blocks/smush", "blocks/wood", "blocks/crunch1", "blocks/stone",
                                              "blocks/glass1"};
  std::vector<Pcm> sounds;
  for (const auto& m : materials) sounds.push_back(load(m));
  for (size_t i = 0; i < sounds.size(); ++i) {
    for (size_t j = i + 1; j < sounds.size(); ++j) {
      SCOPED_TRACE(materials[i] + " / " + materials[j]);
      EXPECT_LT(similarity(octaveBands(sounds[i]), octaveBands(sounds[j])), 0.85) << "two materials sound alike";
    }
  }
  // From the softest thud to the brightest glass.
  for (size_t i = 1; i < sounds.size(); ++i)
    EXPECT_LT(brightness(sounds[i - 1]), brightness(sounds[i])) << materials[i - 1] << " / " << materials[i];
  // Stone is a short click; glass rings on after it breaks.
  EXPECT_LT(activeSeconds(sounds[3]), 0.1);
  EXPECT_GT(activeSeconds(sounds[4]), 2 * activeSeconds(sounds[3]));
}

TEST(SoundAnalysis, HurtSoundsAreShorterAndHigherThanIdleOnes) {
  struct Creature {
    std::vector<std::string> idle, hurt;
  };
  const std::map<std::string, Creature> creatures = {
      {"cow", {{"mobs/cow/cow1", "mobs/cow/cow2", "mobs/cow/cow3", "mobs/cow/cow4"}, {"mobs/cow/cowhurt1"}}},
      {"zombie",
       {{"mobs/zombie/zombie1", "mobs/zombie/zombie2", "mobs/zombie/zombie3"},
        {"mobs/zombie/zombiehurt1", "mobs/zombie/zombiehurt2"}}},
      {"skeleton",
       {{"mobs/skeleton/skeleton1", "mobs/skeleton/skeleton2"},
        {"mobs/skeleton/skeletonhurt1", "mobs/skeleton/skeletonhurt2"}}},
      {"bat", {{"mobs/bat/batidle1", "mobs/bat/batidle2"}, {"mobs/bat/bathurt1", "mobs/bat/bathurt2"}}},
      {"blaze", {{"mobs/blaze/blaze1", "mobs/blaze/blaze2"}, {"mobs/blaze/blazehurt1", "mobs/blaze/blazehurt2"}}},
  };
  for (const auto& [kind, c] : creatures) {
    SCOPED_TRACE(kind);
    auto mean = [](const std::vector<std::string>& names, double (*measure)(const Pcm&)) {
      double sum = 0;
      for (const auto& n : names) sum += measure(load(n));
      return sum / static_cast<double>(names.size());
    };
    auto length = [](const Pcm& p) { return activeSeconds(p); };
    auto height = [](const Pcm& p) { return brightness(p); };
    EXPECT_LT(mean(c.hurt, length), mean(c.idle, length));
    EXPECT_GT(mean(c.hurt, height), mean(c.idle, height));
  }
}

TEST(SoundAnalysis, VariantsOfOneNameDifferOnlySlightly) {
  struct Family {
    std::string stem;
    int count;
  };
  const Family families[] = {{"blocks/crunch", 3}, {"blocks/glass", 3},  {"mobs/wolf/bark", 10},
                             {"mobs/pig/pig", 5},  {"ambience/fire", 5}, {"weather/distantthunder", 10}};
  for (const Family& f : families) {
    SCOPED_TRACE(f.stem);
    Pcm first = load(f.stem + "1");
    for (int i = 2; i <= f.count; ++i) {
      Pcm other = load(f.stem + std::to_string(i));
      EXPECT_NE(first.s, other.s) << "variant " << i << " is a copy";
      EXPECT_GT(similarity(octaveBands(first), octaveBands(other)), 0.8) << "variant " << i << " is another sound";
    }
  }
}

TEST(SoundAnalysis, WeatherAndCreaturesHaveTheirCharacter) {
  // Close thunder cracks before it rumbles; distant thunder only rumbles.
  Pcm close = load("weather/closethunder1"), distant = load("weather/distantthunder1");
  EXPECT_GT(brightness(close, 0, 0.06), brightness(distant, 0, 0.06) + 2);
  EXPECT_LT(brightness(distant), 2.0) << "distant thunder is a low rumble";
  // Rain is a steady wash: no half second of it is much quieter than another.
  Pcm rain = load("ambience/rainsound");
  double quietest = 1, loudest = 0;
  for (size_t at = 0; at + rain.rate / 2 <= rain.s.size(); at += rain.rate / 2) {
    double r = rms(rain.s, at, at + rain.rate / 2);
    quietest = std::min(quietest, r);
    loudest = std::max(loudest, r);
  }
  EXPECT_LT(loudest / quietest, 1.6);
  // Under water everything is muffled.
  EXPECT_LT(brightness(load("ambience/underwater")), 1.5);
  // A cow calls low and long; a pig squeals short and high; a wolf's bark is brief.
  Pcm cow = load("mobs/cow/cow1"), pig = load("mobs/pig/pig1"), bark = load("mobs/wolf/bark1");
  EXPECT_LT(pitchHz(cow, 0.3, 0.2, 70, 160), 140);
  EXPECT_GT(activeSeconds(cow), 0.8);
  EXPECT_LT(activeSeconds(pig), 0.35);
  EXPECT_GT(brightness(pig), brightness(cow) + 1);
  EXPECT_LT(activeSeconds(bark), 0.2);
}

}  // namespace assetgen_test
