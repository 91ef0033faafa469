// The sound table: every sound effect and piece of music of the game by its short name ("boom",
// "crunch2", "song3"), the embedded file it plays and the table it belongs to. `Main` fills its
// four tables (asset path under "assets/sfx/" -> sound name) from these rows in its constructor.
//
// The path of a row is its folder, "/", the name in lower case and ".ogg"
// ("distantThunder7" -> "weather/distantthunder7.ogg"); the two piston sounds, the menu song and
// the Scavenger Hunt sounds have paths of their own. Every name is loaded as five copies,
// name + "_0" to name + "_4", so that one name can overlap with itself; the bare name is never a
// loaded sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "quorant/AudioTag.hpp"

namespace varnel {

class SoundTable {
 public:
  // The four tables of `Main`; each fixes the audio tag of its sounds and when they are loaded.
  enum class Table : uint8_t {
    PRELOAD_MUSIC,     // `preloadMusic`: loaded by loadAssets, tag MUSIC
    PRELOAD_SOUNDS,    // `preloadSounds`: loaded by loadAssets, tag SFX
    REMAINING_MUSIC,   // `remainingMusic`: loaded by initialize, tag MUSIC
    REMAINING_SOUNDS,  // `remainingSounds`: loaded by initialize, tag SFX
  };

  struct Row {
    Table table;
    const char* path;  // relative to ROOT, with ".ogg": the key of the row in its table
    const char* name;  // the sound name: the value of the row
  };

  static constexpr size_t ROW_COUNT = 256;
  static constexpr int COPIES = 5;
  static constexpr std::string_view ROOT = "assets/sfx/";

  // Every row, the four tables one after the other in the order above, each in its own order.
  static std::span<const Row> rows();
  // The rows of one table, in order.
  static std::span<const Row> rowsOf(Table table);
  // The row of a sound name, or null.
  static const Row* find(std::string_view name);

  static quorant::AudioTag tagOf(Table table);
  // The embedded file of a row: ROOT + path.
  static std::string assetPath(const Row& row);
  // The name of one loaded copy: name + "_" + index (index 0 to COPIES - 1).
  static std::string copyName(std::string_view name, int index);
};

}  // namespace varnel
