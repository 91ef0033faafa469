// A temporary storage folder and fresh settings statics for every test, with helpers to put a
// settings file in place and to see what was written.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "globalsave/GlobalSave.hpp"
#include "platform/Files.hpp"
#include "quorant/Audio.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/Unserializer.hpp"
#include "scavenger/ScavengerManager.hpp"
#include "skins/SkinLoader.hpp"
#include "support/TempFolder.hpp"

namespace varnel_test {

class SettingsFixture : public testing::Test {
 protected:
  void SetUp() override {
    dir = varnel_test::freshTempFolderForTest("settings");
    quorant::LocalStorage::setDirectory(dir.string());
    resetAll();
    makeWritable();
  }
  void TearDown() override {
    quorant::LocalStorage::flushSaves();
    platform::Files::setRenameHookForTests(nullptr);
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    resetAll();
    quorant::LocalStorage::setDirectory(std::nullopt);
    std::filesystem::remove_all(dir);
  }
  static void resetAll() {
    quorant::ExitListeners::reset();
    varnel::GlobalSave::reset();
    varnel::SkinLoader::reset();
    varnel::ScavengerManager::reset();
    quorant::Audio::reset();
  }

  // From now on no file of the folder can be written: the folder is made read-only (0500) or,
  // where that stops nobody (the tests run as root), every write fails at its last step
  // through the storage layer's seam. `writable` undoes it.
  void makeUnwritable() {
    if (geteuid() == 0) {
      platform::Files::setRenameHookForTests([](const std::string&, const std::string&) { return false; });
    } else {
      std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    }
  }
  void makeWritable() {
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
    platform::Files::setRenameHookForTests([this](const std::string& from, const std::string& to) {
      ++writes;
      std::filesystem::rename(from, to);
      return true;
    });
  }
  // The line a failed save of the settings writes.
  std::string saveFailure() const { return "Could not save the settings to " + path() + ": "; }

  std::string path(const std::string& name = "Varnel") const { return (dir / name).string(); }
  bool exists(const std::string& name = "Varnel") const { return platform::Files::exists(path(name)); }
  // The raw text of a file, and the settings file read back as a value.
  std::string contents(const std::string& name = "Varnel") const { return platform::Files::readFile(path(name)); }
  quorant::Dyn stored() const { return quorant::Unserializer::run(contents()); }
  void putText(const std::string& text, const std::string& name = "Varnel") const {
    std::ofstream(path(name), std::ios::binary) << text;
  }
  void putSettings(const quorant::Dyn& map) const { putText(quorant::Serializer::run(map)); }
  std::vector<std::string> listing() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }

  std::filesystem::path dir;
  int writes = 0;  // files replaced since the test began
};

}  // namespace varnel_test
