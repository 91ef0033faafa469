// The title screen with file dialogs answered by a recording provider (threaded, as the game
// shows them), its storage in the test's folder and a folder "outside" for the player's files:
// what the world file and backup tests share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "globalsave/GlobalSave.hpp"
#include "platform/Files.hpp"
#include "platform/MainThread.hpp"
#include "quorant/File.hpp"
#include "quorant/LocalStorage.hpp"
#include "quorant/Unserializer.hpp"
#include "quorant/WallClock.hpp"
#include "screens/ConfirmationDialog.hpp"
#include "screens/Menu_Main.hpp"
#include "src/app/WidgetFixture.hpp"
#include "src/screens/MenuTestHelpers.hpp"
#include "support/HangGuard.hpp"
#include "support/RecordingDialogs.hpp"
#include "world/World.hpp"

namespace varnel_test {

constexpr double FILES_CLOCK_MILLIS = 1765000000000.0;

class MenuFilesFixture : public WidgetFixture {
 protected:
  void SetUp() override {
    WidgetFixture::SetUp();
    app->set_fps(50);
    quorant::WallClock::setSource([] { return FILES_CLOCK_MILLIS; });
    app->game.reset();
    menu = app->mainMenu.get();
    varnel::GlobalSave::worldList = quorant::Dyn::map();
    dialogs = std::make_shared<RecordingDialogs>(RecordingDialogs::cancelled());
    quorant::File::set_provider(dialogs);
    outside = dir / "outside";
    std::filesystem::create_directories(outside);
    frame();
  }
  void TearDown() override {
    deliver();
    platform::Files::setRenameHookForTests(nullptr);
    quorant::File::reset();
    WidgetFixture::TearDown();
  }

  // Frames until every dialog has answered and its answer has been acted on.
  void deliver() {
    ASSERT_TRUE(varnel_test::eventually([] { return platform::MainThread::outstanding() == 0; }, [&] { frame(); }));
  }
  static quorant::Dyn record(const std::string& name, const std::string& id, std::optional<double> date = std::nullopt) {
    quorant::Dyn r = quorant::Dyn::map({{"seed", "12345"}, {"version", "1.31.1"}, {"name", name}, {"data", id}});
    if (date) r.set("date", *date);
    return r;
  }
  // A world stored under the id and listed, as the game makes one: stone up to row 9.
  void storeWorld(const std::string& id, const std::string& name, std::optional<double> date = 100) {
    storeStoneWorld(id);
    quorant::LocalStorage::flushSaves();
    varnel::GlobalSave::worldList.set(id, record(name, id, date));
    varnel::GlobalSave::save();
  }
  std::filesystem::path worldFile(const std::string& id) const { return dir / "Worlds" / id; }
  std::string read(const std::filesystem::path& p) const { return platform::Files::readFile(p.string()); }
  std::string write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path p = outside / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  // Every file of the storage folder and below, with its bytes.
  std::map<std::string, std::string> storageFiles() const {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
      if (!e.is_regular_file() || e.path().string().rfind(outside.string(), 0) == 0) continue;
      out[std::filesystem::relative(e.path(), dir).string()] = read(e.path());
    }
    return out;
  }
  void select(const std::string& id) {
    menu->worldToSelect = id;
    menu->gotoAndStop(2);
    ASSERT_NE(menu->selectedWorld(), nullptr);
    ASSERT_EQ(menu->selectedWorld()->id, id);
  }
  // "Save to file" on the selected world, the save dialog choosing `path`.
  void exportTo(const std::string& path) {
    dialogs->queue(RecordingDialogs::chosen(path));
    menu->worldsSaveToFile();
    deliver();
  }
  // "Load from file", the open dialog choosing `path`; the menu's frames until the world's write
  // on the save thread has ended, however slow it is.
  void importFrom(const std::string& path) {
    dialogs->queue(RecordingDialogs::chosen(path));
    menu->loadFile();
    deliver();
    ASSERT_TRUE(varnel_test::eventually([&] { return !menu->importing; }, [&] { frame(); }));
  }
  varnel::ConfirmationDialog& dialog() { return *app->confirmationDialog; }
  std::string dialogText() {
    if (!dialog().visible) return "";
    std::string text = dialog().dialogData->titleText + ": " + dialog().dialogData->bodyText;
    dialog().close();
    return text;
  }
  quorant::Dyn savedWorldList() const { return quorant::Unserializer::run(read(dir / "Varnel")).get("worldList"); }

  varnel::Menu_Main* menu = nullptr;
  std::shared_ptr<RecordingDialogs> dialogs;
  std::filesystem::path outside;
};

}  // namespace varnel_test
