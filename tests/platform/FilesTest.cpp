/*
 * Exercises the file operations on a real folder: atomic writes, refusals, renames that do not
 * replace, and the pattern of temporary names. The fixture gives each test a fresh folder, and a
 * listing of it shows whether a write left anything behind. One test forces the rename inside a
 * write to fail through a hook; the hook is static state, so the fixture clears it after every
 * test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Files.hpp"
#include "support/TempFolder.hpp"

namespace fs = std::filesystem;
using platform::FileError;
using platform::Files;

namespace {

class FilesTest : public testing::Test {
 protected:
  void SetUp() override { dir = varnel_test::freshTempFolderForTest("files"); }
  void TearDown() override {
    Files::setRenameHookForTests(nullptr);
    fs::remove_all(dir);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  std::vector<std::string> listing() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
  }
  fs::path dir;
};

TEST_F(FilesTest, AtomicWriteReplacesAndLeavesNoTemporary) {
  Files::writeFileAtomic(path("f"), "first");
  Files::writeFileAtomic(path("f"), "second");
  EXPECT_EQ(Files::readFile(path("f")), "second");
  EXPECT_EQ(listing(), std::vector<std::string>{"f"});
  Files::writeFileAtomic(path("empty"), "");
  EXPECT_EQ(Files::readFile(path("empty")), "");
}

TEST_F(FilesTest, FailedRenameKeepsTheOldFile) {
  Files::writeFileAtomic(path("f"), "old");
  std::string seenFrom;
  Files::setRenameHookForTests([&](const std::string& from, const std::string&) {
    seenFrom = from;
    // Returning false stands for a rename that failed, after the temporary has been given its
    // name.
    return false;
  });
  EXPECT_THROW(Files::writeFileAtomic(path("f"), "new"), FileError);
  EXPECT_EQ(seenFrom.rfind(path("f.tmp-"), 0), 0u) << seenFrom;  // the temporary is beside the target
  EXPECT_TRUE(Files::isTemporaryName(fs::path(seenFrom).filename().string())) << seenFrom;
  EXPECT_EQ(Files::readFile(path("f")), "old");
  EXPECT_EQ(listing(), std::vector<std::string>{"f"});
}

TEST_F(FilesTest, FailuresAreErrors) {
  EXPECT_THROW(Files::readFile(path("missing")), FileError);
  EXPECT_THROW(Files::readFile(dir.string()), FileError);
  EXPECT_THROW(Files::writeFileAtomic(path("no/such/folder/f"), "x"), FileError);
  fs::create_directory(path("d"));
  EXPECT_THROW(Files::writeFileAtomic(path("d"), "x"), FileError);  // a folder is not replaced
  EXPECT_TRUE(fs::is_directory(path("d")));
  // Removing a missing file is reported by the result, not by an exception as with reading one.
  EXPECT_FALSE(Files::removeFile(path("missing")));
  Files::makeDirectory(path("d"));  // existing folder: fine
  Files::writeFileAtomic(path("plain"), "x");
  EXPECT_THROW(Files::makeDirectory(path("plain")), FileError);
}

TEST_F(FilesTest, RenameNeverOverwrites) {
  Files::writeFileAtomic(path("a"), "A");
  Files::writeFileAtomic(path("b"), "B");
  // The refusal must leave the target as it was, which the next line checks; the same call works
  // once the target name is free.
  EXPECT_THROW(Files::renameNoReplace(path("a"), path("b")), FileError);
  EXPECT_EQ(Files::readFile(path("b")), "B");
  Files::renameNoReplace(path("a"), path("c"));
  EXPECT_FALSE(Files::exists(path("a")));
  EXPECT_EQ(Files::readFile(path("c")), "A");
}

TEST(Files, TemporaryNames) {
  // Only the last suffix counts: the final name passes through ".tmp-7-7" although its earlier
  // ".tmp-x-1" is malformed.
  for (const char* name : {"save.tmp-1-0", "w.tmp-123-45", "a.tmp-1-2.tmp-3-4", "x.tmp-x-1.tmp-7-7"})
    EXPECT_TRUE(Files::isTemporaryName(name)) << name;
  // Each name breaks one part of the pattern: nothing before the suffix, a number missing or not
  // made of digits, or text after the second number.
  for (const char* name : {"save", ".tmp-1-2", "a.tmp-1", "a.tmp--1", "a.tmp-1-", "a.tmp-1-2x", "a.tmp-1-2.txt",
                           "a.tmp-x-1", "a.unreadable-1"})
    EXPECT_FALSE(Files::isTemporaryName(name)) << name;
}

}  // namespace
