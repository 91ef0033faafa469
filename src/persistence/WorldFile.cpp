/*
 * Turns worlds and whole backups into file text and back. A single world is its save object with a
 * fileInfo record added, printed as JSON and encoded; a backup is plain JSON holding settings and
 * worlds, and readBackupWorld takes one world's encoded text. Both world readers go through
 * parseWorldText and then rebuild a world list record with recordFromFileInfo. A refusal is
 * reported in the result's why, with tooLarge set as well when the size was the reason.
 */
#include "persistence/WorldFile.hpp"

#include <cmath>
#include <cstdio>
#include <exception>
#include <optional>
#include <utility>

#include "globalsave/SaveReading.hpp"
#include "globalsave/WorldListRecord.hpp"
#include "persistence/WorldText.hpp"
#include "quorant/Json.hpp"
#include "quorant/Text.hpp"

namespace varnel {

using quorant::Dyn;

namespace world_file_detail {

// The save object's top record copied, with fileInfo set: the save itself stays as it was.
Dyn withFileInfo(const Dyn& save, Dyn fileInfo) {
  Dyn copy = Dyn::record();
  if (save.isKeyed()) save.fields().forEach([&](const std::string& key, const Dyn& value) { copy.set(key, value); });
  // Set after the copied fields, so it replaces a fileInfo the save already holds. A save that is
  // not keyed gives a record with fileInfo alone.
  copy.set(WorldFile::FILE_INFO, std::move(fileInfo));
  return copy;
}

Dyn dateOf(const Dyn& listRecord) {
  Dyn date = listRecord.get(WorldListRecord::DATE);
  return date.isNumber() ? date : Dyn();
}

// A text of a file's record: a text (cut), or a finite number; none for anything else.
std::optional<Dyn> keptText(const Dyn& v) {
  if (v.isString()) {
    const std::string& s = v.asString();
    if (quorant::utf8Length(s) <= WorldFile::RECORD_TEXT_LENGTH) return v;
    return Dyn(quorant::utf8Substr(s, 0, WorldFile::RECORD_TEXT_LENGTH));
  }
  if (v.isNumber() && std::isfinite(v.asFloat())) return v;
  return std::nullopt;
}

// Checks one world text's size, then decodes and parses it; the parsed record, or (in `out`)
// why there is none.
Dyn parseWorldText(std::string_view text, WorldFile::World& out) {
  std::string& why = out.why;
  // The limit applies to the text as stored, before any decoding or parsing is spent on it.
  if (text.size() > WorldFile::WORLD_LIMIT) {
    why = WorldFile::TOO_LARGE_FOR_A_WORLD;
    out.tooLarge = true;
    return Dyn();
  }
  Dyn parsed;
  try {
    // An exception from the decoding or the parsing ends here and its message becomes the reason.
    parsed = quorant::Json::parse(decodeWorldText(text));
  } catch (const std::exception& e) {
    why = e.what();
    return Dyn();
  }
  if (!parsed.isKeyed()) {
    why = quorant::cat("the file holds ", quorant::kindName(parsed.kind()), ", not a world");
    return Dyn();
  }
  if (!parsed.get(WorldFile::FILE_INFO).isKeyed()) {
    why = "the world has no fileInfo record";
    return Dyn();
  }
  return parsed;
}

}  // namespace world_file_detail

Dyn WorldFile::recordFromFileInfo(const Dyn& fileInfo, bool withData) {
  using world_file_detail::keptText;
  Dyn record = Dyn::map();
  if (withData) record.set(WorldListRecord::DATA, save_reading::printed(fileInfo.get(WorldListRecord::DATA)));
  Dyn stamp = fileInfo.get(WorldListRecord::FILE_TIMESTAMP);
  // This key is always set, to null when the stamp is unusable, while an unusable name, seed or
  // version leaves its key out.
  record.set(WorldListRecord::FILE_TIMESTAMP, stamp.isNumber() && std::isfinite(stamp.asFloat()) ? stamp : Dyn());
  for (std::string_view key : {WorldListRecord::NAME, WorldListRecord::SEED, WorldListRecord::VERSION})
    if (std::optional<Dyn> text = keptText(fileInfo.get(key))) record.set(key, *text);
  return record;
}

std::string WorldFile::worldFileText(const Dyn& save, const Dyn& listRecord) {
  using namespace world_file_detail;
  // The list record's date is stored under the file timestamp's key, where recordFromFileInfo
  // looks for it.
  Dyn info = Dyn::record({{WorldListRecord::DATA, listRecord.get(WorldListRecord::DATA)},
                          {WorldListRecord::FILE_TIMESTAMP, dateOf(listRecord)},
                          {WorldListRecord::NAME, listRecord.get(WorldListRecord::NAME)},
                          {WorldListRecord::SEED, listRecord.get(WorldListRecord::SEED)},
                          {WorldListRecord::VERSION, listRecord.get(WorldListRecord::VERSION)}});
  return encodeWorldText(quorant::Json::stringify(withFileInfo(save, std::move(info))));
}

WorldFile::World WorldFile::readWorldFile(std::string_view bytes) {
  World out;
  Dyn parsed = world_file_detail::parseWorldText(bytes, out);
  if (!out.ok()) return out;
  Dyn info = parsed.get(FILE_INFO);
  Dyn data = info.get(WorldListRecord::DATA);
  // Tested before the result is filled, so a refused world carries neither save nor record.
  if (!data.isString() && !data.isNumber()) {
    out.why = "the world's fileInfo has no \"data\" text";
    return out;
  }
  // The save still contains its fileInfo here, whereas readBackupWorld removes it.
  out.save = parsed;
  out.record = recordFromFileInfo(info, true);
  return out;
}

std::string WorldFile::nameFromPath(std::string_view path) {
  // Both separators are cut in turn, so "a/b\c.vlw" becomes "c.vlw" on every platform. A path that
  // ends in a separator gives an empty name.
  if (size_t slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  if (size_t slash = path.rfind('\\'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  std::string name(path);
  // One pass each, as a replace-all does it: what the removal joins up stays.
  for (std::string_view mark : {std::string_view(".vlw"), std::string_view(".VLW")}) {
    std::string kept;
    kept.reserve(name.size());
    // The mark is dropped wherever it stands, not just at the end: "a.vlw.vlw" gives "a". In
    // "a.v.vlwlw" the inner mark goes and the joined "a.vlw" stays, because the scan never returns
    // to kept characters. Mixed case such as ".Vlw" is kept.
    for (size_t at = 0; at < name.size();) {
      if (name.compare(at, mark.size(), mark) == 0) {
        at += mark.size();
        continue;
      }
      kept.push_back(name[at++]);
    }
    name = std::move(kept);
  }
  // The bytes are made valid UTF-8 before the cut, since a path may hold others.
  return quorant::utf8Substr(quorant::utf8MakeValid(name), 0, NAME_FROM_PATH_LENGTH);
}

std::string WorldFile::backupWorldText(const Dyn& save, const Dyn& listRecord) {
  using namespace world_file_detail;
  // Without a data entry, unlike in worldFileText; readBackupWorld therefore asks
  // recordFromFileInfo for a record without it, and readWorldFile would refuse this text.
  Dyn info = Dyn::record({{WorldListRecord::FILE_TIMESTAMP, dateOf(listRecord)},
                          {WorldListRecord::NAME, listRecord.get(WorldListRecord::NAME)},
                          {WorldListRecord::SEED, listRecord.get(WorldListRecord::SEED)},
                          {WorldListRecord::VERSION, listRecord.get(WorldListRecord::VERSION)}});
  return encodeWorldText(quorant::Json::stringify(withFileInfo(save, std::move(info))));
}

std::string WorldFile::backupText(const Dyn& settings, const Dyn& worlds) {
  // Not passed through encodeWorldText, which is why readBackup parses its bytes directly.
  return quorant::Json::stringify(Dyn::record({{BACKUP_SETTINGS, settings}, {BACKUP_WORLDS, worlds}}));
}

WorldFile::Backup WorldFile::readBackup(std::string_view bytes) {
  Backup out;
  if (bytes.size() > BACKUP_LIMIT) {
    out.why = TOO_LARGE_FOR_A_BACKUP;
    out.tooLarge = true;
    return out;
  }
  try {
    out.value = quorant::Json::parse(bytes, quorant::Json::LoneSurrogates::KEEP, BACKUP_VALUES);
  } catch (const std::exception& e) {
    out.why = e.what();
    return out;
  }
  if (!out.value.isKeyed()) {
    out.why = quorant::cat("the file holds ", quorant::kindName(out.value.kind()), ", not a backup");
    // Cleared so that a caller never finds a list or a bare number as the backup's value.
    out.value = Dyn();
  }
  return out;
}

WorldFile::World WorldFile::readBackupWorld(const Dyn& worldText) {
  World out;
  if (!worldText.isString()) {
    out.why = quorant::cat("the world is ", quorant::kindName(worldText.kind()), ", not a world text");
    return out;
  }
  Dyn parsed = world_file_detail::parseWorldText(worldText.asString(), out);
  if (!out.ok()) return out;
  out.record = recordFromFileInfo(parsed.get(FILE_INFO), false);
  // Removed only after the record has been built from it, so the save is handed over without
  // fileInfo.
  parsed.remove(FILE_INFO);
  out.save = parsed;
  return out;
}

std::string WorldFile::backupFileName(const quorant::WallClock::DateAndTime& when) {
  char stamp[96];
  // The second remainder keeps the year at two digits even when negative: 2031 gives 31, and -5
  // gives 95. The fields run from largest to smallest, so within a century the names sort by time.
  std::snprintf(stamp, sizeof stamp, "%02d%02d%02d-%02d%02d%02d", ((when.date.year % 100) + 100) % 100,
                when.date.month, when.date.day, when.time.hour, when.time.minute, when.time.second);
  return quorant::cat("Varnel-Backup-", stamp, ".", BACKUP_EXTENSION);
}

}  // namespace varnel
