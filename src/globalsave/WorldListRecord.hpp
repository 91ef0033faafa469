// The world-list record: what the settings keep of one saved world, under the world's id in
// `GlobalSave::worldList`. World creation, the list page and the list's rebuild from the world
// files make and read it through this view, and its keys are named here only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "quorant/Dyn.hpp"

namespace varnel {

class WorldListRecord {
 public:
  static constexpr std::string_view NAME = "name";        // the name shown in the list
  static constexpr std::string_view SEED = "seed";        // the seed as text, shown after the name
  static constexpr std::string_view VERSION = "version";  // the game version that last opened it
  static constexpr std::string_view DATA = "data";        // the world's file in the worlds folder
  static constexpr std::string_view DATE = "date";        // last opened, milliseconds since 1970
  // Imported and restored worlds only: the date of the record the world was exported from.
  static constexpr std::string_view FILE_TIMESTAMP = "fileTimestamp";

  explicit WorldListRecord(quorant::Dyn record) : record_(std::move(record)) {}

  // A new record, its keys in the order a created world's record has them; a seed or version
  // that is none is left out.
  static quorant::Dyn make(std::optional<std::string> seed, std::optional<std::string> version, std::string name,
                           std::string data, double date) {
    quorant::Dyn r = quorant::Dyn::map();
    if (seed) r.set(SEED, std::move(*seed));
    if (version) r.set(VERSION, std::move(*version));
    r.set(NAME, std::move(name));
    r.set(DATA, std::move(data));
    r.set(DATE, date);
    return r;
  }

  const quorant::Dyn& value() const { return record_; }
  quorant::Dyn name() const { return record_.get(NAME); }
  quorant::Dyn data() const { return record_.get(DATA); }

 private:
  quorant::Dyn record_;
};

}  // namespace varnel
