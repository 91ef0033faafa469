// The music: the menu song (a seamless loop, started again and again while the menu shows), the
// five world songs at exactly the lengths the world plays them, the End's dark background loop
// and the short piece for the dragon's death. Calm, sparse and pentatonic, one key and one lead
// voice per piece so that they tell apart.
#include "Catalog.hpp"
#include "Music.hpp"

namespace assetgen {
namespace {
using Lead = MusicRecipe::Lead;

// Music is long: a modest quality keeps the executable small and is plenty for soft tones.
constexpr float MUSIC_QUALITY = 0.1f;

struct Piece {
  const char* path;
  MusicRecipe recipe;
};

MusicRecipe piece(double seconds, uint64_t seed, double bpm, int rootMidi, bool minor, Lead lead,
                  double restChance = 0.22) {
  MusicRecipe m;
  m.seconds = seconds;
  m.seed = seed;
  m.bpm = bpm;
  m.rootMidi = rootMidi;
  m.minor = minor;
  m.lead = lead;
  m.restChance = restChance;
  return m;
}

MusicRecipe loop(double seconds, int sections, uint64_t seed, int rootMidi, bool minor, Lead lead, double restChance) {
  MusicRecipe m = piece(seconds, seed, Music::bpmForSections(seconds, sections), rootMidi, minor, lead, restChance);
  m.loop = true;
  return m;
}

}  // namespace

ASSETGEN_FAMILY(music) {
  const Piece pieces[] = {
      // C major, three sections (A A B) at about 78 beats a minute, then from the top.
      {"assets/sfx/music/menumusic.ogg", loop(73.851, 3, 101, 48, false, Lead::BELL, 0.25)},
      {"assets/sfx/music/song1.ogg", piece(86.401, 201, 66, 50, false, Lead::BELL)},
      {"assets/sfx/music/song2.ogg", piece(51.699, 202, 60, 45, true, Lead::PLUCK)},
      {"assets/sfx/music/song3.ogg", piece(54.869, 203, 70, 53, false, Lead::FLUTE, 0.3)},
      {"assets/sfx/music/song4.ogg", piece(49.714, 204, 58, 52, true, Lead::BELL, 0.3)},
      {"assets/sfx/music/song5.ogg", piece(59.072, 205, 64, 55, false, Lead::PLUCK)},
      // The End: low, minor and mostly chords, one slow section that repeats.
      {"assets/sfx/ambience/enderbg.ogg", loop(35.556, 1, 301, 40, true, Lead::FLUTE, 0.6)},
      {"assets/sfx/music/enderdragondeath.ogg", piece(24.0, 401, 72, 50, false, Lead::BELL, 0.1)},
  };
  for (const Piece& p : pieces) {
    MusicRecipe m = p.recipe;
    if (!m.loop) m.fadeOut = 5;
    catalog.addSound(
        p.path, {framesOf(m.seconds, m.rate), m.rate, m.loop}, {}, [m] { return Music::compose(m); }, AssetSet::GAME,
        MUSIC_QUALITY);
  }
}

}  // namespace assetgen
