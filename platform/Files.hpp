// Whole-file operations of the operating system: reading, atomic replacing, renaming without
// overwriting, deleting, and making and deleting single directories. Failures raise FileError.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& what, std::string reason = "")
      : std::runtime_error(what), reason_(reason.empty() ? what : std::move(reason)) {}
  // The system's own words for what went wrong ("Permission denied"), without the operation
  // and the path that what() names too.
  const std::string& reason() const { return reason_; }

 private:
  std::string reason_;
};

class Files {
 public:
  static bool exists(const std::string& path);
  static bool isDirectory(const std::string& path);
  static constexpr size_t NO_LIMIT = SIZE_MAX;
  // The file's bytes; at most `maxBytes` of them (a pipe or device that never ends is read that
  // far and no further).
  static std::string readFile(const std::string& path, size_t maxBytes = NO_LIMIT);
  // Writes a temporary file beside `path` (named path + ".tmp-" + process id + "-" + serial),
  // flushes it to disk, renames it over `path` and flushes the folder. On any failure the
  // previous file is untouched and the temporary removed.
  static void writeFileAtomic(const std::string& path, std::string_view data);
  // Whether a file name has the form of writeFileAtomic's temporaries (some name + ".tmp-" +
  // digits + "-" + digits).
  static bool isTemporaryName(std::string_view fileName);
  static constexpr std::string_view TEMPORARY_MARK = ".tmp-";
  // Deletes the temporaries of `path` that a process left behind when it ended before its
  // rename (killed, or the machine went down). Those of processes still running, this one
  // included, may be in the middle of a write and stay. Returns the names removed; a folder
  // that cannot be read or a file that cannot be removed is skipped.
  static std::vector<std::string> removeStaleTemporaries(const std::string& path);
  struct FolderEntry {
    std::string name;
    int64_t modifiedMillis = 0;  // last written, milliseconds since 1970
  };
  // The regular files of a folder (not its folders), in no set order; none when the folder
  // cannot be read.
  static std::vector<FolderEntry> listFiles(const std::string& folder);
  // Renames `from` to `to`; fails if `to` exists.
  static void renameNoReplace(const std::string& from, const std::string& to);
  // Deletes a file; false when there was none.
  static bool removeFile(const std::string& path);
  // Creates one directory; an existing directory is fine.
  static void makeDirectory(const std::string& path);
  // Deletes an empty directory; false when there is none or it still holds something.
  static bool removeDirectory(const std::string& path);

  // Test seam: replaces the rename step of writeFileAtomic. The hook returns false to make the
  // step fail. Null restores the real rename.
  static void setRenameHookForTests(std::function<bool(const std::string& from, const std::string& to)> hook);
#if VARNEL_TEST_HOOKS
  // Test seam: the folder `root` and everything in it act as a disk of `bytes` bytes. A write
  // under it that would take its files past that fails as on a full disk ("No space left on
  // device"), its temporary removed and the previous file whole, as writeFileAtomic always
  // leaves it. Zero bytes lifts the limit.
  static void setDiskLimitForTests(const std::string& root, uint64_t bytes);
#endif
};

}  // namespace platform
