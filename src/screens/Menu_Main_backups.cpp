// The backups page (page 9): "Save everything" puts every saved world and the settings into one
// backup file (".vlwb"); "Load everything" opens one and offers what to restore. Both run one
// world a frame while the page shows, so its texts can count; leaving the page pauses them.
//
// No frame waits for a large world: a backup reads the worlds listed at its start (never writing
// them) on the save thread and makes each world's text on a worker, and the backup file's text on
// the save dialog's worker; opening a backup parses it on the open dialog's worker. A restore
// reads each world's text on a worker and writes it on the save thread (the page waits for both)
// and nothing the player has until the last one is written: WorldRestore stages each world and
// commits them all at once, or, when anything fails, leaves everything as it was and the page
// says why. A backup and a restore never run at once: while one runs, the other's start and
// "Load everything" are greyed, and the actions refuse.
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "contract/AppShell.hpp"
#include "globalsave/GlobalSave.hpp"
#include "globalsave/SaveReading.hpp"
#include "globalsave/WorldListRecord.hpp"
#include "persistence/WorldFile.hpp"
#include "persistence/WorldRestore.hpp"
#include "platform/InputScript.hpp"
#include "quorant/BitmapFontEntity.hpp"
#include "quorant/File.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Rectangle.hpp"
#include "quorant/Scene.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/WallClock.hpp"
#include "screens/Menu_Main.hpp"
#include "ui/Fonts.hpp"
#include "ui/TextCache.hpp"
#include "ui/UI.hpp"

namespace varnel {

struct Menu_Main::BackupText {
  std::future<std::string> text;
};

namespace menu_main_backups_detail {

using quorant::Point;

constexpr double TEXT_SCALE = 14.0 / 9.0;
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr uint32_t GREY = 0xFF777777;
// The prompts' wrap widths, in the font's own pixels.
constexpr int32_t SAVE_PROMPT_WRAP = 194;
constexpr int32_t LOAD_PROMPT_WRAP = 177;
constexpr int32_t CHOICE_HIT_WIDTH = 236;
constexpr int32_t SETTINGS_HIT_WIDTH = 167;
constexpr const char* READY = "Awesome. Ready to restore when you are!";

struct Choice {
  const char* id;
  const char* value;
  Point widget;
  const char* label;
  Point labelAt;
};
const Choice CHOICES[] = {
    {"duplicateWorldOptions1", "add", Point(60, 234), "Add the duplicate worlds", Point(90, 235)},
    {"duplicateWorldOptions2", "skip", Point(60, 255), "Skip the duplicate worlds", Point(90, 256)},
    {"duplicateWorldOptions3", "replace", Point(60, 276), "Replace duplicate worlds", Point(90, 277)},
};

// A left-aligned page text wrapped at `wrap` font pixels (none: not wrapped).
void promptText(const quorant::Ref<quorant::Scene>& scene, const std::string& id, const std::string& text, double x,
                double y, int32_t wrap, uint32_t color = WHITE) {
  auto entity = TextCache::get(id, text, Point(x, y), Fonts::get_volter(), quorant::Color(color), TEXT_SCALE,
                               quorant::TextAlignment::LEFT, TextCache::DEFAULT_ALIAS_BLEED);
  if (entity->maxLineWidth != wrap) entity->setWordWrap(wrap > 0 ? std::optional<int32_t>(wrap) : std::nullopt);
  entity->isTransparent = true;
  entity->layer = Menu_Main::TEXT_LAYER;
  if (scene) scene->draw(entity);
}

}  // namespace menu_main_backups_detail

void Menu_Main::runBackupsFrame() {
  using namespace menu_main_backups_detail;
  using quorant::Rectangle;
  if (!scene || !shell) return;
  const bool choices = loadBackupFrame != 1;
  const Point corner = beginPage({Rectangle(42, 108, 468, 70), Rectangle(42, 190, 468, choices ? 151 : 70)});
  const double X0 = corner.x;
  const double Y0 = corner.y;
  auto px = &Menu_Main::pixel;
  const bool running = savingBackup || loadingBackup;

  pageButton("backupsBack", "Back", px(X0 + 407), px(Y0 + 355), 100, 30, [this] { backToWorldList(); },
             Point(X0 + 458, Y0 + 371), 2);

  PageButtonLook save;
  save.disabled = loadingBackup;
  if (save.disabled) save.color = GREY;
  pageButton("backupsSave", "Save everything", px(X0 + 58), px(Y0 + 126), 146, 36, [this] { backupsSave(); },
             Point(X0 + 132, Y0 + 145), TEXT_SCALE, save);
  // Drawn before the step: the progress shows a frame late, as the load text does not.
  promptText(scene, "backupsSavePrompt", backupSaveText, X0 + 223, Y0 + 130, SAVE_PROMPT_WRAP);

  runBackupProcess();

  if (!choices) {
    PageButtonLook load;
    load.disabled = running;
    if (running) load.color = GREY;
    pageButton("backupsLoad", "Load everything", px(X0 + 58), px(Y0 + 208), 146, 36, [this] { loadBackupFile(); },
               Point(X0 + 132, Y0 + 227), TEXT_SCALE, load);
    promptText(scene, "backupsLoadPrompt", backupLoadText, X0 + 223, Y0 + 212, LOAD_PROMPT_WRAP);
    return;
  }
  promptText(scene, "backupsLoadPrompt2", backupLoadText2, X0 + 63, Y0 + 208, 0);
  const std::function<void()> choose[] = {[this] { chooseAddDuplicates(); }, [this] { chooseSkipDuplicates(); },
                                          [this] { chooseReplaceDuplicates(); }};
  for (size_t i = 0; i < std::size(CHOICES); ++i) {
    const Choice& c = CHOICES[i];
    UI::radio(*buttonEntity, c.id, duplicateWorldOption, c.value, px(X0 + c.widget.x), px(Y0 + c.widget.y), choose[i],
              duplicateWorldOptionDisabled, CHOICE_HIT_WIDTH);
    promptText(scene, c.id, c.label, X0 + c.labelAt.x, Y0 + c.labelAt.y, 0,
               duplicateWorldOptionDisabled ? GREY : WHITE);
  }
  UI::checkbox(*buttonEntity, "replaceSettings", replaceSettings, px(X0 + 321), px(Y0 + 234),
               [this] { toggleReplaceSettings(); }, false, SETTINGS_HIT_WIDTH);
  promptText(scene, "replaceSettings", "Replace settings", X0 + 349, Y0 + 235, 0);
  pageButton("backupsLoadCancel", "Cancel", px(X0 + 265), px(Y0 + 301), 66, 26, [this] { backupsLoadCancel(); },
             Point(X0 + 299, Y0 + 315), TEXT_SCALE);
  PageButtonLook restore;
  restore.disabled = savingBackup;
  if (savingBackup) restore.color = GREY;
  pageButton("backupsLoadRestore", "Restore backup", px(X0 + 348), px(Y0 + 301), 148, 26,
             [this] { backupsLoadRestore(); }, Point(X0 + 423, Y0 + 315), TEXT_SCALE, restore);
}

// --- the backup ---

void Menu_Main::runBackupProcess() {
#if VARNEL_TEST_HOOKS
  if (savingBackup || loadingBackup) platform::InputScript::noteBusy();
#endif
  // A running backup goes first; they never both run, but the counters are shared.
  if (savingBackup) {
    if (waitingForSave) {
      // The last world is read on the save thread and its text made on a worker; the page waits.
      if (backingUp && backingUp->text.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
      waitingForSave = false;
      takeBackedUpWorld();
    }
    if (worldsBackedUp < totalWorlds) {
      backupSaveText = quorant::cat("Please wait, creating backup...\nReading world ", worldsBackedUp + 1, " of ",
                                    totalWorlds, ".");
      backUpWorld(worldsToBackUp.at(static_cast<size_t>(worldsBackedUp)));
      return;
    }
    finishBackup();
    return;
  }
  if (!loadingBackup) return;
  if (waitingForSave) {
    // The last world is read on a worker, then written on the save thread; the page waits.
    std::string why;
    const WorldRestore::Progress progress = worldRestore ? worldRestore->poll(why) : WorldRestore::Progress::STAGED;
    if (progress == WorldRestore::Progress::RUNNING) return;
    waitingForSave = false;
    if (progress == WorldRestore::Progress::FAILED) {
      failRestore(why);
      return;
    }
    if (progress == WorldRestore::Progress::UNREADABLE) {
      quorant::trace(quorant::cat("Warning: the backup's world \"",
                                  worldIDsToRestore.at(static_cast<size_t>(worldsBackedUp - 1)),
                                  "\" is not restored: ", why));
      ++worldsFailed;
    }
  }
  if (worldsBackedUp < totalWorlds) {
    backupLoadText = quorant::cat("Please wait, restoring backup...\nReading world ", worldsBackedUp + 1, " of ",
                                  totalWorlds, ".");
    restoreWorld(worldIDsToRestore.at(static_cast<size_t>(worldsBackedUp)));
    if (!loadingBackup || waitingForSave) return;  // failed and undone, or writing
  }
  if (worldsBackedUp >= totalWorlds) finishRestore();
}

void Menu_Main::backUpWorld(const WorldListEntry& world) {
  const std::string file = save_reading::printed(WorldListRecord(world.data).data());
  ++worldsBackedUp;
  backingUpId = world.id;
  std::shared_future<quorant::Dyn> stored;
  try {
    stored = quorant::LocalStorage::readThreaded(file, WORLDS_FOLDER).share();
  } catch (const std::exception& e) {
    quorant::trace(quorant::cat("Warning: the world \"", world.id, "\" is left out of the backup: ", e.what()));
    ++worldsFailed;
    return;
  }
  // From a copy of the list record: the list may change while the worker makes the text.
  const quorant::Dyn listRecord = quorant::Helpers::clone(world.data);
  backingUp = std::make_shared<BackupText>(BackupText{std::async(std::launch::async, [stored, listRecord] {
    return WorldFile::backupWorldText(storedSaveOf([&stored] { return stored.get(); }), listRecord);
  })});
  waitingForSave = true;
}

void Menu_Main::takeBackedUpWorld() {
  if (!backingUp) return;
  const std::shared_ptr<BackupText> taken = std::exchange(backingUp, nullptr);
  try {
    finalData.get(WorldFile::BACKUP_WORLDS).set(backingUpId, taken->text.get());
  } catch (const std::exception& e) {
    if (*e.what())
      quorant::trace(quorant::cat("Warning: the world \"", backingUpId, "\" is left out of the backup: ", e.what()));
    ++worldsFailed;
  }
}

void Menu_Main::finishBackup() {
  const std::string name = WorldFile::backupFileName(quorant::WallClock::localDateAndTime());
  // The file's text is made on the dialog's worker: the worlds' texts together are large. Nothing
  // changes these two values any more (the next backup starts values of its own).
  const quorant::Dyn settings = finalData.get(WorldFile::BACKUP_SETTINGS);
  const quorant::Dyn worlds = finalData.get(WorldFile::BACKUP_WORLDS);
  // A cancelled dialog loses the backup without a word; a file that cannot be made or written
  // says so.
  quorant::File::saveMade(
      [settings, worlds] { return WorldFile::backupText(settings, worlds); },
      [this](std::exception_ptr error) {
        try {
          std::rethrow_exception(error);
        } catch (const std::exception& e) {
          backupSaveText = quorant::cat("The backup could not be made: ", e.what(), ".");
        }
      },
      name, nullptr, nullptr, true,
      [this](const std::string& why) { backupSaveText = quorant::cat("The backup could not be written: ", why, "."); });
  resetSaveText();
  savingBackup = false;
}

// --- opening a backup ---

void Menu_Main::loadBackupFile() {
  if (savingBackup || loadingBackup) return;
  // Parsing a large backup takes longer than a frame: it is done where the file is read.
  quorant::File::openReading(
      {WorldFile::BACKUP_EXTENSION}, [](const std::string& text, const std::string&) { return WorldFile::readBackup(text); },
      [this](const WorldFile::Backup& read, const std::string& path) { openBackup(read, path); }, nullptr, true,
      WorldFile::BACKUP_LIMIT);
}

void Menu_Main::openBackup(const WorldFile::Backup& read, const std::string& path) {
  using namespace menu_main_backups_detail;
  // A file chosen before a backup or restore started arrives while it runs: the running one keeps
  // what it works on.
  if (savingBackup || loadingBackup) {
    quorant::trace(quorant::cat("Warning: the backup ", path, " is not opened while a backup or restore runs"));
    return;
  }
  if (!read.ok()) {
    quorant::trace(quorant::cat("Warning: the backup ", path, " cannot be opened: ", read.why));
    backupLoadText = read.tooLarge ? WorldFile::TOO_LARGE_FOR_A_BACKUP : "Error loading backup.";
    return;
  }
  finalData = read.value;
  resetLoadText();
  loadBackupFrame = 2;
  worldsBackedUp = 0;
  totalWorlds = 0;
  worldsFailed = 0;
  worldIDsToRestore.clear();
  int32_t duplicates = 0;
  const quorant::Dyn worlds = finalData.get(WorldFile::BACKUP_WORLDS);
  if (worlds.isKeyed()) {
    worlds.fields().forEach([&](const std::string& id, const quorant::Dyn&) {
      ++totalWorlds;
      worldIDsToRestore.push_back(id);
      if (GlobalSave::worldList.isKeyed() && GlobalSave::worldList.has(id)) ++duplicates;
    });
  }
  replaceSettings = true;
  if (duplicates == 0) {
    duplicateWorldOption = "none";
    duplicateWorldOptionDisabled = true;
    backupLoadText2 = READY;
    return;
  }
  duplicateWorldOption = "add";
  duplicateWorldOptionDisabled = false;
  backupLoadText2 = quorant::cat(duplicates, " world", duplicates == 1 ? "" : "s", " already exist",
                                 duplicates == 1 ? "s" : "", ". What would you like to do?");
}

// --- the restore ---

void Menu_Main::restoreWorld(const std::string& id) {
  waitingForSave = false;
  ++worldsBackedUp;
  // The id becomes a file name: only a plain one names a world.
  if (!WorldRestore::plainId(id)) {
    quorant::trace(quorant::cat("Warning: the backup's world \"", id, "\" is not restored: its id is no file name"));
    ++worldsFailed;
    return;
  }
  if (!worldRestore) worldRestore = std::make_shared<WorldRestore>(WORLDS_FOLDER);
  try {
    std::optional<WorldRestore::Target> target =
        worldRestore->target(id, WorldRestore::duplicatesFrom(duplicateWorldOption));
    if (!target) return;  // skipped; it counts as restored
    worldRestore->start(*target, finalData.get(WorldFile::BACKUP_WORLDS).get(id));
    waitingForSave = true;
  } catch (const std::exception& e) {
    failRestore(e.what());
  }
}

void Menu_Main::finishRestore() {
  if (!worldRestore) worldRestore = std::make_shared<WorldRestore>(WORLDS_FOLDER);
  std::optional<std::string> failed =
      worldRestore->commit(replaceSettings ? finalData.get(WorldFile::BACKUP_SETTINGS) : quorant::Dyn());
  if (failed) {
    failRestore(*failed);
    return;
  }
  worldRestore = nullptr;
  loadingBackup = false;
  backupLoadText = quorant::cat(worldsBackedUp - worldsFailed, " of ", totalWorlds, " world", totalWorlds == 1 ? "" : "s",
                                " successfully restored!");
  updateWorldList();
  resetSaveText();
}

void Menu_Main::failRestore(const std::string& why) {
  quorant::trace(quorant::cat("Warning: the restore failed and was undone: ", why));
  if (worldRestore) worldRestore->abandon();
  worldRestore = nullptr;
  loadingBackup = false;
  waitingForSave = false;
  backupLoadText = quorant::cat("Could not restore the backup: ", why, ". Nothing was changed.");
}

}  // namespace varnel
