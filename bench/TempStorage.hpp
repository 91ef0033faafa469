// A storage folder of a benchmark's own, so that no benchmark reads or writes the player's files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "quorant/LocalStorage.hpp"

namespace varnel_bench {

// A storage folder under the temporary folder (never the player's data folder), empty when made
// and removed with everything in it when it goes.
struct TempStorage {
  std::filesystem::path dir;
  explicit TempStorage(const std::string& name) : dir(std::filesystem::temp_directory_path() / name) {
    std::filesystem::remove_all(dir);
    quorant::LocalStorage::setDirectory(dir.string());
  }
  ~TempStorage() {
    quorant::LocalStorage::flushSaves();
    quorant::LocalStorage::setDirectory(std::nullopt);
    std::filesystem::remove_all(dir);
  }
  TempStorage(const TempStorage&) = delete;
  TempStorage& operator=(const TempStorage&) = delete;
};

}  // namespace varnel_bench
