// The keys of the save object, one table for both directions: the save (World_save.cpp) walks it
// in order and writes each key, the scene reader (World_scenes.cpp) looks each stored key up in it
// by its base key. A key is named once, in its row (World_saveKeys.cpp, which also describes the
// save format); its writer and its reader sit beside it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "globalsave/SaveReading.hpp"
#include "quorant/Dyn.hpp"
#include "world/World.hpp"

namespace varnel {

struct World::SaveKey {
  // Stores the world's value under `key` of the save object `data`.
  using Writer = void (*)(World& world, const quorant::Dyn& data, const std::string& key);
  // Reads the stored value back into the world; `key` is the key as stored (scene digit included).
  using Reader = void (*)(World& world, std::string_view key, const quorant::Dyn& value);
  using Parser = void (World::*)(std::string_view key, const quorant::Dyn& value);

  // The two keys read before the walk: the version (older saves are brought up first) and the
  // scene number (it picks the scene whose keys are read).
  static constexpr std::string_view VERSION = "worldVer";
  static constexpr std::string_view SCENE_NUM = "sceneNum";

  std::string_view name;  // the base key
  bool inScene;           // a scene key: stored with the scene number appended ("water1")
  Writer write;           // null: a key read but not written by this save (older saves hold it)
  Reader read;            // null: read before the walk (the version, the scene number)

  // The rows in the order the save writes them; the keys only read come last.
  static const std::vector<SaveKey>& table();
  // The reader of a stored base key; null for a key that nothing reads here.
  static Reader readerOf(std::string_view base);

  // [SECTION] the rows' writers and readers
  template <auto Field>
  static void writeValue(World& w, const quorant::Dyn& data, const std::string& key) {
    data.set(key, quorant::Dyn(w.*Field));
  }
  // A value of the world's record kind, stored as a copy (see World::saveItem).
  template <quorant::Dyn World::*Field>
  static void writeCopy(World& w, const quorant::Dyn&, const std::string& key) {
    w.saveItem(key, w.*Field);
  }
  template <CellMap World::*Field>
  static void writePositions(World& w, const quorant::Dyn& data, const std::string& key) {
    data.set(key, w.savePositions(key, {{&(w.*Field), 1}}));
  }
  template <int32_t World::*Field>
  static void readInt(World& w, std::string_view, const quorant::Dyn& v) {
    w.*Field = save_reading::toInt(v);
  }
  template <bool World::*Field>
  static void readTruth(World& w, std::string_view, const quorant::Dyn& v) {
    w.*Field = save_reading::toTruth(v);
  }
  template <double World::*Field>
  static void readNumber(World& w, std::string_view, const quorant::Dyn& v) {
    w.*Field = save_reading::toNumber(v);
  }
  // A text field; a stored null gives the empty text (the field holds no null).
  template <std::string World::*Field>
  static void readText(World& w, std::string_view, const quorant::Dyn& v) {
    w.*Field = save_reading::toText(v).value_or(std::string());
  }
  template <Parser Parse>
  static void readWith(World& w, std::string_view key, const quorant::Dyn& v) {
    (w.*Parse)(key, v);
  }

  // The writers of the keys that store more than one field, or a field in a form of its own
  // (World_save.cpp).
  static void writeStates(World& w, const quorant::Dyn& data, const std::string& key);
  static void writePlayingTNT(World& w, const quorant::Dyn& data, const std::string& key);
  static void writeOnFire(World& w, const quorant::Dyn& data, const std::string& key);
  static void writeBiomeList(World& w, const quorant::Dyn& data, const std::string& key);
  static void writeChests(World& w, const quorant::Dyn& data, const std::string& key);
  static void writeGrid(World& w, const quorant::Dyn& data, const std::string& key);
  static void writeSpawnPoint(World& w, const quorant::Dyn& data, const std::string& key);
  static void writePortalCoords(World& w, const quorant::Dyn& data, const std::string& key);
  static void writeEndPortal(World& w, const quorant::Dyn& data, const std::string& key);

  // [SECTION] rows of one field, written and read by its kind
  template <int32_t World::*Field>
  static SaveKey integer(std::string_view name, bool inScene = false) {
    return {name, inScene, &writeValue<Field>, &readInt<Field>};
  }
  template <bool World::*Field>
  static SaveKey truth(std::string_view name) {
    return {name, false, &writeValue<Field>, &readTruth<Field>};
  }
  template <double World::*Field>
  static SaveKey number(std::string_view name) {
    return {name, false, &writeValue<Field>, &readNumber<Field>};
  }
  template <std::string World::*Field>
  static SaveKey text(std::string_view name) {
    return {name, false, &writeValue<Field>, &readText<Field>};
  }
  template <quorant::Dyn World::*Field, Parser Parse>
  static SaveKey copied(std::string_view name, bool inScene = false) {
    return {name, inScene, &writeCopy<Field>, &readWith<Parse>};
  }
  template <CellMap World::*Field, Parser Parse>
  static SaveKey positions(std::string_view name) {
    return {name, true, &writePositions<Field>, &readWith<Parse>};
  }
};

}  // namespace varnel
