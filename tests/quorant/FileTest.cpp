// Open and save flows against a recording dialog provider: the filter and title each dialog
// gets, the chosen path, a cancel and a dialog that cannot be shown, the size limit of a read
// and the reason of a failed write; threaded and not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/Files.hpp"
#include "platform/MainThread.hpp"
#include "platform/Timers.hpp"
#include "platform/ZenityDialogs.hpp"
#include "quorant/File.hpp"
#include "support/HangGuard.hpp"
#include "support/RecordingDialogs.hpp"
#include "support/TempFolder.hpp"
#include "support/TraceCapture.hpp"

namespace fs = std::filesystem;
using platform::DialogResult;
using quorant::File;
using Outcome = platform::DialogResult::Outcome;

namespace {

using varnel_test::RecordingDialogs;

DialogResult chosen(const std::string& path) { return DialogResult{Outcome::CHOSEN, path, ""}; }
DialogResult cancelled() { return DialogResult{Outcome::CANCELLED, "", ""}; }

// What the callbacks saw.
struct FileCalls {
  std::vector<std::pair<std::string, std::string>> opened;  // (contents, path)
  int saved = 0;
  int cancels = 0;
  // One entry per callback made through onOpen, onSave or onCancel, so a test can check which
  // thread it ran on.
  std::vector<std::thread::id> threads;
  // Zero means that no callback of any kind has run, which is how tests show that a call stayed
  // silent.
  int total() const { return static_cast<int>(opened.size()) + saved + cancels; }
};

class FileTest : public testing::Test {
 protected:
  void SetUp() override { dir = varnel_test::freshTempFolder("file"); }
  // The provider, the main-thread queue and the timers outlive a fixture, so they are reset here
  // to keep one test's dialogs and pending deliveries out of the next.
  void TearDown() override {
    File::reset();
    platform::MainThread::reset();
    platform::Timers::reset();
    fs::remove_all(dir);
  }

  // Installs a provider that gives the same result to each dialog. The returned pointer lets a
  // test read afterwards what was shown; tests that need only the result drop it.
  std::shared_ptr<RecordingDialogs> answer(DialogResult r) {
    auto d = std::make_shared<RecordingDialogs>(std::move(r));
    File::set_provider(d);
    return d;
  }
  std::string writeFile(const std::string& name, const std::string& contents) {
    std::string p = (dir / name).string();
    // The temporary stream closes at the end of this statement, so the contents are in the file
    // before its path is handed out. Binary mode keeps bytes such as \0 and \xff as they are.
    std::ofstream(p, std::ios::binary) << contents;
    return p;
  }
  // Runs the main-thread timers until every threaded dialog has delivered.
  void deliver() {
    // Threaded results arrive through timers, so running the due ones here makes the callbacks run
    // on the test's own thread. When nothing is outstanding the wait ends at once, which lets
    // tests call this for unthreaded cases too.
    varnel_test::eventually([] { return platform::MainThread::outstanding() == 0; },
                            [] { platform::Timers::runDue(); });
    ASSERT_EQ(platform::MainThread::outstanding(), 0);
  }

  // The callbacks made here and below hold the fixture, not a copy of calls, so a test may assign
  // a fresh FileCalls between rounds and still see later calls counted.
  File::OpenCallback onOpen() {
    return [this](const std::string& text, const std::string& path) {
      calls.opened.emplace_back(text, path);
      calls.threads.push_back(std::this_thread::get_id());
    };
  }
  File::SaveCallback onSave() {
    return [this] {
      ++calls.saved;
      calls.threads.push_back(std::this_thread::get_id());
    };
  }
  File::CancelCallback onCancel() {
    return [this] {
      ++calls.cancels;
      calls.threads.push_back(std::this_thread::get_id());
    };
  }

  fs::path dir;
  FileCalls calls;
};

TEST_F(FileTest, DialogsGetTheFilterAndTitle) {
  // With each dialog cancelled, no file is read or written and only the requests themselves are
  // recorded. The callbacks may be null.
  auto dialogs = answer(cancelled());
  File::openBytes({"png"}, nullptr, nullptr, false);
  File::open({"vlw", "vlwb"}, nullptr, nullptr, false);
  File::openBytes({}, nullptr, nullptr, false);
  File::saveString("x", "export.vlw", nullptr, nullptr, false);
  File::saveString("x", "", nullptr, nullptr, false);
  File::saveBytes({1}, "README", nullptr, nullptr, false);
  File::saveString("x", "backup.vlwb");  // threaded: the dialog's own title
  deliver();
  // An open joins its extensions with commas, so {"vlw", "vlwb"} becomes "vlw,vlwb". A save takes
  // its filter from the proposed name: "export.vlw" gives "vlw", while "README" has no dot and is
  // used whole. The last row has an empty title because that save is threaded.
  struct Want {
    bool save;
    std::string title, filter, defaultPath;
  } want[] = {
      {false, "Open File", "png", ""},   {false, "Open File", "vlw,vlwb", ""},
      {false, "Open File", "", ""},      {true, "Save File", "vlw", "export.vlw"},
      {true, "Save File", "", ""},       {true, "Save File", "README", "README"},
      {true, "", "vlwb", "backup.vlwb"},
  };
  // The order is fixed: the six unthreaded dialogs were over before the single threaded one
  // started.
  std::vector<RecordingDialogs::Shown> shown = dialogs->shown();
  ASSERT_EQ(shown.size(), std::size(want));
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].save, want[i].save) << i;
    EXPECT_EQ(shown[i].title, want[i].title) << i;
    EXPECT_EQ(shown[i].filter, want[i].filter) << i;
    EXPECT_EQ(shown[i].defaultPath, want[i].defaultPath) << i;
  }
}

TEST_F(FileTest, ThreadedOpenDeliversOnTheMainThreadAndDoesNotBlock) {
  std::string path = writeFile("world.vlw", "{\"name\":\"W\xC3\xA9lt\"}");
  auto dialogs = answer(chosen(path));
  File::open({"vlw"}, onOpen(), onCancel());
  // Delivery waits for the timers, which only deliver() runs here, so this holds however quickly
  // the worker finishes.
  EXPECT_EQ(calls.total(), 0);  // returned before anything was chosen
  deliver();
  ASSERT_EQ(calls.opened.size(), 1u);
  // The two bytes C3 A9 are one UTF-8 character and must arrive unchanged.
  EXPECT_EQ(calls.opened[0], std::make_pair(std::string("{\"name\":\"W\xC3\xA9lt\"}"), path));
  EXPECT_EQ(calls.cancels, 0);
  EXPECT_EQ(calls.threads[0], std::this_thread::get_id());
  // The dialog itself was shown on another thread, which is why the call above could return at
  // once.
  EXPECT_NE(dialogs->shown()[0].thread, std::this_thread::get_id());
}

TEST_F(FileTest, OpenHandsOverBytesAndEmptyFiles) {
  // The length is given because the literal holds a \0, where a plain C string would end. The six
  // bytes are 89, P, N, G, 0 and FF.
  std::string binary("\x89PNG\0\xff", 6);
  for (bool useThread : {false, true}) {
    std::vector<std::vector<uint8_t>> got;
    answer(chosen(writeFile("skin.png", binary)));
    File::openBytes(
        {"png"}, [&](const std::vector<uint8_t>& b, const std::string&) { got.push_back(b); }, nullptr, useThread);
    // In the threaded round the first open may still be under way when its provider is replaced
    // here. The test relies on each open keeping the provider that was set when it was called.
    answer(chosen(writeFile("empty.vlw", "")));
    File::open({"vlw"}, onOpen(), onCancel(), useThread);
    deliver();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], std::vector<uint8_t>(binary.begin(), binary.end()));
    ASSERT_EQ(calls.opened.size(), 1u);
    // An empty file is a successful open with empty contents, not a cancel.
    EXPECT_EQ(calls.opened[0].first, "");
    EXPECT_EQ(calls.opened[0].second, (dir / "empty.vlw").string());
    calls = FileCalls();
  }
}

TEST_F(FileTest, ACancelledOrImpossibleDialogCallsOnCancelOnce) {
  for (bool useThread : {false, true}) {
    answer(cancelled());
    File::open({"vlw"}, onOpen(), onCancel(), useThread);
    File::saveString("data", "export.vlw", onSave(), onCancel(), useThread);
    // No zenity on this machine's path: an error line, then a cancel.
    File::set_provider(std::make_shared<platform::ZenityDialogs>("varnel-no-such-dialog-program"));
    File::open({"vlw"}, onOpen(), onCancel(), useThread);
    File::saveBytes({1, 2}, "shot.png", onSave(), onCancel(), useThread);
    deliver();
    // Two cancels come from the cancelled dialogs and two from the program that could not be
    // started, one for each call.
    EXPECT_EQ(calls.cancels, 4) << useThread;
    EXPECT_TRUE(calls.opened.empty());
    EXPECT_EQ(calls.saved, 0);
    EXPECT_TRUE(varnel_test::traced("Error: no file dialog: varnel-no-such-dialog-program could not be started"));
    calls = FileCalls();
    // Without this the second round could find the error line of the first and pass on it.
    varnel_test::clearTrace();
  }
  // Neither the cancelled saves nor the impossible ones left a file behind.
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(FileTest, ACancelledSaveWithoutOnCancelCallsNothingAndWritesNothing) {
  answer(cancelled());
  // Here onCancel is left out and the save is threaded; the next call passes a null one and is
  // not. Both must accept having nobody to tell.
  File::saveString("data", "export.vlw", onSave());
  File::saveString("data", "export.vlw", onSave(), nullptr, false);
  deliver();
  EXPECT_EQ(calls.total(), 0);
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(FileTest, SaveReplacesTheWholeFileThenCallsBack) {
  for (bool useThread : {false, true}) {
    // The old contents are 32 bytes and the new ones 7, so any tail left over from the old file
    // would break the comparison below.
    std::string path = writeFile("export.vlw", "an older and much longer content");
    answer(chosen(path));
    File::saveString("{\"v\":1}", "export.vlw", onSave(), onCancel(), useThread);
    // An unthreaded save has called back by the time it returns, while a threaded one waits for
    // deliver().
    EXPECT_EQ(calls.saved, useThread ? 0 : 1);
    deliver();
    EXPECT_EQ(calls.saved, 1);
    EXPECT_EQ(calls.cancels, 0);
    EXPECT_EQ(platform::Files::readFile(path), "{\"v\":1}");
    calls = FileCalls();
  }
  std::string shot = (dir / "shot.png").string();
  answer(chosen(shot));
  File::saveBytes({0, 255, 10}, "shot.png");
  deliver();
  // Byte 10 is a newline and has to be written untranslated, and the explicit length keeps the
  // leading \0 in the expected string.
  EXPECT_EQ(platform::Files::readFile(shot), std::string("\0\xff\n", 3));
}

TEST_F(FileTest, AThreadedOpenThatCannotReadIsACancelWithTheReason) {
  // This file is never created, so the dialog succeeds and the read fails. The threaded call has
  // already returned by then, so the error cannot be thrown to its caller and becomes a trace line
  // and a cancel.
  answer(chosen((dir / "gone.vlw").string()));
  File::open({"vlw"}, onOpen(), onCancel());
  deliver();
  EXPECT_EQ(calls.cancels, 1);
  EXPECT_TRUE(calls.opened.empty());
  EXPECT_TRUE(varnel_test::traced("Error: opening a file failed: Cannot open " + (dir / "gone.vlw").string()));

  // A failing callback ends the same way.
  answer(chosen(writeFile("ok.vlw", "x")));
  File::open(
      {"vlw"}, [](const std::string&, const std::string&) { throw std::runtime_error("bad world"); }, onCancel());
  deliver();
  // The count includes the cancel from the first half, as calls is not cleared in between.
  EXPECT_EQ(calls.cancels, 2);
  EXPECT_TRUE(varnel_test::traced("Error: opening a file failed: bad world"));
}

// The work on a file's contents runs where it was read: on the worker, threaded, its value handed
// to the main thread; a read that fails there ends as a cancel with its reason.
TEST_F(FileTest, AReadingOpenWorksOnTheContentsOnTheWorker) {
  const std::string path = writeFile("world.vlw", "abc");
  for (bool useThread : {true, false}) {
    SCOPED_TRACE(useThread ? "threaded" : "not threaded");
    answer(chosen(path));
    std::thread::id readOn;
    std::vector<std::pair<size_t, std::string>> delivered;
    // The first function turns the contents into a value where the file was read, and the second
    // receives that value on the main thread. The limit of 2 at the end lets 3 bytes through,
    // which is the whole of "abc".
    File::openReading(
        {"vlw"},
        [&readOn](const std::string& text, const std::string& p) {
          readOn = std::this_thread::get_id();
          return std::make_pair(text.size(), p);
        },
        [&](std::pair<size_t, std::string>& value, const std::string&) {
          delivered.push_back(value);
          calls.threads.push_back(std::this_thread::get_id());
        },
        onCancel(), useThread, 2);
    deliver();
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], std::make_pair(size_t{3}, path)) << "cut one byte past the limit, as open's";
    // The reader must be on another thread exactly when the open is threaded. The delivery checked
    // next is on this thread in both rounds.
    EXPECT_EQ(readOn != std::this_thread::get_id(), useThread);
    EXPECT_EQ(calls.threads.back(), std::this_thread::get_id());
  }
  answer(chosen(path));
  File::openReading(
      {"vlw"}, [](const std::string&, const std::string&) -> int { throw std::runtime_error("not a world"); },
      [this](int, const std::string&) { calls.saved = 99; }, onCancel());
  deliver();
  EXPECT_EQ(calls.cancels, 1);
  // 99 is a mark that only the delivering function would set, so its absence shows that a reader
  // that throws leaves nothing to deliver.
  EXPECT_NE(calls.saved, 99);
  EXPECT_TRUE(varnel_test::traced("Error: opening a file failed: not a world"));
}

TEST_F(FileTest, AnUnthreadedReadErrorReachesTheCaller) {
  answer(chosen((dir / "gone.vlw").string()));
  // An unthreaded open still has its caller waiting, so the error is thrown to it and onCancel is
  // not called as well.
  EXPECT_THROW(File::open({"vlw"}, onOpen(), onCancel(), false), platform::FileError);
  EXPECT_EQ(calls.total(), 0);
}

// Threaded or not, a write that fails says so and ends there: the frame that waited for the
// dialog goes on, and a file that was there stays whole.
TEST_F(FileTest, ASaveThatCannotWriteSaysSoAndGoesOn) {
  for (bool useThread : {true, false}) {
    SCOPED_TRACE(useThread ? "threaded" : "not threaded");
    varnel_test::clearTrace();
    // The parent folder does not exist, so the write fails although the dialog gave a path.
    std::string path = (dir / "no-folder" / "export.vlw").string();
    answer(chosen(path));
    std::vector<std::string> reasons;
    EXPECT_NO_THROW(File::saveString("x", "export.vlw", onSave(), onCancel(), useThread,
                                     [&](const std::string& why) { reasons.push_back(why); }));
    deliver();
    // A failed write is neither a save nor a cancel. Its reason goes to the last callback, once,
    // and to the trace.
    EXPECT_EQ(calls.total(), 0);
    EXPECT_EQ(reasons, std::vector<std::string>{"No such file or directory"});
    EXPECT_TRUE(varnel_test::traced("Error: saving a file failed:"));
    EXPECT_FALSE(fs::exists(path));

    // Over a file that is there, as a folder the replacement cannot be renamed onto: untouched.
    fs::path kept = dir / (useThread ? "kept-threaded" : "kept");
    // The inner folder makes the target a directory that is not empty, which a rename cannot
    // replace with a file.
    fs::create_directories(kept / "inside");
    answer(chosen(kept.string()));
    // No failure callback is passed this time; the call must still return normally.
    File::saveBytes({1, 2, 3}, "shot.png", onSave(), onCancel(), useThread);
    deliver();
    EXPECT_EQ(calls.total(), 0);
    EXPECT_TRUE(varnel_test::traced("Error: saving a file failed:"));
    EXPECT_TRUE(fs::is_directory(kept / "inside"));
  }
}

// A read stops one byte past the limit: a larger file arrives cut there, so the caller can tell
// it is too large, and a device that never ends (here /dev/zero) costs no more than that.
TEST_F(FileTest, AReadStopsOneBytePastItsLimit) {
  const std::string path = writeFile("big.vlw", std::string(100, 'b'));
  for (bool useThread : {false, true}) {
    // For the 100-byte file a limit of 100 gives all 100 bytes, 99 also gives 100, and 10 gives
    // 11. A size above the limit is the sign that the file is too large, so 100 bytes under a
    // limit of 99 already tells the caller.
    for (size_t limit : {size_t{100}, size_t{99}, size_t{10}}) {
      answer(chosen(path));
      File::open({"vlw"}, onOpen(), onCancel(), useThread, limit);
      deliver();
      ASSERT_EQ(calls.opened.size(), 1u);
      EXPECT_EQ(calls.opened[0].first.size(), std::min<size_t>(100, limit + 1)) << limit;
      calls = FileCalls();
    }
    answer(chosen("/dev/zero"));
    File::open({"vlw"}, onOpen(), onCancel(), useThread, 1 << 20);
    deliver();
    ASSERT_EQ(calls.opened.size(), 1u);
    // The limit is 1048576 bytes, so 1048577 zero bytes arrive. The expected string is built by
    // count because its contents are all \0.
    EXPECT_EQ(calls.opened[0].first, std::string((1 << 20) + 1, '\0'));
    calls = FileCalls();
  }
}

}  // namespace
