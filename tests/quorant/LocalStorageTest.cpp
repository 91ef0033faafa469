/*
 * Runs LocalStorage against real files in a temporary folder and compares the exact bytes that
 * land there. A storage is opened, which reads its file if there is one and registers a save for
 * exit; its data is changed in memory; then it is written by a direct save, by a queued save on
 * another thread or by the exit listeners. The storage directory, the listener list and the rename
 * hook are static state, so the fixture sets them up and puts them back around a test. The hook
 * stands in for the step that moves a finished temporary over its target, which lets a test count,
 * record or fail writes.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "QuorantTestApp.hpp"
#include "platform/Files.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/LocalStorage.hpp"
#include "support/TempFolder.hpp"
#include "support/TraceCapture.hpp"

namespace fs = std::filesystem;
using platform::FileError;
using platform::Files;
using quorant::Dyn;
using quorant::ExitListeners;
using quorant::FormatError;
using quorant::LocalStorage;
using quorant::Ref;

namespace {

// Several tests compare whole folder listings and listener counts, so both must start out empty. A
// setting left behind here would reach the next test in the same process.
class LocalStorageTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = varnel_test::freshTempFolderForTest("storage");
    LocalStorage::setDirectory(dir.string());
    ExitListeners::reset();
  }
  void TearDown() override {
    // Queued saves are waited out first, while the folder and the directory setting still stand,
    // so that none of them writes into a folder being deleted.
    LocalStorage::flushSaves();
    Files::setRenameHookForTests(nullptr);
    ExitListeners::reset();
    LocalStorage::setDirectory(std::nullopt);
    fs::remove_all(dir);
  }
  std::string path(const std::string& rel) const { return (dir / rel).string(); }
  // Writes a file without going through LocalStorage, making its folder first. Binary mode keeps
  // the bytes as given, and the unnamed stream closes at the end of the statement, so the next
  // line of a test can already read the text.
  void put(const std::string& rel, const std::string& text) const {
    fs::create_directories(fs::path(path(rel)).parent_path());
    std::ofstream(path(rel), std::ios::binary) << text;
  }
  std::string contents(const std::string& rel) const { return Files::readFile(path(rel)); }
  // A directory is walked in no set order, so the names are sorted to be comparable with a literal
  // list.
  std::vector<std::string> listing(const std::string& rel = "") const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir / rel)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir;
};

TEST(LocalStoragePaths, ValidatePath) {
  // Backslashes turn into slashes, in the directory as well, runs of slashes shrink to one and a
  // trailing slash goes. The two adjacent literals form "/a//b//x", which ends as "/base/a/b/x".
  struct Case {
    std::optional<std::string> directory;
    const char* path;
    const char* full;
  } cases[] = {
      {"/base", "/save", "/base/save"},
      {"/base", "Worlds/abc", "/base/Worlds/abc"},
      {"/base", "/abc", "/base/abc"},
      {"/base", "Worlds\\sub/x", "/base/Worlds/sub/x"},
      {"/base",
       "/a//b/"
       "/x",
       "/base/a/b/x"},
      {"/base/", "a/b/", "/base/a/b"},
      {"C:\\Users\\me", "/x", "C:/Users/me/x"},
      {std::nullopt, "Worlds/abc", "Worlds/abc"},
      {std::nullopt, "/abc", "abc"},  // no storage directory: relative, never the file system root
  };
  for (const Case& c : cases) {
    LocalStorage::setDirectory(c.directory);
    EXPECT_EQ(LocalStorage::validatePath(c.path), c.full) << c.path;
  }
  // This test runs without the fixture, so it has to clear the static directory itself.
  LocalStorage::setDirectory(std::nullopt);
}

TEST_F(LocalStorageTest, NewStorageDefaultsAndFirstSave) {
  Ref<LocalStorage> s = LocalStorage::open();
  EXPECT_EQ(s->name, "save");
  EXPECT_EQ(s->fullPath, dir.string() + "/save");
  EXPECT_TRUE(s->data.isMap());
  EXPECT_EQ(s->data.size(), 0u);
  EXPECT_FALSE(Files::exists(s->fullPath));  // opening writes nothing
  s->save();
  // "b" opens a string-keyed map and "h" closes it, so an empty storage is just these two bytes.
  EXPECT_EQ(contents("save"), "bh");
  EXPECT_EQ(listing(), std::vector<std::string>{"save"});
}

TEST_F(LocalStorageTest, UnsafeNamesAreRefusedBeforeTheDiskIsTouched) {
  // The last name has the shape of a temporary of "w", so a storage called that could be deleted
  // as a leftover when "w" is opened. The explicit length 3 keeps the zero byte and the "b" behind
  // it in the string.
  for (const std::string& name :
       std::vector<std::string>{"a/b", "a\\b", "..", ".", "", std::string("a\0b", 3), "../../etc", "w.tmp-12-3"}) {
    EXPECT_THROW(LocalStorage::open(name, "Worlds"), FormatError) << name;
  }
  // A refused open must leave neither the Worlds folder nor an exit listener behind.
  EXPECT_TRUE(listing().empty());
  EXPECT_EQ(ExitListeners::count(), 0u);
  try {
    LocalStorage::open("../x");
  } catch (const FormatError& e) {
    // The name is percent-encoded in the message, so its slash shows as %2F.
    EXPECT_STREQ(e.what(), "Invalid storage name \"..%2Fx\"");
  }
  // Dots inside a name are fine, and the folder may nest.
  Ref<LocalStorage> s = LocalStorage::open("my.world..v2", "Worlds/sub");
  s->save();
  EXPECT_EQ(contents("Worlds/sub/my.world..v2"), "bh");
}

// A save killed before its rename leaves its temporary: opening the storage removes those of
// processes that are gone, and keeps those of running ones (which may be writing right now).
TEST_F(LocalStorageTest, OpeningRemovesTheTemporariesOfEndedProcessesOnly) {
  pid_t child = fork();
  // _exit ends the child at once, without running exit handlers or flushing stdio buffers it
  // inherited from the test process.
  if (child == 0) _exit(0);
  ASSERT_GT(child, 0);
  // Until it is waited for, an ended child still holds its place in the process table. After this
  // its number stands for a process that is gone.
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  std::string dead = std::to_string(child);
  // The parent of the test process serves as a second running process, with a number other than
  // our own.
  std::string running = std::to_string(getppid());
  // Each file of w1 holds another value for "a", so reading 1 below proves that the data came from
  // the real file and not from a temporary.
  put("Worlds/w1", "by1:ai1h");
  put("Worlds/w1.tmp-" + dead + "-0", "by1:ai2h");
  put("Worlds/w1.tmp-" + running + "-4", "by1:ai3h");
  put("Worlds/w1.tmp-" + std::to_string(getpid()) + "-9", "by1:ai4h");
  // Not temporaries of this storage.
  put("Worlds/w2.tmp-" + dead + "-0", "b");
  put("Worlds/w1.tmp-x-0", "b");
  put("Worlds/w1.unreadable-1", "b");

  Ref<LocalStorage> s = LocalStorage::open("w1", "Worlds");
  EXPECT_EQ(s->data["a"].asInt(), 1);
  std::vector<std::string> kept{"w1",
                                "w1.tmp-" + std::to_string(getpid()) + "-9",
                                "w1.tmp-" + running + "-4",
                                "w1.tmp-x-0",
                                "w1.unreadable-1",
                                "w2.tmp-" + dead + "-0"};
  // Process numbers differ from run to run, and with them the order of the names as text.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(listing("Worlds"), kept);
  EXPECT_TRUE(varnel_test::traced("Removed w1.tmp-" + dead + "-0, left behind by a save that did not finish"));
  s->removeSaveOnExitListener();
}

TEST_F(LocalStorageTest, SaveAndReopen) {
  int loadedCalls = 0;
  // The callback runs before open returns, and the storage then lets go of it.
  Ref<LocalStorage> s = LocalStorage::open("w1", "Worlds", [&](LocalStorage& st) {
    ++loadedCalls;
    EXPECT_EQ(st.name, "w1");
  });
  EXPECT_EQ(loadedCalls, 1);
  EXPECT_FALSE(s->callbackWhenLoaded);
  s->data.set("data", Dyn::record({{"health", 20}, {"name", "My world"}}));
  s->save();
  // A map is b...h, a record o...g, and a string is y, its length, a colon and its text. The
  // length counts the encoded text: "My world" becomes "My%20world", hence 10 and not 8.
  EXPECT_EQ(contents("Worlds/w1"), "by4:dataoy6:healthi20y4:namey10:My%20worldgh");

  Ref<LocalStorage> again = LocalStorage::open("w1", "Worlds");
  EXPECT_TRUE(again->data.deepEquals(s->data));
  Dyn seen;
  // load gives one and the same value to the callback, to the caller and to the storage's own
  // data, not copies of it.
  Dyn returned = again->load([&](const Dyn& d) { seen = d; });
  EXPECT_TRUE(seen.same(returned));
  EXPECT_TRUE(returned.same(again->data));
  // A file that vanished leaves the data as it was.
  fs::remove(path("Worlds/w1"));
  EXPECT_TRUE(again->load().deepEquals(s->data));
}

TEST_F(LocalStorageTest, ExitSaveOncePerStorage) {
  Ref<LocalStorage> s = LocalStorage::open("Varnel");
  // open has registered the exit listener already; further loads must not add more, or one storage
  // would be written several times at exit.
  s->load();
  s->load();
  EXPECT_EQ(ExitListeners::count(), 1u);
  s->data.set("soundVol", 100);
  ExitListeners::runOnce(0);
  EXPECT_EQ(contents("Varnel"), "by8:soundVoli100h");

  // Starting over drops the first storage's listener, so the run below concerns only the quiet
  // one.
  ExitListeners::reset();
  Ref<LocalStorage> quiet = LocalStorage::open("quiet");
  quiet->removeSaveOnExitListener();
  EXPECT_FALSE(quiet->hasExitListener());
  ExitListeners::runOnce(0);
  EXPECT_FALSE(Files::exists(path("quiet")));
}

TEST_F(LocalStorageTest, TwoStoragesOnOnePathBothSaveAtExit) {
  int writes = 0;
  // The hook replaces the rename, so it has to move the file itself; returning true reports that
  // this worked. One call stands for one finished write.
  Files::setRenameHookForTests([&](const std::string& from, const std::string& to) {
    ++writes;
    fs::rename(from, to);
    return true;
  });
  Ref<LocalStorage> a = LocalStorage::open("same");
  Ref<LocalStorage> b = LocalStorage::open("same");
  EXPECT_EQ(ExitListeners::count(), 2u);
  // Listeners run in the order in which the storages were opened: a writes 1, then b writes 2 over
  // it.
  a->data.set("k", 1);
  b->data.set("k", 2);
  ExitListeners::runOnce(0);
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(contents("same"), "by1:ki2h");  // the later listener lands last
}

TEST_F(LocalStorageTest, FileOfAnotherKindGivesNullAndIsNeverOverwrittenUnseen) {
  // "i5" decodes without error to the integer 5, which is no map. open then gives null data and
  // marks the storage unreadable, instead of raising as it does for text it cannot decode.
  put("Worlds/odd", "i5");
  Ref<LocalStorage> s = LocalStorage::open("odd", "Worlds");
  EXPECT_TRUE(s->data.isNull());
  EXPECT_TRUE(s->isUnreadable());
  // The exit save passes over a storage marked unreadable, since writing its null data would wipe
  // out the file.
  ExitListeners::runOnce(0);
  EXPECT_EQ(contents("Worlds/odd"), "i5");
  EXPECT_TRUE(varnel_test::traced("Not saving " + path("Worlds/odd") + " at exit"));

  // An explicit save keeps the old file beside the new one.
  s->save();
  // "n" is the serialized null that the storage still holds. The old bytes move to a numbered
  // name, and the mark is cleared.
  EXPECT_EQ(contents("Worlds/odd"), "n");
  EXPECT_EQ(contents("Worlds/odd.unreadable-1"), "i5");
  EXPECT_TRUE(
      varnel_test::traced("Kept the unreadable file " + path("Worlds/odd") + " as " + path("Worlds/odd.unreadable-1")));
  EXPECT_FALSE(s->isUnreadable());
  s->save();  // once kept, later saves replace as usual
  EXPECT_EQ(listing("Worlds"), (std::vector<std::string>{"odd", "odd.unreadable-1"}));
}

TEST_F(LocalStorageTest, UndecodableFileRaisesAndSurvives) {
  // The key announces 3 characters and only 2 follow.
  put("broken", "by3:ab");
  try {
    LocalStorage::open("broken");
    FAIL();
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "Invalid string length");
  }
  // The failed open leaves nothing behind that could write over the file at exit.
  ExitListeners::runOnce(0);
  EXPECT_EQ(contents("broken"), "by3:ab");
  varnel_test::traced("Not saving");

  // A storage whose file goes bad between reads: the next explicit save keeps it under a free name.
  ExitListeners::reset();
  put("later", "by1:ai1h");
  // With number 1 already taken, the broken file has to go to number 2, and the older copy stays
  // as it is.
  put("later.unreadable-1", "an older one");
  Ref<LocalStorage> s = LocalStorage::open("later");
  // Spoils the file after a good open, so the storage has usable data in memory while its file can
  // no longer be decoded.
  put("later", "b\x01");
  EXPECT_THROW(s->load(), FormatError);
  EXPECT_TRUE(s->data.deepEquals(Dyn::map({{"a", 1}})));  // what was read before stays
  ExitListeners::runOnce(0);
  EXPECT_EQ(contents("later"), "b\x01");
  s->save();
  // The save writes the data of the last good read.
  EXPECT_EQ(contents("later"), "by1:ai1h");
  EXPECT_EQ(contents("later.unreadable-1"), "an older one");
  EXPECT_EQ(contents("later.unreadable-2"), "b\x01");
  varnel_test::traced("Kept the unreadable file");
}

// A failed read becomes an empty map plus a reason in why, with the file left alone. The storage
// still counts as unreadable.
TEST_F(LocalStorageTest, OpenOrStartEmptyForgivesOnlyAFailedRead) {
  struct Case {
    const char* text;
    const char* why;
  } cases[] = {{"by3:ab", "Invalid string length"}, {"i5", "it holds no string-keyed map"}};
  for (const Case& c : cases) {
    put("odd", c.text);
    // Declared before the call and captured by reference, because the callback checks that it has
    // been filled in by then.
    std::string why;
    int calls = 0;
    Ref<LocalStorage> s = LocalStorage::openOrStartEmpty(
        "odd", "",
        [&](LocalStorage& st) {
          ++calls;
          EXPECT_EQ(why, c.why);  // known before the callback runs
          EXPECT_TRUE(st.isUnreadable());
        },
        why);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(s->data.isMap());
    EXPECT_EQ(s->data.size(), 0u);
    EXPECT_EQ(contents("odd"), c.text);
    s->removeSaveOnExitListener();
  }

  // A readable file or none: as open.
  put("fine", "by1:ai1h");
  std::string why;
  Ref<LocalStorage> fine = LocalStorage::openOrStartEmpty("fine", "", nullptr, why);
  EXPECT_TRUE(fine->data.deepEquals(Dyn::map({{"a", 1}})));
  EXPECT_FALSE(fine->isUnreadable());
  EXPECT_TRUE(LocalStorage::openOrStartEmpty("none", "", nullptr, why)->data.isMap());
  // An empty why tells the caller that no failed read was forgiven.
  EXPECT_TRUE(why.empty());

  // The callback's own errors and bad names are not forgiven.
  EXPECT_THROW(LocalStorage::openOrStartEmpty(
                   "fine", "", [](LocalStorage&) { throw FormatError("mine"); }, why),
               FormatError);
  // "odd" still holds "i5" from the last turn of the loop, so this callback runs after a forgiven
  // read, and its own error must get out all the same.
  EXPECT_THROW(LocalStorage::openOrStartEmpty(
                   "odd", "", [](LocalStorage&) { throw FormatError("mine"); }, why),
               FormatError);
  EXPECT_THROW(LocalStorage::openOrStartEmpty("../x", "", nullptr, why), FormatError);
  ExitListeners::reset();
}

TEST_F(LocalStorageTest, FailedWriteKeepsThePreviousFileAndRaises) {
  Ref<LocalStorage> s = LocalStorage::open("keep");
  s->data.set("v", 1);
  s->save();
  // Answering false makes the rename fail. The target has not been touched at that point, and the
  // listing below shows that the temporary is cleared away too.
  Files::setRenameHookForTests([](const std::string&, const std::string&) { return false; });
  s->data.set("v", 2);
  EXPECT_THROW(s->save(), FileError);
  EXPECT_EQ(contents("keep"), "by1:vi1h");
  EXPECT_EQ(listing(), std::vector<std::string>{"keep"});

  // trySave raises nothing: it says what, where and why, and the file stays as it was.
  EXPECT_FALSE(s->trySave());
  EXPECT_TRUE(varnel_test::traced("Could not save " + path("keep") + ": Input/output error"));
  // With a description the message names it and puts the path after "to"; without one the path
  // stands alone.
  s->description = "the kept things";
  EXPECT_FALSE(s->trySave());
  EXPECT_TRUE(varnel_test::traced("Could not save the kept things to " + path("keep") + ": Input/output error"));
  EXPECT_EQ(contents("keep"), "by1:vi1h");

  // A failure on the save thread waits in the future and comes out of get(). It is traced as well,
  // so it still shows when a caller drops the future.
  std::future<void> pending = s->saveThreaded();
  EXPECT_THROW(pending.get(), FileError);
  EXPECT_TRUE(varnel_test::traced("Error saving " + path("keep")));
  EXPECT_EQ(contents("keep"), "by1:vi1h");

  s->data.set("f", Dyn::function([](std::span<const Dyn>) { return Dyn(); }));
  // Without the hook the rename would succeed, so the errors below can come only from the function
  // value, which has no serialized form.
  Files::setRenameHookForTests(nullptr);
  try {
    s->saveThreaded();  // refused on the calling thread, before anything is queued
    FAIL();
  } catch (const FormatError& e) {
    EXPECT_STREQ(e.what(), "Cannot serialize function");
  }
  EXPECT_THROW(s->save(), FormatError);
  EXPECT_EQ(contents("keep"), "by1:vi1h");
}

TEST_F(LocalStorageTest, ThreadedSavesWriteSnapshotsInOrder) {
  std::vector<std::string> landed;
  // The hook reads each temporary before moving it. For queued saves it runs on the save thread,
  // so landed may be read only once flushSaves or a direct save has waited for the queue.
  Files::setRenameHookForTests([&](const std::string& from, const std::string& to) {
    landed.push_back(Files::readFile(from));
    fs::rename(from, to);
    return true;
  });
  Ref<LocalStorage> s = LocalStorage::open("w", "Worlds");
  Dyn player = Dyn::record({{"x", 0}});
  // The storage holds the record itself, so player.set changes the stored data. A queued save that
  // serialized late would therefore write a newer x.
  s->data.set("player", player);
  for (int i = 1; i <= 20; ++i) {
    player.set("x", i);
    s->saveThreaded();
  }
  player.set("x", 99);  // changes after the last snapshot do not reach it
  LocalStorage::flushSaves();
  ASSERT_EQ(landed.size(), 20u);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(landed[i - 1], "by6:playeroy1:xi" + std::to_string(i) + "gh");

  // A save on the calling thread lands after the threaded ones already started.
  player.set("x", 7);
  s->saveThreaded();
  player.set("x", 8);
  // The direct save waits for the queue; otherwise the older 7 could land on top of 8.
  s->save();
  EXPECT_EQ(landed.back(), "by6:playeroy1:xi8gh");
  EXPECT_EQ(landed[landed.size() - 2], "by6:playeroy1:xi7gh");
}

// The inner block gives up the storage before std::exit, which does not destroy local objects, so
// the queued snapshots must be written without its help. With the exit listener removed, the queue
// alone can produce the file.
TEST_F(LocalStorageTest, QueuedSavesFinishBeforeTheProcessExits) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, with its own save thread
  // The child runs the test from its start, SetUp included, so SetUp must arrive at the same
  // folder in both processes for the check afterwards to find the file. std::exit skips the
  // child's TearDown, which would delete that folder.
  EXPECT_EXIT(
      {
        {
          Ref<LocalStorage> s = LocalStorage::open("late", "Worlds");
          s->removeSaveOnExitListener();
          for (int i = 0; i < 30; ++i) {
            s->data.set("i", i);
            s->saveThreaded();
          }
        }
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
  // The key "i" is y1:i, and the last of the 30 values, 29, is i29.
  EXPECT_EQ(contents("Worlds/late"), "by1:ii29h");
}

TEST_F(LocalStorageTest, SnapshotKeepsEveryKindAndSharing) {
  Ref<LocalStorage> s = LocalStorage::open("kinds");
  // One array is reached in three ways: under a, under b and inside the int-keyed map.
  Dyn shared = Dyn::array({1, 2});
  Dyn intMap = Dyn::intMap();
  intMap.set(4, shared);
  s->data.set("a", shared);
  s->data.set("b", shared);
  s->data.set("q", intMap);
  s->data.set("date", Dyn::date(12.5));
  s->data.set("bytes", Dyn::bytes({9, 8}));
  // get() waits for the write and raises its error, if any, before the file is read back.
  s->saveThreaded().get();
  Ref<LocalStorage> back = LocalStorage::open("kinds");
  EXPECT_TRUE(back->data.deepEquals(s->data));
}

TEST_F(LocalStorageTest, DestroyDeletesAndUnregisters) {
  Ref<LocalStorage> s = LocalStorage::open("gone", "Worlds");
  s->save();
  s->saveThreaded();  // still queued: the delete comes after it
  // Were the file deleted first, the queued save would create it again.
  LocalStorage& same = s->destroy();
  EXPECT_EQ(&same, s.get());
  EXPECT_FALSE(Files::exists(path("Worlds/gone")));
  EXPECT_EQ(ExitListeners::count(), 0u);
  EXPECT_TRUE(s->data.isMap());  // data stays
  s->destroy();                  // no file: only the listener, which is gone already
  s->save();                     // saving again recreates the file
  EXPECT_EQ(contents("Worlds/gone"), "bh");
}

TEST_F(LocalStorageTest, MkdirMakesEveryMissingFolder) {
  // Empty and "." parts of a path are skipped.
  LocalStorage::mkdir(path("x/./y//z"));
  EXPECT_TRUE(fs::is_directory(path("x/y/z")));
  LocalStorage::mkdir(path("x\\y\\w"));
  EXPECT_TRUE(fs::is_directory(path("x/y/w")));
  LocalStorage::mkdir(path("x/y/z"));  // exists: nothing to do
  put("file", "x");
  // "file" is a plain file, so no folder can be made beneath it.
  EXPECT_THROW(LocalStorage::mkdir(path("file/sub")), FileError);
}

}  // namespace

TEST_F(LocalStorageTest, QuittingTheApplicationSavesStoragesOnceAndLandsQueuedSaves) {
  varnel_test::RecordingApp app;
  varnel_test::FakePlatform platform(app);
  Ref<LocalStorage> settings = LocalStorage::open("Varnel");
  settings->data.set("soundVol", 80);
  Ref<LocalStorage> world = LocalStorage::open("w1", "Worlds");
  // Without its listener this storage reaches the disk only through the queued save, so its file
  // shows that quitting waits for the queue.
  world->removeSaveOnExitListener();
  world->data.set("tick", 5);
  world->saveThreaded();
  platform.quit(0);
  EXPECT_EQ(contents("Varnel"), "by8:soundVoli80h");
  EXPECT_EQ(contents("Worlds/w1"), "by4:ticki5h");
  settings->data.set("soundVol", 10);
  platform.quit(0);  // the exit event runs once
  EXPECT_EQ(contents("Varnel"), "by8:soundVoli80h");
}

TEST_F(LocalStorageTest, AnExitSaveThatFailsSaysSoTheOthersStillSaveAndTheExitFails) {
  varnel_test::RecordingApp app;
  varnel_test::FakePlatform platform(app);
  // Opened first, so its failing save comes before that of "other" and would prevent it if the
  // error got out of the listener.
  Ref<LocalStorage> settings = LocalStorage::open("Varnel");
  settings->description = "the settings";
  settings->data.set("soundVol", 80);
  Ref<LocalStorage> other = LocalStorage::open("other");
  other->data.set("n", 1);
  Files::setRenameHookForTests([](const std::string& from, const std::string& to) {
    if (to.ends_with("/Varnel")) return false;
    std::filesystem::rename(from, to);
    return true;
  });
  EXPECT_FALSE(platform.quit(0));
  EXPECT_TRUE(varnel_test::traced("Could not save the settings to " + path("Varnel") + ": Input/output error"));
  EXPECT_FALSE(Files::exists(path("Varnel")));
  EXPECT_EQ(contents("other"), "by1:ni1h");
}

// Files of entries by name: there or not, moved between folders without ever replacing one,
// deleted; a name that is no plain file name touches nothing.
TEST_F(LocalStorageTest, EntriesFilesAreFoundMovedAndRemovedByName) {
  put("Worlds/a", "world a");
  put("Staging/a", "new a");
  put("Staging/b", "new b");
  EXPECT_TRUE(LocalStorage::fileExists("a", "Worlds"));
  EXPECT_FALSE(LocalStorage::fileExists("b", "Worlds"));

  // The arguments are the name, the source folder and the target folder.
  LocalStorage::moveFile("b", "Staging", "Worlds");
  EXPECT_EQ(contents("Worlds/b"), "new b");
  EXPECT_FALSE(fs::exists(path("Staging/b")));
  // Into a folder that is not there yet; and never over a file.
  LocalStorage::moveFile("a", "Worlds", "Aside");
  EXPECT_EQ(contents("Aside/a"), "world a");
  // Now both ends of the move exist, and the refusal must leave both as they are.
  put("Worlds/a", "another a");
  EXPECT_THROW(LocalStorage::moveFile("a", "Worlds", "Aside"), FileError);
  EXPECT_EQ(contents("Aside/a"), "world a");
  EXPECT_EQ(contents("Worlds/a"), "another a");
  // A missing source is an error for moveFile, while removeFile below merely answers false.
  EXPECT_THROW(LocalStorage::moveFile("gone", "Worlds", "Aside"), FileError);

  EXPECT_TRUE(LocalStorage::removeFile("a", "Aside"));
  EXPECT_FALSE(LocalStorage::removeFile("a", "Aside"));
  // Even asking whether a file exists refuses these names, so a name cannot lead out of its
  // folder.
  for (const char* bad : {"..", "../Varnel", "a/b", "", "w.tmp-1-2"}) {
    EXPECT_THROW(LocalStorage::fileExists(bad, "Worlds"), FormatError) << bad;
    EXPECT_THROW(LocalStorage::moveFile(bad, "Worlds", "Aside"), FormatError) << bad;
    EXPECT_THROW(LocalStorage::removeFile(bad, "Worlds"), FormatError) << bad;
  }
  EXPECT_EQ(listing("Worlds"), (std::vector<std::string>{"a", "b"}));
}

// A threaded read sees the saves queued before it and writes nothing back: a missing file is
// null, an undecodable one its error (the file left as it is), a bad name refused at once.
TEST_F(LocalStorageTest, AThreadedReadComesAfterTheQueuedSavesAndWritesNothing) {
  Ref<LocalStorage> w = LocalStorage::open("w", "Worlds");
  w->removeSaveOnExitListener();
  w->data = Dyn::map({{"data", Dyn::record({{"health", 7}})}});
  std::future<void> saved = w->saveThreaded();
  // The save has not been waited for yet; getting 7 shows that the read takes its turn behind it.
  EXPECT_EQ(LocalStorage::readThreaded("w", "Worlds").get().get("data").get("health").asInt(), 7);
  saved.get();
  const std::string before = contents("Worlds/w");
  EXPECT_TRUE(LocalStorage::readThreaded("gone", "Worlds").get().isNull());
  put("Worlds/broken", "by3:ab");
  EXPECT_ANY_THROW(LocalStorage::readThreaded("broken", "Worlds").get());
  // No get() is needed for this error: the name is checked on the calling thread, during the call
  // itself.
  EXPECT_THROW(LocalStorage::readThreaded("../Varnel", "Worlds"), FormatError);
  LocalStorage::flushSaves();
  EXPECT_EQ(contents("Worlds/broken"), "by3:ab");
  EXPECT_EQ(contents("Worlds/w"), before);
  // Reading made no file for "gone" and set no unreadable copy of "broken" aside.
  EXPECT_EQ(listing("Worlds"), (std::vector<std::string>{"broken", "w"}));
}
