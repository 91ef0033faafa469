// The player's settings for the whole run, and the key bindings.
//
// Every part of the game reads and writes these statics directly and calls `save` when a change
// is to last. They live in the storage entry "Varnel" (no folder), read once at start-up by
// `initialize`. The store never saves on its own, except at start-up when the entry holds no
// settings yet. Main thread only. No save raises: a settings file that cannot be written costs
// the player nothing but the line that says so.
//
// A settings file that exists but cannot be read is left as it is: the run starts with the
// start values, nothing is written while starting up, and the first save after that keeps the
// old file beside the new one (see LocalStorage). `readError` says why it could not be read.
// Settings without a readable world list (unreadable, none at all, or one of another kind) get
// their world list back from the world files (rebuildWorldList); a file that held a damaged list
// is kept aside in the same way at its next save, so no empty list is ever written over it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"

namespace quorant {
class LocalStorage;
}  // namespace quorant

namespace varnel {

class GlobalSave {
 public:
  // The name of the settings storage entry.
  static constexpr const char* STORAGE_NAME = "Varnel";

  // --- the settings, with their start values (reset restores them) ---
  static quorant::Ref<quorant::LocalStorage> localStorage;  // the open entry; not stored
  static bool loaded;                                       // read at start-up; not stored
  static bool touchControls;                                // false
  static bool hideGUI;                                      // false
  static bool focusPause;                                   // true
  static bool showArmor;                                    // true
  static int32_t soundVol;                                  // 100, percent
  static int32_t songVol;                                   // 50, percent
  static int32_t qual;                                      // 3: 1 low to 3 high
  static int32_t particles;                                 // 3: 1 none to 3 lots; 0 also none
  static constexpr int32_t PARTICLES_MAX = 3;               // a stored setting is read as 0 to this
  static bool spaceJump;                                    // true
  static bool useRightClickKey;                             // false
  static quorant::Dyn skins;                                // array of saved skins, newest first
  static quorant::Dyn keyBindings;                          // map: action id -> binding
  static std::optional<std::string> version;                // last run with these; "" at first
  static bool completedTutorial;                            // false
  static quorant::Dyn worldList;                            // map: world id -> world list record
  static std::optional<std::string> scavengerUsername;      // ""
  // The first of `skins`, the newest; null when there is none.
  static quorant::Dyn newestSkin();

  // Why the settings file could not be read at start-up; empty when it was read or absent.
  static std::string readError;

  // Opens and reads the settings entry; `onReady` runs once they are read, before this returns.
  static void initialize(const std::function<void()>& onReady);
  // Reads the settings from `storage` (null: the open entry). An entry without "worldList"
  // holds no settings: the start values are written into it instead.
  static void load(quorant::LocalStorage* storage = nullptr);
  // Puts the sixteen settings keys into `storage` (null: the open entry) and writes its file.
  // A write that fails raises nothing: it writes the line "Could not save the settings to
  // <path>: <why>", the old file stays whole, and the settings stay as they are in memory (the
  // exit save tries again). False then.
  static bool save(quorant::LocalStorage* storage = nullptr);
  static int32_t set_qual(int32_t value);
  // The settings a full backup carries, as a plain record; and taking them back from one (the
  // keys it has; volumes held to 0 to 100, quality and particles to 1 to 3, at most
  // BACKUP_KEY_BINDINGS bindings, each {"id": a number, "name": a text}). Does not save.
  static quorant::Dyn createBackupObject();
  static void loadBackupObject(const quorant::Dyn& object);
  static constexpr size_t BACKUP_KEY_BINDINGS = 256;
  // Puts back settings that createBackupObject took, as they were (the undo of a restore).
  static void restoreBackupObject(const quorant::Dyn& object);

  // --- key bindings ---
  // A binding is a map {"id": stored key code, "name": the key's label}. Stored codes are the
  // web browser key codes of the key space below; -2 means no key.
  struct KeySpaceRow {
    int32_t code;
    const char* label;
    std::optional<int32_t> engineKey;  // the window layer's key code; none for "None"
  };
  static constexpr int32_t NO_KEY = -2;
  // The two fields of a binding.
  static constexpr std::string_view BINDING_ID = "id";
  static constexpr std::string_view BINDING_NAME = "name";
  // The keys a binding can name, in the order the key bindings page lists them.
  static const std::array<KeySpaceRow, 56> KEY_SPACE;
  // Action id -> default binding; built when the program starts, never changed.
  static const quorant::Dyn defaultKeyBindings;
  // Stored code -> engine key code (int map; the entry of -2 holds null).
  static const quorant::Dyn intToKey;

  // The engine key code of the action's key; none when the action is unbound or its code is
  // outside the key space.
  static std::optional<int32_t> getKeyBinding(std::string_view action);
  // A fresh copy of the defaults; useRightClickKey false, spaceJump true. Does not save.
  static void resetKeyBindings();
  // The label of a stored code, or null when the code is outside the key space.
  static const char* keyLabel(int32_t code);
  // A binding of that stored code, as the store keeps one: {"id": code, "name": its label}.
  static quorant::Dyn keyBindingOf(int32_t code);
  // The stored code of a binding; none for one that is not a record holding a whole number (an
  // edited file, a restored backup).
  static std::optional<int32_t> storedKeyCode(const quorant::Dyn& binding);
  // The stored code of the action's binding; none when it has no such binding.
  static std::optional<int32_t> boundKeyCode(std::string_view action);
  // What the player is shown for the action's key: the key table's label of its code, "None"
  // when it is unbound or its code is outside the table. The stored "name" is never shown: an
  // edited file or a restored backup can leave it missing, or anything but a text.
  static std::string boundKeyLabel(std::string_view action);

  // Tests: every static back to its start value; the open entry is forgotten without a save.
  // The listeners stay.
  static void reset();

  // --- listeners ---
  // A part above the store that takes settings from it (the player's skin, the hunt's name)
  // registers at start-up, as classes and resets do: `beforeRead` runs when `initialize` starts,
  // before the file is read (the part's start values); `afterRead` runs when `load` has read the
  // settings from a file that holds them (none runs for an unreadable or empty entry). Either may
  // be empty. The listeners do not depend on one another's order.
  struct Listener {
    std::function<void()> beforeRead;
    std::function<void()> afterRead;
  };
  static void listen(Listener listener);

  // The world list made again from the world files of the worlds folder, for settings that hold
  // none that can be read: one record per file that holds a world (not the copies kept beside
  // them), keyed by the file name, with the world's own name, seed and version where it saved
  // them and the file's time as its date. Empty when there are none.
  static quorant::Dyn rebuildWorldList();
  // The save object in the world file `id` of the worlds folder, read without ever being written
  // back; null when the file holds none, with why in `why` (no file: nothing said).
  static quorant::Dyn storedWorldSave(const std::string& id, std::string& why);

 private:
  static quorant::Dyn copyDefaultKeyBindings();
  static std::vector<Listener>& listeners();
  // When world files are there: worldList = rebuildWorldList(), with a line saying why. True
  // then.
  static bool restoreWorldList(std::string_view why);
  // While initialize runs on an unreadable file, saves fill the entry but write nothing.
  static bool keepUnreadableFile_;
};

}  // namespace varnel
