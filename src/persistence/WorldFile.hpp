// The two files a player carries worlds in: a world file (".vlw": one world) and a full backup
// (".vlwb": every world and the settings). Pure code: texts and values in, texts or values (or
// why there are none) out; the menus open the dialogs and the storage.
//
// A world text is the compact JSON of a world's save object with one key added, "fileInfo" (a
// record describing the world), put through the world text encoding (WorldText.hpp). A world
// file is exactly one world text. A backup is compact JSON {"settings": the backed-up settings,
// "worlds": {world id: world text, ...}}.
//
// Both files come from others. Reading checks their size first, then their form: a world text
// that decodes and parses to a record with a "fileInfo" record is a world, anything else is
// refused with a reason. The world-list record made from "fileInfo" keeps its five keys only,
// texts cut to RECORD_TEXT_LENGTH characters, "fileTimestamp" a finite number or null.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "quorant/Dyn.hpp"
#include "quorant/WallClock.hpp"

namespace varnel {

class WorldFile {
 public:
  static constexpr const char* EXTENSION = "vlw";
  static constexpr const char* BACKUP_EXTENSION = "vlwb";
  // The key a world text adds to the save object.
  static constexpr const char* FILE_INFO = "fileInfo";
  // The two keys of a backup's record.
  static constexpr const char* BACKUP_SETTINGS = "settings";
  static constexpr const char* BACKUP_WORLDS = "worlds";
  // The largest world file, or world text inside a backup, and the largest backup read.
  static constexpr size_t WORLD_LIMIT = size_t{32} << 20;
  static constexpr size_t BACKUP_LIMIT = size_t{256} << 20;
  // A backup holds a few values per world: far fewer than its size would allow.
  static constexpr size_t BACKUP_VALUES = size_t{1} << 20;
  // Characters kept of a name taken from a file's path, and of a text of a file's record.
  static constexpr size_t NAME_FROM_PATH_LENGTH = 50;
  static constexpr size_t RECORD_TEXT_LENGTH = 200;
  static constexpr const char* TOO_LARGE_FOR_A_WORLD = "That file is too large to be a world.";
  static constexpr const char* TOO_LARGE_FOR_A_BACKUP = "That file is too large to be a backup.";

  // A world read from a file, or why there is none.
  struct World {
    bool ok() const { return why.empty(); }
    std::string why;        // empty when the file gave a world
    bool tooLarge = false;  // the file was over its limit
    quorant::Dyn save;      // the save object
    // The world-list record made from "fileInfo", in this key order: data (a world file's only;
    // its text form), fileTimestamp, name, seed, version; a name, seed or version that is no
    // text or finite number is left out.
    quorant::Dyn record;
  };
  // A backup read from a file, or why there is none.
  struct Backup {
    bool ok() const { return why.empty(); }
    std::string why;
    bool tooLarge = false;
    quorant::Dyn value;  // the backup's record: "settings", "worlds" as the file has them
  };

  // --- world files ---
  // The file's text for a saved world: `save` (not changed; the text is made from a copy of its
  // top record) with fileInfo {data, fileTimestamp, name, seed, version} taken from its
  // world-list record (fileTimestamp: the record's date, null without one).
  static std::string worldFileText(const quorant::Dyn& save, const quorant::Dyn& listRecord);
  // Reads a world file's bytes (at most WORLD_LIMIT). A world needs a fileInfo record whose
  // "data" is a text or a number. The save object keeps the file's own fileInfo.
  static World readWorldFile(std::string_view bytes);
  // The name an imported world takes from its file's path: the part after the last "/", of that
  // the part after the last "\", every ".vlw" and ".VLW" taken out, at most
  // NAME_FROM_PATH_LENGTH characters.
  static std::string nameFromPath(std::string_view path);

  // --- backups ---
  // One world's text in a backup: fileInfo {fileTimestamp, name, seed, version}.
  static std::string backupWorldText(const quorant::Dyn& save, const quorant::Dyn& listRecord);
  // The backup file's text.
  static std::string backupText(const quorant::Dyn& settings, const quorant::Dyn& worlds);
  // Reads a backup file's bytes (at most BACKUP_LIMIT): a JSON object, its world texts kept as
  // they were written (their lone surrogates too).
  static Backup readBackup(std::string_view bytes);
  // Reads one world text of a backup (a text of at most WORLD_LIMIT bytes). The save object
  // comes without its fileInfo, the record without "data".
  static World readBackupWorld(const quorant::Dyn& worldText);
  // "Varnel-Backup-YYMMDD-hhmmss.vlwb" for a local date and time.
  static std::string backupFileName(const quorant::WallClock::DateAndTime& when);

  // The world-list record made from a file's fileInfo (see World::record).
  static quorant::Dyn recordFromFileInfo(const quorant::Dyn& fileInfo, bool withData);
};

}  // namespace varnel
