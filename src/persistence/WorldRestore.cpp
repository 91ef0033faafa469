/*
 * Puts a backup's worlds in place as one transaction and settles what an interrupted one left on
 * disk. For each world a caller asks target for an id, passes the text to start and calls poll
 * until it is staged; commit or abandon then ends the restore. The worlds pass through one at a
 * time: read_ and writing_ hold a single job each, and staged_ collects the finished ones, which
 * later target calls, the journal and the commit all read. Files travel from staging to the worlds
 * folder, and replaced ones to the aside folder, whose name the journal keeps for settleCutCommit.
 */
#include "persistence/WorldRestore.hpp"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

#include "persistence/GlobalSave.hpp"
#include "persistence/SaveReading.hpp"
#include "persistence/WorldListRecord.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::LocalStorage;

// The number follows the id without a separator, so "w" gives w, w2, w3 and "w2" gives w2, w22.
// Different ids can therefore meet at one candidate, and callers have to test every candidate they
// get.
std::string WorldRestore::candidate(const std::string& id, int n) {
  std::string c = n == 1 ? id : quorant::cat(id, n);
  try {
    LocalStorage::checkName(c);
  } catch (const std::exception&) {
    // Only the form of a save's temporary is left ("w.tmp-1-" + "2"); one more character breaks it.
    c += "_";
  }
  return c;
}

// Looks at the list and the folder only, not at the worlds staged by a running restore; target
// does that as well.
std::string WorldRestore::freeId(const std::string& id, const std::string& worldsFolder) {
  for (int n = 1;; ++n) {
    std::string c = candidate(id, n);
    if (GlobalSave::worldList.isKeyed() && GlobalSave::worldList.has(c)) continue;
    if (!LocalStorage::fileExists(c, worldsFolder)) return c;
  }
}

WorldRestore::Duplicates WorldRestore::duplicatesFrom(std::string_view option) {
  if (option == "skip") return Duplicates::SKIP;
  if (option == "replace") return Duplicates::REPLACE;
  return Duplicates::ADD;
}

namespace world_restore_detail {

// The journal's keys, and those of each world in it.
constexpr const char* ASIDE = "aside";
constexpr const char* WORLDS = "worlds";
constexpr const char* ID = "id";
constexpr const char* REPLACES = "replaces";
constexpr const char* RECORD = "record";

// The n-th aside folder's name: "Worlds.replaced", then "Worlds.replaced-2" and on.
std::string asideFolder(int n) {
  return n == 1 ? std::string(WorldRestore::ASIDE_FOLDER) : quorant::cat(WorldRestore::ASIDE_FOLDER, "-", n);
}
// Bounds both scans of the numbered folders; recover looks at numbers 1 to 999.
constexpr int ASIDE_FOLDERS = 1000;

void warn(const std::exception& e) { quorant::trace(quorant::cat("Warning: ", e.what())); }

}  // namespace world_restore_detail

WorldRestore::WorldRestore(std::string worldsFolder) : worldsFolder_(std::move(worldsFolder)) {
  // Comes before the folder is chosen, because settling can empty an aside folder and so free its
  // number for this restore.
  recover(worldsFolder_);
  // The files a commit cut short moved aside that no journal explains are the only copies of
  // those worlds: a folder of its own, never one that holds anything.
  int n = 1;
  // With files in "Worlds.replaced" and none in "Worlds.replaced-2", n stops at 2.
  while (n < world_restore_detail::ASIDE_FOLDERS &&
         !LocalStorage::listFolder(world_restore_detail::asideFolder(n)).empty())
    ++n;
  asideFolder_ = world_restore_detail::asideFolder(n);
}

void WorldRestore::recover(const std::string& worldsFolder) {
  using namespace world_restore_detail;
  try {
    // Has to run before the staging folder is emptied below: a file still in there is how settling
    // knows that its world was not moved in yet.
    settleCutCommit(worldsFolder);
  } catch (const std::exception& e) {
    quorant::trace(quorant::cat("Warning: a restore cut short could not be settled: ", e.what()));
  }
  try {
    for (const LocalStorage::StoredFile& left : LocalStorage::listFolder(STAGING_FOLDER)) {
      LocalStorage::removeFile(left.name, STAGING_FOLDER);
      quorant::trace(quorant::cat("Removed ", left.name, " of ", STAGING_FOLDER, ", left by a restore that never ended"));
    }
    LocalStorage::removeFolder(STAGING_FOLDER);
    // The aside folders are numbered from the first: the first that is not there ends them.
    for (int n = 1; n < ASIDE_FOLDERS; ++n) {
      const std::string folder = asideFolder(n);
      // A folder with files is passed over and does not end the loop, since higher numbers may
      // exist behind it. If the first holds files and the second is empty, the first is reported,
      // the second removed, and the missing third ends the loop.
      if (!LocalStorage::listFolder(folder).empty()) {
        quorant::trace(quorant::cat("Warning: the files of ", LocalStorage::validatePath(folder),
                                    " stay: a restore cut short left them, and they may be the only copies of "
                                    "the worlds it replaced"));
        continue;
      }
      if (!LocalStorage::removeFolder(folder)) break;
    }
  } catch (const std::exception& e) {
    warn(e);
  }
}

// The aside folder is recorded by name because its number differs between restores, and the next
// start has no other way to know which one this commit used.
void WorldRestore::writeJournal() const {
  using namespace world_restore_detail;
  Dyn worlds = Dyn::array();
  for (const Staged& s : staged_)
    worlds.push(Dyn::map({{ID, s.target.id}, {REPLACES, s.target.replaces}, {RECORD, s.record}}));
  std::string whyUnreadable;
  quorant::Ref<LocalStorage> entry = LocalStorage::openOrStartEmpty(JOURNAL, "", nullptr, whyUnreadable);
  // The journal is written by the explicit save below only; a save at exit could bring it back
  // after removeJournal deleted it.
  entry->removeSaveOnExitListener();
  entry->description = "the journal of a restore";
  // For one added world this gives {"aside": "Worlds.replaced", "worlds": [{"id": "w2",
  // "replaces": false, "record": {...}}]}.
  entry->data = Dyn::map({{ASIDE, asideFolder_}, {WORLDS, worlds}});
  entry->save();
}

// Raises nothing, because commit calls it when the outcome is already decided, once from inside
// its handler, where a raise would skip abandon and lose the reason to return.
void WorldRestore::removeJournal() {
  try {
    LocalStorage::removeFile(JOURNAL, "");
  } catch (const std::exception& e) {
    world_restore_detail::warn(e);
  }
}

void WorldRestore::settleCutCommit(const std::string& worldsFolder) {
  using namespace world_restore_detail;
  if (!LocalStorage::fileExists(JOURNAL, "")) return;
  std::string whyUnreadable;
  quorant::Ref<LocalStorage> entry = LocalStorage::openOrStartEmpty(JOURNAL, "", nullptr, whyUnreadable);
  entry->removeSaveOnExitListener();
  const Dyn worlds = entry->data.isKeyed() ? entry->data.get(WORLDS) : Dyn();
  const Dyn aside = entry->data.isKeyed() ? entry->data.get(ASIDE) : Dyn();
  // Without a readable journal a finished commit cannot be told from a half-done one, so no file
  // is moved or removed on its account.
  if (!whyUnreadable.empty() || !worlds.isArray() || !aside.isString()) {
    quorant::trace(quorant::cat("Warning: the journal ", entry->fullPath, " of a restore cut short cannot be read",
                                whyUnreadable.empty() ? "" : ": ", whyUnreadable, "; it stays"));
    return;
  }
  const std::string asideFolder = aside.asString();
  const Dyn& list = GlobalSave::worldList;
  auto listed = [&list](const std::string& id) { return list.isKeyed() && list.has(id); };
  // The settings save is the commit: the list holds every world as the commit set it, or none.
  bool committed = worlds.size() > 0;
  for (size_t i = 0; i < worlds.size() && committed; ++i) {
    const Dyn w = worlds.get(i);
    const std::string id = save_reading::toText(w.get(ID)).value_or("");
    // Being listed is not enough: a replaced world was in the list before the commit too. Only a
    // record equal to the journal's shows that the settings were saved with the restored one.
    committed = listed(id) && list.get(id).deepEquals(w.get(RECORD));
  }
  for (size_t i = 0; i < worlds.size(); ++i) {
    const Dyn w = worlds.get(i);
    const std::string id = save_reading::toText(w.get(ID)).value_or("");
    // The id is about to name files to remove and move, so one that is missing, no text or holds a
    // path separator is passed over.
    if (!plainId(id)) continue;
    if (committed) {
      LocalStorage::removeFile(id, asideFolder);
      continue;
    }
    // Not moved in yet: the staged copy goes with the others. Moved in: the restored file goes,
    // unless it is a world listed meanwhile under a free id.
    const bool replaces = w.get(REPLACES).isBool() && w.get(REPLACES).asBool();
    // The first removal's result decides: when a staged copy was there, the file in the worlds
    // folder is not the restored one and is left alone.
    if (!LocalStorage::removeFile(id, STAGING_FOLDER) && (replaces || !listed(id)))
      LocalStorage::removeFile(id, worldsFolder);
    // Follows the removal above because the replaced file and the restored one have the same name
    // in the worlds folder.
    if (LocalStorage::fileExists(id, asideFolder)) LocalStorage::moveFile(id, asideFolder, worldsFolder);
  }
  quorant::trace(quorant::cat("A restore of ", worlds.size(), " world", worlds.size() == 1 ? "" : "s",
                              " was cut short in its commit: ", committed ? "finished" : "undone"));
  // Reached only when the whole loop went through; a raise in it leaves the journal for the next
  // start.
  entry->destroy();
  LocalStorage::removeFolder(asideFolder);
}

void WorldRestore::removeFolders() const {
  for (const std::string& folder : {std::string(STAGING_FOLDER), asideFolder_}) {
    try {
      LocalStorage::removeFolder(folder);
    } catch (const std::exception& e) {
      world_restore_detail::warn(e);
    }
  }
}

bool WorldRestore::plainId(std::string_view id) {
  // The explicit length 3 makes the NUL one of the characters searched for; a view built from the
  // bare literal would end before it.
  return !id.empty() && id != "." && id != ".." && id.size() <= MAX_ID_BYTES &&
         id.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

// A world still being read is in reading_ and not yet here, so ask for the next target only after
// the world before it was staged.
bool WorldRestore::taken(const std::string& id) const {
  for (const Staged& s : staged_)
    if (s.target.id == id) return true;
  return false;
}

std::optional<WorldRestore::Target> WorldRestore::target(const std::string& id, Duplicates duplicates) const {
  for (int n = 1;; ++n) {
    std::string c = candidate(id, n);
    const bool listed = GlobalSave::worldList.isKeyed() && GlobalSave::worldList.has(c);
    // A listed id that this restore already took is not offered for replacing again. If two worlds
    // of a backup lead to "w" under REPLACE, the first gets {w, true}, and the second falls
    // through to the check below and goes on to w2.
    if (listed && !taken(c)) {
      if (duplicates == Duplicates::SKIP) return std::nullopt;
      if (duplicates == Duplicates::REPLACE) return Target{c, true};
      continue;
    }
    if (listed || taken(c) || LocalStorage::fileExists(c, worldsFolder_)) continue;
    return Target{c, false};
  }
}

// The write before it must have been seen to end by staged(): writing_ holds one future, and
// staged() takes the last element of staged_ for the world being written.
void WorldRestore::stage(const Target& target, const Dyn& save, Dyn record) {
  std::string whyUnreadable;
  quorant::Ref<LocalStorage> entry = LocalStorage::openOrStartEmpty(target.id, STAGING_FOLDER, nullptr, whyUnreadable);
  entry->removeSaveOnExitListener();
  entry->data = Dyn::map({{"data", save}});
  entry->description = "a restored world";
  writing_ = entry->saveThreadedAsIs();
  record.set(WorldListRecord::DATA, target.id);
  // Comes last, so that a raise while the entry is opened or its write started leaves no element
  // for a world that has no file.
  staged_.push_back({target, std::move(record)});
}

bool WorldRestore::staged(std::string& why) {
  if (!writing_.valid()) return true;
  if (writing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  try {
    // Rethrows what the write raised and leaves writing_ invalid, so later calls return true at
    // the top until the next stage.
    writing_.get();
  } catch (const std::exception& e) {
    why = e.what();
    // The write replaces files whole: a failed one left no file, and the world is no longer staged.
    try {
      LocalStorage::removeFile(staged_.back().target.id, STAGING_FOLDER);
    } catch (const std::exception&) {
    }
    staged_.pop_back();
  }
  return true;
}

void WorldRestore::start(const Target& target, Dyn worldText) {
  // The text is a value nothing changes any more; the worker's parse builds values of its own.
  read_ = std::async(std::launch::async, [text = std::move(worldText)] { return WorldFile::readBackupWorld(text); });
  // Set after the worker was launched: if the launch raises, no world counts as started.
  reading_ = target;
}

// The caller has to pass `why` empty, since the last line tells STAGED from FAILED by it alone.
WorldRestore::Progress WorldRestore::poll(std::string& why) {
  if (reading_) {
    if (read_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return Progress::RUNNING;
    WorldFile::World world = read_.get();
    const Target target = *reading_;
    // Comes before every return below, because get() has used up read_ and another wait on it
    // would be invalid. The target is copied first for the same reason.
    reading_.reset();
    if (!world.ok()) {
      why = world.why;
      return Progress::UNREADABLE;
    }
    try {
      stage(target, world.save, world.record);
    } catch (const std::exception& e) {
      why = e.what();
      return Progress::FAILED;
    }
  }
  if (!staged(why)) return Progress::RUNNING;
  return why.empty() ? Progress::STAGED : Progress::FAILED;
}

std::optional<std::string> WorldRestore::commit(const Dyn& settings) {
  struct Move {
    std::string id, from, to;
  };
  if (writing_.valid()) {
    writing_.wait();
    std::string why;
    // The write has ended, so the return value tells nothing new; `why` says whether it failed,
    // and one failed world drops the whole restore.
    staged(why);
    if (!why.empty()) {
      abandon();
      return why;
    }
  }
  // The undo log: each move is added only after it succeeded, so the handler takes back exactly
  // what happened.
  std::vector<Move> moves;
  std::vector<std::pair<std::string, std::optional<Dyn>>> previous;
  Dyn previousSettings;
  bool saveTried = false;
  bool journalled = false;
  try {
    // Before anything moves: a program stopped from here on is settled by it at the next start.
    if (!staged_.empty()) {
      // Set before the write, so that a journal whose writing raised is removed by the handler
      // too.
      journalled = true;
      writeJournal();
    }
    for (const Staged& s : staged_) {
      // A listed world may have no file; then nothing goes aside and the staged file just moves
      // in.
      if (!s.target.replaces || !LocalStorage::fileExists(s.target.id, worldsFolder_)) continue;
      LocalStorage::moveFile(s.target.id, worldsFolder_, asideFolder_);
      moves.push_back({s.target.id, worldsFolder_, asideFolder_});
    }
    for (const Staged& s : staged_) {
      LocalStorage::moveFile(s.target.id, STAGING_FOLDER, worldsFolder_);
      moves.push_back({s.target.id, STAGING_FOLDER, worldsFolder_});
    }
    if (!GlobalSave::worldList.isKeyed()) GlobalSave::worldList = Dyn::map();
    for (const Staged& s : staged_) {
      Dyn& list = GlobalSave::worldList;
      // Taken before the list is changed; an empty optional means that the id was not listed and
      // has to be removed on undo.
      previous.emplace_back(s.target.id, list.has(s.target.id) ? std::optional<Dyn>(list.get(s.target.id)) : std::nullopt);
      list.set(s.target.id, s.record);
    }
    if (settings.isKeyed()) {
      // Taken before loading, so that a load that raises halfway is undone as well; a keyed value
      // here is also the handler's sign that settings were touched.
      previousSettings = GlobalSave::createBackupObject();
      GlobalSave::loadBackupObject(settings);
    }
    saveTried = true;
    // The save reports failure by its result; raising turns it into the same undo as a failed
    // move.
    if (!GlobalSave::save()) throw std::runtime_error("the settings could not be saved");
  } catch (const std::exception& e) {
    for (auto it = previous.rbegin(); it != previous.rend(); ++it) {
      if (it->second)
        GlobalSave::worldList.set(it->first, *it->second);
      else
        GlobalSave::worldList.remove(it->first);
    }
    if (previousSettings.isKeyed()) GlobalSave::restoreBackupObject(previousSettings);
    // Backwards, because a replaced world's name is used twice. For "w" the log holds worlds to
    // aside, then staging to worlds; the restored file has to return to staging before the old one
    // can come back from aside.
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
      try {
        LocalStorage::moveFile(it->id, it->to, it->from);
      } catch (const std::exception& undo) {
        quorant::trace(quorant::cat("Error: a restore could not be undone: ", undo.what()));
      }
    }
    // The failed save left the restored values in the settings entry, which the exit save
    // writes: they go back there too (written only if the disk takes it now).
    if (saveTried) GlobalSave::save();
    // Kept until the files were moved back, so a program stopped during the undo still finds the
    // journal at its next start.
    if (journalled) removeJournal();
    // The moves back returned the restored files to the staging folder, where this removes them.
    abandon();
    return std::string(e.what());
  }
  for (const Move& m : moves) {
    if (m.to != asideFolder_) continue;
    // The settings are saved by now and the restore stands, so a file that cannot be removed is
    // only traced.
    try {
      LocalStorage::removeFile(m.id, asideFolder_);
    } catch (const std::exception& e) {
      quorant::trace(quorant::cat("Warning: a replaced world's old file stays: ", e.what()));
    }
  }
  if (journalled) removeJournal();
  staged_.clear();
  removeFolders();
  return std::nullopt;
}

void WorldRestore::abandon() {
  if (reading_) {
    read_.wait();
    reading_.reset();
  }
  if (writing_.valid()) {
    try {
      // Waits for the write and clears the future; its failure no longer matters. The write has to
      // end before the files are removed, or the save thread could put one back afterwards.
      writing_.get();
    } catch (const std::exception&) {
    }
  }
  for (const Staged& s : staged_) {
    try {
      LocalStorage::removeFile(s.target.id, STAGING_FOLDER);
    } catch (const std::exception& e) {
      quorant::trace(quorant::cat("Warning: ", e.what()));
    }
  }
  staged_.clear();
  removeFolders();
}

}  // namespace varnel
