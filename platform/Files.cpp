/*
 * Wraps the system's file calls: unexpected failures are raised as FileError through fail, while
 * outcomes such as a missing file on removal come back as values. writeFileAtomic writes a
 * temporary beside the target and renames it into place; the temporary's name carries the process
 * id, by which removeStaleTemporaries later tells abandoned files from ones in use. The test hook
 * and disk limit are shared by all threads and guarded by gHookLock.
 */
#include "platform/Files.hpp"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>

#include "platform/StaticReset.hpp"

namespace platform {

namespace {

std::mutex gHookLock;
std::function<bool(const std::string&, const std::string&)> gRenameHook;
#if VARNEL_TEST_HOOKS
std::string gDiskRoot;
uint64_t gDiskBytes = 0;
#endif

// Takes the error number as an argument because cleanup before the call may change errno. It
// always throws, so functions can end on it without returning a value.
[[noreturn]] void fail(const std::string& what, const std::string& path, int err) {
  throw FileError(what + " " + path + ": " + strerror(err), strerror(err));
}

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives ".", so the result can always
// be opened as a folder.
std::string folderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

void closeQuietly(int fd) {
  while (close(fd) != 0 && errno == EINTR) {
  }
}

bool doRename(const std::string& from, const std::string& to) {
  std::function<bool(const std::string&, const std::string&)> hook;
  {
    // The hook is copied under the lock and called outside it, so a hook may itself set another
    // without deadlock.
    std::lock_guard<std::mutex> g(gHookLock);
    hook = gRenameHook;
  }
  if (hook) {
    if (hook(from, to)) return true;
    // The caller reads errno after a failed rename, so a refusing hook has to leave one.
    errno = EIO;
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

#if VARNEL_TEST_HOOKS
// Whether writing `bytes` more under the limited folder would go past its size.
bool diskWouldOverflow(const std::string& path, size_t bytes) {
  std::string root;
  uint64_t limit = 0;
  {
    std::lock_guard<std::mutex> g(gHookLock);
    root = gDiskRoot;
    limit = gDiskBytes;
  }
  // The added slash keeps a root of "/tmp/a" from matching "/tmp/ab/file".
  if (limit == 0 || path.compare(0, root.size() + 1, root + "/") != 0) return false;
  uint64_t used = 0;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec)) {
    std::error_code sizeError;
    if (it->is_regular_file(sizeError)) used += it->file_size(sizeError);
  }
  // The old target still counts, as both files exist until the rename: with a limit of 100,
  // replacing a 60-byte file by 50 bytes needs 110 and fails.
  return used + bytes > limit;
}
#endif

}  // namespace

namespace files_detail {

constexpr std::string_view TEMPORARY_MARK = Files::TEMPORARY_MARK;

bool allDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Whether `rest` (what follows the owner's name) is ".tmp-" + digits + "-" + digits.
bool temporaryForm(std::string_view rest) {
  if (rest.substr(0, TEMPORARY_MARK.size()) != TEMPORARY_MARK) return false;
  rest.remove_prefix(TEMPORARY_MARK.size());
  // For ".tmp-812-4" the parts are "812" and "4"; ".tmp-812-4-1" is refused because "4-1" is not
  // all digits.
  size_t dash = rest.find('-');
  return dash != std::string_view::npos && allDigits(rest.substr(0, dash)) && allDigits(rest.substr(dash + 1));
}

// The process id of a temporary of that form, or 0 when it is too long to be one.
long temporaryOwner(std::string_view rest) {
  rest.remove_prefix(TEMPORARY_MARK.size());
  std::string_view digits = rest.substr(0, rest.find('-'));
  // Nine digits fit both long and pid_t, so stol cannot overflow. It would throw on no digits, so
  // temporaryForm must have accepted the name first.
  return digits.size() > 9 ? 0 : std::stol(std::string(digits));
}

// Signal 0 only asks whether the process exists. An id of 0 must not get that far, since kill
// would take it as the caller's own process group.
bool processRuns(long pid) {
  if (pid <= 0) return true;  // not a process of its own: keep the file
  if (pid == static_cast<long>(getpid())) return true;
  // EPERM: it runs under another user.
  return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH;
}

}  // namespace files_detail

bool Files::exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

bool Files::isDirectory(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Files::readFile(const std::string& path, size_t maxBytes) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail("Cannot open", path, errno);
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int err = errno;
    closeQuietly(fd);
    fail("Cannot read", path, err);
  }
  // A directory can be opened read-only, so it is turned away here, even when maxBytes is 0 and no
  // read would reveal it.
  if (S_ISDIR(st.st_mode)) {
    closeQuietly(fd);
    fail("Cannot read", path, EISDIR);
  }
  std::string out;
  // The size is only a hint for the allocation; reading goes on to the end or the limit, as files
  // in /proc report 0 yet have content.
  if (st.st_size > 0) out.reserve(std::min(static_cast<size_t>(st.st_size), maxBytes));
  char buf[65536];
  while (out.size() < maxBytes) {
    // The last read is cut to what is left: with maxBytes 100000, full reads ask for 65536 and
    // then 34464.
    ssize_t n = read(fd, buf, std::min(sizeof buf, maxBytes - out.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      closeQuietly(fd);
      fail("Cannot read", path, err);
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  closeQuietly(fd);
  return out;
}

void Files::writeFileAtomic(const std::string& path, std::string_view data) {
  // A fresh name beside the target; O_EXCL never reuses a file that is already there, and the
  // mode goes through the umask like any new file.
  static std::atomic<uint32_t> serial{0};
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; fd < 0; ++attempt) {
    tmp = path + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(serial.fetch_add(1));
    fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // A name already taken draws the next serial; any other error, or a long run of taken names,
    // ends the attempt.
    if (fd < 0 && (errno != EEXIST || attempt > 100)) fail("Cannot create a temporary file for", path, errno);
  }
  // Every call throws after cleaning up, so the code after one runs only when the step succeeded.
  auto abandon = [&](const char* what, int err) {
    closeQuietly(fd);
    unlink(tmp.c_str());
    fail(what, path, err);
  };
#if VARNEL_TEST_HOOKS
  if (diskWouldOverflow(path, data.size())) abandon("Cannot write", ENOSPC);
#endif
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      abandon("Cannot write", errno);
    }
    done += static_cast<size_t>(n);
  }
  // The data must be on disk before the rename, or a crash could leave the target's name on
  // incomplete content.
  if (fsync(fd) != 0) abandon("Cannot write", errno);
  // A write error may show up only on close. abandon is not used here, as it would close the
  // descriptor a second time.
  if (close(fd) != 0) {
    int err = errno;
    unlink(tmp.c_str());
    fail("Cannot write", path, err);
  }
  if (!doRename(tmp, path)) {
    int err = errno;
    unlink(tmp.c_str());
    fail("Cannot replace", path, err);
  }
  // The rename itself reaches the disk with the folder.
  std::string folder = folderOf(path);
  int dfd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) fail("Cannot sync the folder of", path, errno);
  // EINVAL means the file system cannot sync a folder, which is accepted.
  if (fsync(dfd) != 0 && errno != EINVAL) {
    int err = errno;
    closeQuietly(dfd);
    fail("Cannot sync the folder of", path, err);
  }
  closeQuietly(dfd);
}

bool Files::isTemporaryName(std::string_view fileName) {
  // The digits at the end hold no mark, so only the last one can begin the form.
  size_t at = fileName.rfind(files_detail::TEMPORARY_MARK);
  // Something must precede the mark: "a.tmp-12-3" qualifies, ".tmp-12-3" does not.
  return at != std::string_view::npos && at > 0 && files_detail::temporaryForm(fileName.substr(at));
}

std::vector<std::string> Files::removeStaleTemporaries(const std::string& path) {
  std::vector<std::string> removed;
  std::string folder = folderOf(path);
  std::string base = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return removed;
  while (dirent* e = readdir(dir)) {
    std::string_view name(e->d_name);
    // The length test leaves out the target itself, which has nothing after its base name.
    if (name.size() <= base.size() || name.substr(0, base.size()) != base) continue;
    std::string_view rest = name.substr(base.size());
    if (!files_detail::temporaryForm(rest) || files_detail::processRuns(files_detail::temporaryOwner(rest))) continue;
    if (unlink((folder + "/" + std::string(name)).c_str()) == 0) removed.emplace_back(name);
  }
  closedir(dir);
  return removed;
}

std::vector<Files::FolderEntry> Files::listFiles(const std::string& folder) {
  std::vector<FolderEntry> out;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return out;
  while (dirent* e = readdir(dir)) {
    struct stat st;
    // stat follows links, so a link to a regular file is listed; an entry that vanished since
    // readdir is skipped.
    if (stat((folder + "/" + e->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    out.push_back({e->d_name, static_cast<int64_t>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000});
  }
  closedir(dir);
  return out;
}

void Files::renameNoReplace(const std::string& from, const std::string& to) {
  // The kernel checks and renames in one step, so no other process can create the target in
  // between.
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return;
  int err = errno;
  if (err == EINVAL || err == ENOSYS) {
    // The file system cannot refuse to overwrite by itself: link, then drop the old name.
    if (link(from.c_str(), to.c_str()) == 0) {
      unlink(from.c_str());
      return;
    }
    // The fallback's error replaces the first, so an existing target is reported as such.
    err = errno;
  }
  fail("Cannot rename", from + " to " + to, err);
}

bool Files::removeFile(const std::string& path) {
  if (unlink(path.c_str()) == 0) return true;
  if (errno == ENOENT) return false;
  fail("Cannot delete", path, errno);
}

void Files::makeDirectory(const std::string& path) {
  if (mkdir(path.c_str(), 0777) == 0) return;
  int err = errno;
  // EEXIST also comes back for a plain file of that name, which is still a failure.
  if (err == EEXIST && isDirectory(path)) return;
  fail("Cannot create the folder", path, err);
}

bool Files::removeDirectory(const std::string& path) {
  if (rmdir(path.c_str()) == 0) return true;
  const int err = errno;
  // POSIX allows either ENOTEMPTY or EEXIST for a folder that still holds something.
  if (err == ENOENT || err == ENOTEMPTY || err == EEXIST) return false;
  fail("Cannot delete the folder", path, err);
}

void Files::setRenameHookForTests(std::function<bool(const std::string&, const std::string&)> hook) {
  std::lock_guard<std::mutex> g(gHookLock);
  gRenameHook = std::move(hook);
}
#if VARNEL_TEST_HOOKS
void Files::setDiskLimitForTests(const std::string& root, uint64_t bytes) {
  std::lock_guard<std::mutex> g(gHookLock);
  // Trailing slashes go because diskWouldOverflow appends its own: "/tmp/d//" becomes "/tmp/d".
  gDiskRoot = root;
  while (gDiskRoot.size() > 1 && gDiskRoot.back() == '/') gDiskRoot.pop_back();
  gDiskBytes = bytes;
}
#endif
VARNEL_RESET_STATICS([] {
  Files::setRenameHookForTests(nullptr);
#if VARNEL_TEST_HOOKS
  Files::setDiskLimitForTests("", 0);
#endif
});

}  // namespace platform
