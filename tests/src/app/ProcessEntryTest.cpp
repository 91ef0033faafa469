// The process entry: the class start-up and the error guard around the whole program.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "app/ClassStartup.hpp"
#include "app/Main.hpp"
#include "app/ProcessEntry.hpp"
#include "globalsave/GlobalSave.hpp"
#include "platform/Signals.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/LocalStorage.hpp"
#include "src/app/MainFixture.hpp"
#include "src/globalsave/SettingsFixture.hpp"
#include "support/HangGuard.hpp"
#include "support/TraceCapture.hpp"

namespace {

using quorant::Dyn;
using varnel::ProcessEntry;

// Collects what the guard would have shown, one caption and text pair per call. The callback from
// seam() holds a pointer to this Box, so the Box has to stay alive and in place for as long as the
// guard may call it.
struct Box {
  std::vector<std::pair<std::string, std::string>> shown;
  ProcessEntry::MessageBox seam() {
    return [this](const std::string& caption, const std::string& text) { shown.emplace_back(caption, text); };
  }
};

TEST(ProcessEntry, AnEscapingErrorIsShownAsErrorAndTracedAndTheResultIsMinusOne) {
  Box box;
  // A body that returns normally has its own result passed through, here 7, and nothing is shown.
  EXPECT_EQ(ProcessEntry::guarded([] { return 7; }, box.seam()), 7);
  EXPECT_TRUE(box.shown.empty());

  struct Case {
    // The bodies below spell out "-> int" because a lambda that only throws would be deduced as
    // returning void, which doesn't convert to this type.
    std::function<int()> body;
    const char* text;
  } cases[] = {
      {[]() -> int { throw std::runtime_error("Frame 'lobby' doesn't exist!"); }, "Frame 'lobby' doesn't exist!"},
      {[]() -> int { throw nullptr; }, "null"},
      {[]() -> int { throw std::string("Mob ghast not identified"); }, "Mob ghast not identified"},
      {[]() -> int { throw 42; }, "Unknown error"},
  };
  // The text depends on what was thrown: the message of a standard exception, "null" for a null
  // pointer, a string as it is, and "Unknown error" for the int.
  for (const Case& c : cases) {
    box.shown.clear();
    EXPECT_EQ(ProcessEntry::guarded(c.body, box.seam()), -1) << c.text;
    // Stops the test here if nothing was shown, since the next lines index the first entry.
    ASSERT_EQ(box.shown.size(), 1u) << c.text;
    EXPECT_EQ(box.shown[0].first, "Error");
    EXPECT_EQ(box.shown[0].second, c.text);
    EXPECT_TRUE(varnel_test::traced(std::string("Fatal error: ") + c.text)) << c.text;
  }
}

TEST(ProcessEntry, TheClassStartUpNamesTheEnumerationsAndEveryBlockTableClass) {
  varnel::ClassStartup::bootAllClasses();
  // The second call checks that start-up can be repeated: the counts below must still hold, for
  // example 3 constants for quorant.AudioTag and not 6.
  varnel::ClassStartup::bootAllClasses();
  struct Case {
    const char* name;
    std::vector<std::string> first;  // the first constants, in index order
    size_t count;
  } cases[] = {
      {"quorant.AudioTag", {"SFX", "MUSIC", "AMBIENCE"}, 3},
      {"TextureLoadingState", {"DONE", "INIT", "LOADING_IMAGES", "PROCESSING"}, 4},
      {"quorant.Event", {"MOUSE_DOWN", "MOUSE_MOVE"}, 15},
      {"quorant.shader.BlendMode", {"NORMAL", "ADD"}, 18},
      {"shader.BlendMode", {"NORMAL", "ADD", "MULTIPLY"}, 18},
      {"quorant.shader.Quality", {"LOW", "MEDIUM", "HIGH"}, 3},
      {"quorant.TextAlignment", {"LEFT", "CENTER", "RIGHT"}, 3},
      {"quorant.CameraType", {"PERSPECTIVE", "ORTHOGRAPHIC"}, 2},
  };
  for (const Case& c : cases) {
    const quorant::ClassInfo* e = quorant::ClassRegistry::findEnum(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->constructors.size(), c.count) << c.name;
    for (size_t i = 0; i < c.first.size(); ++i) EXPECT_EQ(e->constructors[i], c.first[i]) << c.name;
  }
  // Indices start at 0, so 14 is the last of the 15 events counted above.
  EXPECT_EQ(quorant::ClassRegistry::findEnum("quorant.Event")->constructorIndex("TICK"), 14);
  for (const char* name : {"blocks.Block_Dirt", "blocks.Block_Chest", "renderers.Q_Nothing", "renderers.Q_Base"}) {
    EXPECT_TRUE(quorant::ClassRegistry::create(name)) << name;
  }
}

// A game whose fourth running frame fails, after it changed a setting without saving it.
class FailingMain : public varnel::Main {
 public:
  FailingMain() : Main(varnel_test::servicesWithoutSplash()) {}
  void loop() override {
    Main::loop();
    // Written straight into the stored data in memory and not saved, so the 5 could reach the file
    // only through a save on the way out. The test expects the file to still hold 100.
    if (tick == 1) varnel::GlobalSave::localStorage->data.set("soundVol", quorant::Dyn(5));
    if (tick == 3) throw std::runtime_error("Chunk 0:4,2 lost its block grid");
  }
};

using ProcessEntryOnTheWindow = varnel_test::SettingsFixture;

TEST_F(ProcessEntryOnTheWindow, AFatalErrorInAFrameEndsTheProgramWithoutSavingAnything) {
  Box box;
  int made = 0;
  int rc = ProcessEntry::run(
      [&] {
        ++made;
        auto m = std::make_unique<FailingMain>();
        // Set before the application is handed back, so that start-up reads and writes its
        // settings in the test's own folder.
        quorant::LocalStorage::setDirectory(dir.string());
        return std::unique_ptr<varnel::Main>(std::move(m));
      },
      box.seam());
  EXPECT_EQ(made, 1);
  EXPECT_EQ(rc, -1);
  ASSERT_EQ(box.shown.size(), 1u);
  EXPECT_EQ(box.shown[0], (std::pair<std::string, std::string>{"Error", "Chunk 0:4,2 lost its block grid"}));
  EXPECT_TRUE(varnel_test::traced("Fatal error: Chunk 0:4,2 lost its block grid"));
  // Start-up wrote the first-run settings and the version stamp; the exit save never ran.
  ASSERT_TRUE(exists());
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(stored().get("soundVol").asInt(), 100);
  EXPECT_EQ(stored().get("version").asString(), "1.31.1");
  // The application is already gone when run() returns, even after a fatal error.
  EXPECT_EQ(varnel::Main::Instance, nullptr);
}

// A game that changes a setting on its second running frame and saves it, then quits on its
// fourth: by closing its window, or as SIGTERM asks. What it saw outlives it.
struct QuitRecord {
  bool saved = true;
  // Starts at a value the test never expects, so a run that ends before the quitting frame can't
  // pass the check for 5.
  int32_t soundVolAtQuit = -1;
  std::chrono::steady_clock::time_point quitAt;
};

class QuittingMain : public varnel::Main {
 public:
  QuittingMain(bool bySignal, QuitRecord& record)
      : Main(varnel_test::servicesWithoutSplash()), bySignal_(bySignal), record_(record) {}
  void loop() override {
    Main::loop();
    if (tick == 1) {
      varnel::GlobalSave::soundVol = 5;
      // Keeps the result for the test; a failed save must not stop the game, which still has to
      // reach tick 3.
      record_.saved = varnel::GlobalSave::save();
    }
    if (tick == 3) {
      record_.soundVolAtQuit = varnel::GlobalSave::soundVol;
      // Taken just before the quit is asked for, so the measured time covers the whole shutdown,
      // the exit save included.
      record_.quitAt = std::chrono::steady_clock::now();
      if (bySignal_) {
        platform::Signals::requestQuit();
      } else {
        get_window()->close();
      }
    }
  }

 private:
  bool bySignal_;
  // Refers to a record owned by the test, because the application is destroyed before the results
  // are read.
  QuitRecord& record_;
};

TEST_F(ProcessEntryOnTheWindow, QuittingAlwaysQuitsAndAFailedExitSaveEndsWithOne) {
  struct Case {
    const char* name;
    bool stored;    // a settings file is there before the start
    bool writable;  // the folder can be written
    bool bySignal;
  } cases[] = {
      {"first run, cannot write, window closed", false, false, false},
      {"stored, cannot write, window closed", true, false, false},
      {"stored, cannot write, SIGTERM", true, false, true},
      {"stored, writable, SIGTERM", true, true, true},
  };
  for (const Case& c : cases) {
    resetAll();
    platform::Signals::reset();
    // Must come before the file is removed and written anew: the case before may have left the
    // folder unwritable.
    makeWritable();
    // The save failure reads the same in each case, so a line left from an earlier one would
    // satisfy the check below.
    varnel_test::clearTrace();
    std::filesystem::remove_all(dir / "Varnel");
    if (c.stored) putSettings(Dyn::map({{"worldList", Dyn::map()}, {"soundVol", 70}, {"version", "1.31.1"}}));
    // Read before the run, for comparison with the file afterwards.
    std::string before = c.stored ? contents() : "";
    if (!c.writable) makeUnwritable();

    Box box;
    QuitRecord record;
    int rc = ProcessEntry::run(
        [&] {
          auto m = std::make_unique<QuittingMain>(c.bySignal, record);
          quorant::LocalStorage::setDirectory(dir.string());
          return std::unique_ptr<varnel::Main>(std::move(m));
        },
        box.seam());
    auto took = std::chrono::steady_clock::now() - record.quitAt;
    // It ran, kept the change, and ended when asked, without a box. Only a quit that never
    // comes fails here: how soon the program ends is the start-up benchmark's figure.
    EXPECT_EQ(record.saved, c.writable) << c.name;
    EXPECT_EQ(record.soundVolAtQuit, 5) << c.name;
    EXPECT_LT(took, varnel_test::HANG_GUARD) << c.name;
    EXPECT_TRUE(box.shown.empty()) << c.name;
    // A failed exit save gives 1, distinct from the -1 of a fatal error, and shows no box.
    EXPECT_EQ(rc, c.writable ? 0 : 1) << c.name;
    EXPECT_EQ(varnel::Main::Instance, nullptr);
    if (c.writable) {
      EXPECT_EQ(stored().get("soundVol").asInt(), 5) << c.name;
    } else {
      EXPECT_TRUE(varnel_test::traced(saveFailure())) << c.name;
      // A failed save neither creates a file on a first run nor removes one that was there.
      EXPECT_EQ(exists(), c.stored) << c.name;
      if (c.stored) {
        // The old settings survive whole: the volume in the file stays 70 although the game had
        // changed it to 5.
        EXPECT_EQ(contents(), before) << c.name;
      }
    }
  }
  // Clears the quit request of the last case, which would otherwise carry over into later tests in
  // this process.
  platform::Signals::reset();
}

}  // namespace
