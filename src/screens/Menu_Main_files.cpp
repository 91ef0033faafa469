// "Save to file" and "Load from file" of the world list: one saved world carried out as a world
// file (".vlw") and one brought in.
//
// Export reads the selected world's stored file (on the save thread) and never writes it: the
// world file's text is made from a copy of its save object's top record, on the save dialog's
// worker. Import takes a file from elsewhere: WorldFile checks it (size, form),
// its id is the file's own id made a storage name, numbered on until no listed world and no
// world file has it, so nothing is overwritten. The file is read, decoded and parsed on the
// dialog's worker and the world written on the save thread, so no frame waits for either; the
// world is written before its record, so a write that fails leaves neither, and the dialog says
// why.
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "contract/AppShell.hpp"
#include "contract/ConfirmationDialogData.hpp"
#include "globalsave/GlobalSave.hpp"
#include "globalsave/SaveReading.hpp"
#include "globalsave/WorldListRecord.hpp"
#include "persistence/WorldFile.hpp"
#include "persistence/WorldRestore.hpp"
#include "platform/InputScript.hpp"
#include "quorant/File.hpp"
#include "quorant/Helpers.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/Menu_Main.hpp"
#include "world/ThreadedSaveState.hpp"

namespace varnel {

namespace menu_main_files_detail {

constexpr const char* INVALID_WORLD_BODY =
    "Sorry, that world cannot be loaded. The world format appears to be invalid.";

// The name proposed to the save dialog is a file name, never a path: a world named "a/b" (one
// from a backup may be) is offered as "a_b.vlw".
std::string proposedFileName(std::string name) {
  for (char& c : name)
    if (c == '/' || c == '\0') c = '_';
  return name + "." + WorldFile::EXTENSION;
}

// At most `bytes` bytes of a text, ending on a whole character.
std::string cutToBytes(const std::string& text, size_t bytes) {
  if (text.size() <= bytes) return text;
  size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace menu_main_files_detail

// A stored world's value (read where it was read) as its save object; a file that holds none, or
// cannot be read, raises NoSaveData with why (none: there is no file).
quorant::Dyn Menu_Main::storedSaveOf(const std::function<quorant::Dyn()>& read) {
  quorant::Dyn entry;
  try {
    entry = read();
  } catch (const std::exception& e) {
    throw NoSaveData(e.what());
  }
  if (entry.isNull()) throw NoSaveData("");
  quorant::Dyn save = entry.isMap() ? save_reading::saveObjectOf(entry) : quorant::Dyn();
  if (!save.isKeyed()) throw NoSaveData("it holds no save object");
  return save;
}

void Menu_Main::tell(const std::string& title, const std::string& body) {
  if (!shell || !shell->confirmationDialog) return;
  shell->confirmationDialog->open(
      std::make_shared<ConfirmationDialogData>(title, body, "Okay", nullptr, std::string(), nullptr));
}

void Menu_Main::worldsSaveToFile() {
  using namespace menu_main_files_detail;
  step("saveToFile");
  const WorldListEntry* world = selectedWorld();
  if (!world) return;
  const std::string file = save_reading::printed(WorldListRecord(world->data).data());
  std::shared_future<quorant::Dyn> stored;
  try {
    stored = quorant::LocalStorage::readThreaded(file, WORLDS_FOLDER).share();
  } catch (const std::exception& e) {
    quorant::trace(quorant::cat("Warning: the world \"", file, "\" cannot be exported: ", e.what()));
    tell("No Data", "That world has no save data and cannot load.");
    return;
  }
  // The file is made on the dialog's worker (reading and encoding a large world takes longer
  // than a frame), from a copy of the list record: the list may change meanwhile.
  const quorant::Dyn listRecord = quorant::Helpers::clone(world->data);
  quorant::File::saveMade(
      [stored, listRecord] {
        return WorldFile::worldFileText(storedSaveOf([&stored] { return stored.get(); }), listRecord);
      },
      [this, file](std::exception_ptr error) {
        try {
          std::rethrow_exception(error);
        } catch (const NoSaveData& e) {
          if (*e.what())
            quorant::trace(quorant::cat("Warning: the world \"", file, "\" cannot be exported: ", e.what()));
          tell("No Data", "That world has no save data and cannot load.");
        } catch (const std::exception& e) {
          tell("Could Not Save", quorant::cat("The world file could not be made: ", e.what(), "."));
        }
      },
      proposedFileName(save_reading::printed(WorldListRecord(world->data).name())), nullptr, nullptr, true,
      [this](const std::string& why) {
        tell("Could Not Save", quorant::cat("The world file could not be written: ", why, "."));
      });
}

void Menu_Main::loadFile() {
  step("loadFile");
  // Decoding and parsing a large world takes longer than a frame: it is done where the file is read.
  quorant::File::openReading(
      {WorldFile::EXTENSION}, [](const std::string& text, const std::string&) { return WorldFile::readWorldFile(text); },
      [this](const WorldFile::World& read, const std::string& path) { openFile(read, path); }, nullptr, true,
      WorldFile::WORLD_LIMIT);
}

void Menu_Main::openFile(const WorldFile::World& read, const std::string& path) {
  using namespace menu_main_files_detail;
  // An import still being written holds its id: it is listed before the next one picks one.
  finishImport(true);
  if (!read.ok()) {
    quorant::trace(quorant::cat("Warning: the world file ", path, " cannot be imported: ", read.why));
    tell("Invalid World", read.tooLarge ? WorldFile::TOO_LARGE_FOR_A_WORLD : INVALID_WORLD_BODY);
    return;
  }
  // The file's own id, as a name the storage takes (it might be "../Varnel"), then the first of
  // its numbered forms that nothing has.
  const std::string base = cutToBytes(
      worldIdFor(save_reading::printed(read.record.get(WorldListRecord::DATA))), WorldRestore::MAX_ID_BYTES);
  std::string id;
  try {
    id = WorldRestore::freeId(base, WORLDS_FOLDER);
  } catch (const std::exception& e) {
    tell("Could Not Load", quorant::cat("That world could not be added: ", e.what(), "."));
    return;
  }
  quorant::Dyn record = quorant::Dyn::map({{WorldListRecord::DATA, id},
                                           {WorldListRecord::FILE_TIMESTAMP, read.record.get(WorldListRecord::FILE_TIMESTAMP)},
                                           {WorldListRecord::NAME, WorldFile::nameFromPath(path)}});
  for (std::string_view key : {WorldListRecord::SEED, WorldListRecord::VERSION})
    if (read.record.has(key)) record.set(key, read.record.get(key));
  try {
    std::string whyUnreadable;
    quorant::LocalStorage::openOrStartEmpty(
        id, WORLDS_FOLDER, [&](quorant::LocalStorage& entry) { storeImportedWorld(entry, read.save, record); },
        whyUnreadable);
  } catch (const std::exception& e) {
    quorant::trace(quorant::cat("Warning: the world file ", path, " could not be stored: ", e.what()));
    tell("Could Not Load", quorant::cat("That world could not be added: ", e.what(), "."));
  }
}

void Menu_Main::storeImportedWorld(quorant::LocalStorage& storage, const quorant::Dyn& save,
                                   const quorant::Dyn& record) {
  storage.removeSaveOnExitListener();
  // The world first, on the save thread (a large world takes longer than a frame to write): its
  // record follows once it has landed, so a write that fails leaves no record of a world that is
  // not there.
  storage.data = quorant::Dyn::map({{"data", save}});
  storage.description = "an imported world";
  importing = ImportInFlight{threadedSaveOf(storage.saveThreadedAsIs()), record};
}

void Menu_Main::finishImport(bool wait) {
  if (!importing) return;
  if (!wait && !importing->written.ready()) {
#if VARNEL_TEST_HOOKS
    platform::InputScript::noteBusy();
#endif
    return;
  }
  ImportInFlight done = std::move(*importing);
  importing.reset();
  try {
    done.written.get();
  } catch (const std::exception& e) {
    tell("Could Not Load", quorant::cat("That world could not be added: ", e.what(), "."));
    return;
  }
  const std::string id = save_reading::printed(done.record.get(WorldListRecord::DATA));
  if (!GlobalSave::worldList.isKeyed()) GlobalSave::worldList = quorant::Dyn::map();
  GlobalSave::worldList.set(id, done.record);
  GlobalSave::save();
  worldToSelect = id;
  updateWorldList();
}

}  // namespace varnel
