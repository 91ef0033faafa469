// A backup's worlds restored all or nothing.
//
// A restore runs one world at a time. Each world's text is decoded and parsed on a worker, then
// written to a staging folder beside the worlds folder ("Worlds.restoring") under the id it will
// have, on the storage's save thread, so the frames go on meanwhile; nothing the player has is
// touched. After
// the last world, one commit puts everything in place: a journal of it is written
// ("Worlds.restoring-commit", beside the settings), the files of the worlds being replaced move
// aside ("Worlds.replaced"), the staged files move in, the world list and (when asked) the
// backup's settings are set and the settings saved once; only then are the replaced files and
// the journal dropped. A failure anywhere before that (a write, a move, the settings save)
// undoes every step, in memory and on disk, so the player's worlds and settings are as they
// were. Committed or undone, the restore's folders go with it.
//
// A program stopped in the middle of a restore (killed, the machine down) leaves its files: the
// next start settles them before any world is listed (recover). A commit that saved the settings
// is finished, any other is undone by its journal; staged files of a restore that never
// committed are dropped. Nothing there is ever taken for a world.
//
// Ids come from the file. A world goes to the first free candidate of its id (id, id + "2",
// id + "3", ...); a candidate is free when no world of the list has it, no file of the worlds
// folder has it (one left without its record) and no world of this restore took it. A listed
// world is replaced only with "replace" and skipped only with "skip"; "add" (and "none", a world
// listed since the file was opened) goes on to the next candidate. Every candidate passes the
// storage's name check: one that completes the form of a save's temporary gets a "_".
#pragma once

#include <chrono>
#include <cstddef>
#include <future>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/WorldFile.hpp"
#include "quorant/Dyn.hpp"

namespace varnel {

class WorldRestore {
 public:
  static constexpr const char* STAGING_FOLDER = "Worlds.restoring";
  static constexpr const char* ASIDE_FOLDER = "Worlds.replaced";
  // The commit's journal, an entry of the storage directory itself (no world's folder).
  static constexpr const char* JOURNAL = "Worlds.restoring-commit";

  // What to do with a world whose id is listed.
  enum class Duplicates { ADD, SKIP, REPLACE };
  // The menu's option: "skip", "replace"; anything else ("add", "none") adds.
  static Duplicates duplicatesFrom(std::string_view option);

  struct Target {
    std::string id;
    bool replaces = false;  // a listed world of that id is overwritten
  };

  // Starts a restore into `worldsFolder`: what an earlier restore left behind is settled first
  // (recover).
  explicit WorldRestore(std::string worldsFolder);
  // What a restore into `worldsFolder` that the program was stopped in left behind, settled: a
  // commit cut short is finished when the settings list its worlds as it set them, else undone
  // (every replaced world's file back, every restored one gone); the files left in the staging
  // folder go; the staging folder and the empty aside folders go. Files aside that no journal
  // explains stay (the only copies of replaced worlds) and a line says so. Raises nothing: a
  // step that fails writes its line. Run at start-up once the settings are read.
  static void recover(const std::string& worldsFolder);

  // A backup's world id that may name a world: not empty, ".", "..", without "/", "\" or NUL,
  // at most MAX_ID_BYTES long (with a number and a "_" added, still a name the file system takes).
  static bool plainId(std::string_view id);
  static constexpr size_t MAX_ID_BYTES = 200;
  // The n-th candidate of an id (n from 1: id, id + "2", ...), made a name the storage takes.
  static std::string candidate(const std::string& id, int n);
  // The first candidate of a plain id that no listed world and no file of `worldsFolder` has (an
  // imported world's id).
  static std::string freeId(const std::string& id, const std::string& worldsFolder);
  // Where the world of that id goes; none when it is skipped. `id` must be plain.
  std::optional<Target> target(const std::string& id, Duplicates duplicates) const;
  // Starts writing one world to the staging folder on the save thread: `save` (handed over: it is
  // not changed afterwards) as its save object, `record` (data set to the target) as its list
  // record at the commit. Raises what opening the entry raised.
  void stage(const Target& target, const quorant::Dyn& save, quorant::Dyn record);
  // Whether the last staged write has ended (true when none runs). When it failed, `why` says why
  // and nothing of that world is left.
  bool staged(std::string& why);
  // Starts one world of the backup: its text (a backup's world value) read on a worker, then
  // staged by poll once it is read.
  void start(const Target& target, quorant::Dyn worldText);
  enum class Progress {
    RUNNING,     // read or written still
    STAGED,      // written to the staging folder (or nothing started)
    UNREADABLE,  // the text is no world: `why`; nothing of it is staged
    FAILED,      // it could not be staged: `why`; nothing of it is left
  };
  // Main thread, once a frame: moves the started world on (stages it once it is read).
  Progress poll(std::string& why);
  // Whether the started world's text has been read (poll then stages it without waiting).
  bool readDone() const {
    return !reading_ || read_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  }
  // Puts every staged world in place and, when `settings` is a record, takes the settings from it;
  // saves the settings once. None when all of it landed; otherwise why not, and everything is as
  // it was before the restore.
  std::optional<std::string> commit(const quorant::Dyn& settings);  // after poll() gave STAGED
  // Drops every staged world (a restore that failed); nothing in place changes.
  void abandon();

  size_t stagedCount() const { return staged_.size(); }

 private:
  struct Staged {
    Target target;
    quorant::Dyn record;
  };
  bool taken(const std::string& id) const;
  // The commit's journal: the aside folder, and each staged world's id, whether it replaces one
  // and its list record. Raises what the write raised.
  void writeJournal() const;
  static void removeJournal();
  // By the journal of a commit cut short: finished or undone.
  static void settleCutCommit(const std::string& worldsFolder);
  // The staging folder and this restore's aside folder, when empty.
  void removeFolders() const;
  std::string worldsFolder_;
  std::string asideFolder_;
  std::vector<Staged> staged_;
  std::future<void> writing_;  // the last staged write, until staged() saw it end
  // The started world while its text is read.
  std::optional<Target> reading_;
  std::future<WorldFile::World> read_;
};

}  // namespace varnel
