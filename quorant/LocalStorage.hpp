// One string-keyed map of values kept in one file under the application storage directory, as
// type-tagged text.
//
// A storage reads its file when it is opened, saves on demand (on the calling thread or, from a
// snapshot, on the storage save thread), saves itself when the application exits unless its
// exit listener was removed, and can delete its file. Files are replaced atomically. A file that
// could not be read is never overwritten by the exit save, and an explicit save first keeps it
// beside the new one as name + ".unreadable-N".
#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "quorant/Dyn.hpp"
#include "quorant/FormatError.hpp"

namespace quorant {

class LocalStorage : public HeapObject {
 public:
  using LoadedCallback = std::function<void(LocalStorage&)>;
  using DataCallback = std::function<void(const Dyn&)>;

  // The storage's constructor: name null gives "save", folder null gives "". The name (world
  // ids come from imported files) must be a plain file name: not empty, ".", "..", without
  // "/", "\" or NUL, and not of the form of a save's temporary (see Files::isTemporaryName);
  // anything else raises FormatError before the disk is touched. Reads the file at once (see
  // load) and raises the reader's and the file system's errors.
  static Ref<LocalStorage> open(std::optional<std::string> name = std::nullopt,
                                std::optional<std::string> folder = std::nullopt,
                                LoadedCallback callbackWhenLoaded = nullptr);
  // Like open, except that a file that exists but cannot be read raises nothing: `data` is then
  // an empty map, isUnreadable() is true, and `whyUnreadable` receives the reason before the
  // first-load callback runs. The file stays as it is (see save). Invalid names still raise, and
  // so does the callback.
  static Ref<LocalStorage> openOrStartEmpty(std::optional<std::string> name, std::optional<std::string> folder,
                                            LoadedCallback callbackWhenLoaded, std::string& whyUnreadable);

  const std::string name;
  const std::string fullPath;
  Dyn data;  // string-keyed map, or null after reading a file that held something else
  LoadedCallback callbackWhenLoaded;
  // A slot the world keeps its save-failure report in; no operation of the storage calls it.
  std::function<void()> quotaExceededCallback;
  // What the file holds ("the settings"), for the line a failed save writes; empty: the file.
  std::string description;

  // The exit listener: saves, unless the file could not be read. A failed save writes its line
  // (see trySave) and marks the exit as failed; it raises nothing.
  void onExitCallback(int exitCode);
  void removeSaveOnExitListener();
  void callFirstLoadCallback();
  // The storage directory, the path, every "\" as "/", runs of "/" as one, no trailing "/".
  static std::string validatePath(std::string_view path);
  // Writes `data` now; waits for saves of the save thread that were started before.
  void save();
  // save, but a failure raises nothing: it writes the line "Could not save <description> to
  // <path>: <why>" and gives false. The previous file stays as it was; `data` is kept.
  bool trySave();
  // Takes a deep copy of `data` on the calling thread and writes it on the save thread. The
  // future reports the end; a failure is also written as a diagnostic line.
  std::future<void> saveThreaded();
  // Writes `data` on the save thread as it is, without a copy: the caller hands over a value
  // that nothing edits any more (values are replaced whole, never changed in place). A failure
  // writes trySave's line, adds 1 to `failures` when given (which the caller looks at on its own
  // thread) and reaches the future; the previous file stays whole. A write that lands adds 1 to
  // `written` when given.
  std::future<void> saveThreadedAsIs(std::shared_ptr<std::atomic<int32_t>> failures = nullptr,
                                     std::shared_ptr<std::atomic<int32_t>> written = nullptr);
  // Reads the file if there is one; registers the exit listener once. First removes the
  // temporaries of this file that saves of ended processes left behind.
  Dyn load(DataCallback callback = nullptr);
  // Removes the exit listener and deletes the file if it exists.
  LocalStorage& destroy();
  // Creates the folder and every missing folder above it.
  static void mkdir(const std::string& path);

  // True while the file exists but its content could not be read as a string-keyed map.
  bool isUnreadable() const { return unreadable_->load(); }
  // From now on the file counts as unreadable: the owner found that it holds no data of its kind
  // (a map without the keys it needs). No exit save then, and the next save keeps it aside.
  void markUnreadable() { unreadable_->store(true); }
  // Whether the last load found a file (readable or not).
  bool hadFile() const { return hadFile_; }
  // Copies the file, byte for byte, to fullPath + suffix unless a file of that name is there
  // already (a copy is never replaced); on the save thread, after the saves queued before it,
  // waited for. False when there is no file to copy or the copy was there. Raises the file
  // system's errors.
  bool keepCopy(std::string_view suffix);
  bool hasExitListener() const { return exitListenerId_ != 0; }

  // The mark of a file kept aside because it could not be read: name + UNREADABLE_MARK + N.
  static constexpr std::string_view UNREADABLE_MARK = ".unreadable-";
  struct StoredFile {
    std::string name;
    double modifiedMillis = 0;  // last written, milliseconds since 1970
  };
  // The files of a folder of the storage directory that a storage could open by name (the
  // temporaries of saves aside), in name order.
  static std::vector<StoredFile> listFolder(std::optional<std::string> folder);

#if VARNEL_TEST_HOOKS
  // Test builds only: this environment variable, a number of bytes, makes every storage
  // directory set from then on act as a disk of that size (platform::Files::setDiskLimitForTests).
  static constexpr const char* DISK_BYTES_VARIABLE = "VARNEL_TEST_DISK_BYTES";
#endif
  // The application storage directory (null: paths stay relative). The shell sets it at start.
  static void setDirectory(std::optional<std::string> directory);
  static std::optional<std::string> getDirectory();
  // Waits for every save queued on the save thread.
  static void flushSaves();
  // Files of entries by name, each after the saves queued before it. Names are checked as the
  // constructor checks them (FormatError); the file system's failures raise.
  // Whether the entry `name` of `folder` has a file.
  static bool fileExists(std::string_view name, std::optional<std::string> folder);
  // Moves the entry's file to another folder, under the same name, creating that folder when
  // needed. Never replaces a file that is there: that raises.
  static void moveFile(std::string_view name, std::optional<std::string> fromFolder,
                       std::optional<std::string> toFolder);
  // Deletes the entry's file; false when there was none.
  static bool removeFile(std::string_view name, std::optional<std::string> folder);
  // Deletes a folder of the storage directory that holds no file any more, after the saves
  // queued before; the temporaries that saves of ended processes left in it go first. False when
  // there is no such folder or a file is still in it. Raises the file system's other failures.
  static bool removeFolder(const std::string& folder);
  // Reads the entry's file on the save thread, after the saves queued before it, without opening
  // the entry (no exit listener; nothing is ever written back): a large file is read and decoded
  // while the frames go on. The future gives the value the file holds, null when there is none,
  // or the read's or the format's error. The name is checked at once (FormatError).
  static std::future<Dyn> readThreaded(std::string_view name, std::optional<std::string> folder);
  static void checkName(std::string_view name);

 private:
  LocalStorage(std::string name, std::string fullPath, LoadedCallback callbackWhenLoaded);
  std::function<void()> writeJob(Dyn value);
  // The line of a failed save: "Could not save <description> to <path>: <why>".
  static std::string failureLine(const std::string& description, const std::string& path, const std::exception& e);

  int64_t exitListenerId_ = 0;
  bool hadFile_ = false;
  // Shared with queued save jobs, which keep the unreadable file aside before they write.
  std::shared_ptr<std::atomic<bool>> unreadable_;
};

}  // namespace quorant
