// The world list when the settings lost it: rebuilt from the world files themselves.
//
// The list of saved worlds lives in the settings file, the worlds each in a file of their own. A
// settings file cut short, garbled, or holding a world list of another kind would otherwise show
// "There are no saved worlds." over worlds that are all whole, and the next settings save would
// write that empty list for good. So the records are made again from the files of the worlds
// folder: the id from the file name, the name, seed and version from the world's own saved fields
// where it has them, the date from the file's time.
#include <string>
#include <string_view>

#include "globalsave/GlobalSave.hpp"
#include "globalsave/SaveReading.hpp"
#include "globalsave/WorldListRecord.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "world/World.hpp"

namespace varnel {

using quorant::Dyn;
using quorant::LocalStorage;

namespace global_save_world_list_detail {

// The save object's fields a record is made from (see the save key table): the seed as typed,
// and the name of an imported world.
constexpr std::string_view SEED_TEXT = "seedNum";
constexpr std::string_view FILE_INFO = "fileInfo";
constexpr std::string_view FILE_INFO_NAME = "name";

bool allDigits(std::string_view s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos; }

// The copies the storage and the upgrade keep beside a world: "<id>.unreadable-N" and
// "<id>.before-<version>". They are not worlds of their own.
bool isKeptCopy(std::string_view name) {
  size_t at = name.rfind(LocalStorage::UNREADABLE_MARK);
  if (at != std::string_view::npos && at > 0 && allDigits(name.substr(at + LocalStorage::UNREADABLE_MARK.size())))
    return true;
  at = name.rfind(World::BEFORE_UPGRADE_MARK);
  if (at == std::string_view::npos || at == 0) return false;
  std::string_view version = name.substr(at + World::BEFORE_UPGRADE_MARK.size());
  return version == "unversioned" || World::isVersionText(version);
}

}  // namespace global_save_world_list_detail

Dyn GlobalSave::storedWorldSave(const std::string& id, std::string& why) {
  try {
    quorant::Ref<LocalStorage> entry = LocalStorage::openOrStartEmpty(id, World::STORAGE_FOLDER, nullptr, why);
    entry->removeSaveOnExitListener();
    Dyn save = entry->data.isKeyed() ? entry->data.get("data") : Dyn();
    if (save.isKeyed()) return save;
    if (why.empty() && entry->hadFile()) why = "it holds no save object";
  } catch (const std::exception& e) {
    why = e.what();
  }
  return Dyn();
}

Dyn GlobalSave::rebuildWorldList() {
  using namespace global_save_world_list_detail;
  Dyn list = Dyn::map();
  for (const LocalStorage::StoredFile& file : LocalStorage::listFolder(World::STORAGE_FOLDER)) {
    if (isKeptCopy(file.name)) continue;
    std::string why;
    Dyn save = storedWorldSave(file.name, why);
    if (save.isNull()) continue;
    Dyn info = save.get(FILE_INFO);
    Dyn name = info.isKeyed() ? info.get(FILE_INFO_NAME) : Dyn();
    list.set(file.name, WorldListRecord::make(save_reading::toText(save.get(SEED_TEXT)),
                                              World::storedVersion(save),
                                              name.isString() && !name.asString().empty() ? name.asString() : file.name,
                                              file.name, file.modifiedMillis));
  }
  return list;
}

bool GlobalSave::restoreWorldList(std::string_view why) {
  Dyn rebuilt = rebuildWorldList();
  if (rebuilt.size() == 0) return false;
  worldList = rebuilt;
  quorant::trace(quorant::cat("The settings hold no world list (", why, "): listed the ", rebuilt.size(),
                              " worlds of the folder ", LocalStorage::validatePath(World::STORAGE_FOLDER),
                              " from their own files"));
  return true;
}

}  // namespace varnel
