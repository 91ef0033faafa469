/*
 * Holds a storage's value in memory and moves it to and from one file. A name and folder are
 * checked and joined under the process-wide directory when a storage is opened, so changing that
 * directory later does not move storages already open. load() waits for queued writes, then reads
 * the file into `data`. Saves, moves and removals run as StorageWriter jobs, which the caller
 * either waits for or holds a future of. An atomic flag shared with those jobs remembers that the
 * file on disk could not be used, so that the next save moves it aside instead of overwriting it.
 */
#include "quorant/LocalStorage.hpp"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Files.hpp"
#include "quorant/ClassRegistry.hpp"
#include "quorant/ExitListeners.hpp"
#include "quorant/Serializer.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/StorageWriter.hpp"
#include "quorant/Text.hpp"
#include "quorant/Trace.hpp"
#include "quorant/Unserializer.hpp"

namespace quorant {

using platform::Files;

namespace {

// Guards gDirectory. getDirectory() returns a copy, so no caller keeps a reference past the lock.
std::mutex gDirLock;
std::optional<std::string> gDirectory;

// A deep copy for the save thread. Shared parts stay shared in the copy, so it is never larger
// than the original; strings are immutable and shared as they are.
class Snapshot {
 public:
  // A value enters done_ only once its copy is complete, so a value that contains itself is not
  // found there; ending that recursion is left to checkDepth.
  Dyn copy(const Dyn& v, int depth) {
    Dyn out;
    if (shareable(v, out)) return out;
    HeapObject* h = v.heap();
    if (auto it = done_.find(h); it != done_.end()) return it->second;
    Serializer::checkDepth(v, depth);
    out = copyNew(v, depth);
    // Keyed by the original's address: an array that two fields of a record share is copied once,
    // and both fields of the copy get that one array.
    done_.emplace(h, out);
    return out;
  }

 private:
  // Inline values, immutable strings and class references need no copy.
  static bool shareable(const Dyn& v, Dyn& out) {
    // Functions are refused while the caller is still copying, so saveThreaded() throws at once
    // and queues nothing.
    if (v.isFunction()) throw FormatError("Cannot serialize function");
    if (Unserializer::isContainer(v.kind()) || v.isBytes()) return false;
    out = v;
    return true;
  }

  // Keeps the kind of each container (an array stays an array, a list a list), since the
  // serializer works from the copy. Children go back through copy() one level deeper, which is
  // what preserves sharing between them.
  Dyn copyNew(const Dyn& v, int depth) {
    switch (v.kind()) {
      case DynKind::ARRAY:
      case DynKind::LIST: {
        Dyn out = v.isArray() ? Dyn::array() : Dyn::list();
        out.items().reserve(v.items().size());
        for (const Dyn& e : v.items()) out.items().push_back(copy(e, depth + 1));
        return out;
      }
      case DynKind::RECORD:
      case DynKind::MAP: {
        Dyn out = v.isRecord() ? Dyn::record() : Dyn::map();
        out.fields().reserve(v.fields().size());
        v.fields().forEach([&](const std::string& k, const Dyn& e) { out.fields().set(k, copy(e, depth + 1)); });
        return out;
      }
      case DynKind::INT_MAP: {
        Dyn out = Dyn::intMap();
        v.intMap_().forEach([&](int32_t k, const Dyn& e) { out.intMap_().set(k, copy(e, depth + 1)); });
        return out;
      }
      case DynKind::OBJECT_MAP: {
        Dyn out = Dyn::objectMap();
        // Keys are copied through done_ as well, so an object that is a key here and a value
        // elsewhere is still one object in the copy.
        v.objectMap_().forEach(
            [&](const Dyn& k, const Dyn& e) { out.objectMap_().set(copy(k, depth + 1), copy(e, depth + 1)); });
        return out;
      }
      case DynKind::BYTES:
        return Dyn::bytes(v.bytesData());
      case DynKind::ENUM: {
        const DynEnum& e = v.enumObject();
        std::vector<Dyn> params;
        for (const Dyn& p : e.params) params.push_back(copy(p, depth + 1));
        return Dyn::enumValue(e.type, e.index, std::move(params));
      }
      case DynKind::INSTANCE: {
        const Object& o = v.object();
        const ClassInfo* cls = o.getClass();
        // A class with a factory builds its own object, one without gets a RecordObject. An object
        // without a class, or a factory that returns null, ends in the error below.
        Ref<Object> obj = cls ? (cls->factory ? cls->factory() : makeRef<RecordObject>(cls)) : nullptr;
        if (!obj) throw FormatError("Cannot serialize " + v.toString());
        for (const std::string& f : o.fieldNames()) obj->setField(f, copy(o.getField(f), depth + 1));
        return Dyn::instance(obj);
      }
      default:
        return v;
    }
  }

  std::unordered_map<HeapObject*, Dyn> done_;
};

// "a/b/save" gives "a/b". A bare "save" gives an empty string, for which mkdir() does nothing.
std::string folderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Moves an unreadable file out of the way under the first free name + ".unreadable-N".
void keepAside(const std::string& path) {
  // With no file there is nothing to preserve, and the save goes ahead.
  if (!Files::exists(path)) return;
  for (int n = 1;; ++n) {
    std::string kept = cat(path, LocalStorage::UNREADABLE_MARK, n);
    if (Files::exists(kept)) continue;
    try {
      // The name may be taken between the check above and this call, so the rename must not
      // replace an existing file.
      Files::renameNoReplace(path, kept);
    } catch (const platform::FileError&) {
      // Only a failure that leaves the target existing counts as a lost race and tries the next
      // number. Other errors, and any error from number 1000 on, reach the caller.
      if (Files::exists(kept) && n < 1000) continue;  // taken meanwhile
      throw;
    }
    trace(cat("Kept the unreadable file ", path, " as ", kept));
    return;
  }
}

// The storage's name, checked, and the path of its file.
std::pair<std::string, std::string> nameAndPath(std::optional<std::string> name,
                                                const std::optional<std::string>& folder) {
  std::string n = name ? std::move(*name) : std::string("save");
  LocalStorage::checkName(n);
  // With directory "/data" and no folder this joins to "/data//save", which becomes "/data/save".
  // Without a directory "/save" becomes "save".
  std::string path = LocalStorage::validatePath(folder.value_or("") + "/" + n);
  return {std::move(n), std::move(path)};
}

}  // namespace

// Reads nothing yet. `data` starts as an empty map, which is what a storage without a file keeps
// after load(). The flag is held by shared_ptr because a queued write may outlive the storage.
LocalStorage::LocalStorage(std::string name, std::string fullPath, LoadedCallback callbackWhenLoaded)
    : name(std::move(name)),
      fullPath(std::move(fullPath)),
      data(Dyn::map()),
      callbackWhenLoaded(std::move(callbackWhenLoaded)),
      unreadable_(std::make_shared<std::atomic<bool>>(false)) {}

// The set of forbidden characters is given its length, 3, because it ends in a NUL byte that a
// plain C string would drop.
void LocalStorage::checkName(std::string_view name) {
  // A name of the form of a save's temporary would be taken for one, and removed.
  bool bad = name.empty() || name == "." || name == ".." ||
             name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos || Files::isTemporaryName(name);
  if (bad) throw FormatError("Invalid storage name \"" + Serializer::escape(name) + "\"");
}

Ref<LocalStorage> LocalStorage::open(std::optional<std::string> name, std::optional<std::string> folder,
                                     LoadedCallback callbackWhenLoaded) {
  auto [n, path] = nameAndPath(std::move(name), folder);
  Ref<LocalStorage> s(new LocalStorage(std::move(n), std::move(path), std::move(callbackWhenLoaded)));
  s->load();
  return s;
}

// The name is checked on the calling thread, so a bad one throws here and not through the future.
// A missing file yields null. The promise is shared because it is move-only, and the job stays
// copyable this way.
std::future<Dyn> LocalStorage::readThreaded(std::string_view name, std::optional<std::string> folder) {
  const std::string path = nameAndPath(std::string(name), folder).second;
  auto read = std::make_shared<std::promise<Dyn>>();
  std::future<Dyn> value = read->get_future();
  StorageWriter::submitInBackground([read, path] {
    try {
      read->set_value(Files::exists(path) ? Unserializer::run(Files::readFile(path)) : Dyn());
    } catch (...) {
      // The job's own future is dropped, so the promise is the only way a read error reaches the
      // caller.
      read->set_exception(std::current_exception());
    }
  });
  return value;
}

Ref<LocalStorage> LocalStorage::openOrStartEmpty(std::optional<std::string> name, std::optional<std::string> folder,
                                                 LoadedCallback callbackWhenLoaded, std::string& whyUnreadable) {
  auto [n, path] = nameAndPath(std::move(name), folder);
  bool called = false;
  // Captures locals by reference. That holds because the callback is used up, by load() or by the
  // handler below, before this method returns normally.
  LoadedCallback first = [&called, &whyUnreadable, cb = std::move(callbackWhenLoaded)](LocalStorage& s) {
    called = true;
    // load() leaves `data` null when the file holds something other than a map. It is replaced
    // before the caller's callback sees it, while the unreadable flag stays set, so the next save
    // still keeps the old file.
    if (!s.data.isMap()) {
      s.data = Dyn::map();
      whyUnreadable = "it holds no string-keyed map";
    }
    if (cb) cb(s);
  };
  Ref<LocalStorage> s(new LocalStorage(std::move(n), std::move(path), std::move(first)));
  try {
    s->load();
  } catch (const std::exception& e) {
    // Only a failed read is forgiven; an error of the callback passes on.
    bool readFailed = dynamic_cast<const FormatError*>(&e) || dynamic_cast<const platform::FileError*>(&e);
    // load() runs the callback only after the read, so `called` tells a FormatError thrown by the
    // callback from one thrown by the read.
    if (called || !readFailed) throw;
    whyUnreadable = e.what();
    // The failed load() never got as far as the callback. `data` is still the constructor's empty
    // map, as it is assigned only after a successful parse.
    s->callFirstLoadCallback();
  }
  return s;
}

// Names that checkName() refuses, such as the temporary of a save, could not be opened as storages
// and are left out. Queued saves are not waited for.
std::vector<LocalStorage::StoredFile> LocalStorage::listFolder(std::optional<std::string> folder) {
  std::vector<StoredFile> out;
  for (const Files::FolderEntry& e : Files::listFiles(validatePath(folder.value_or("")))) {
    try {
      checkName(e.name);
    } catch (const FormatError&) {
      continue;
    }
    out.push_back({e.name, static_cast<double>(e.modifiedMillis)});
  }
  std::sort(out.begin(), out.end(), [](const StoredFile& a, const StoredFile& b) { return a.name < b.name; });
  return out;
}

void LocalStorage::setDirectory(std::optional<std::string> directory) {
#if VARNEL_TEST_HOOKS
  // Test builds: the storage directory as a small disk, for the runs that fill it.
  if (const char* bytes = std::getenv(DISK_BYTES_VARIABLE); bytes && directory)
    Files::setDiskLimitForTests(*directory, std::strtoull(bytes, nullptr, 10));
#endif
  std::lock_guard<std::mutex> g(gDirLock);
  gDirectory = std::move(directory);
}
VARNEL_RESET_STATICS([] { LocalStorage::setDirectory(std::nullopt); });

std::optional<std::string> LocalStorage::getDirectory() {
  std::lock_guard<std::mutex> g(gDirLock);
  return gDirectory;
}

// With directory "/data", "a\b//c/" becomes "/data/a/b/c"; without one, "/a/b" becomes "a/b".
std::string LocalStorage::validatePath(std::string_view path) {
  std::optional<std::string> dir = getDirectory();
  std::string p = dir ? *dir + "/" + std::string(path) : std::string(path);
  for (char& c : p)
    if (c == '\\') c = '/';
  std::string out;
  out.reserve(p.size());
  for (char c : p)
    if (!(c == '/' && !out.empty() && out.back() == '/')) out.push_back(c);
  // Runs of slashes are already collapsed, so at most one is left at the end.
  if (!out.empty() && out.back() == '/') out.pop_back();
  // The storage directory is absolute here: its leading "/" stays. Without one, the path is
  // relative to the working directory.
  if (!dir && !out.empty() && out.front() == '/') out.erase(0, 1);
  return out;
}

// Creates each missing level in turn: "/a/b" tries "/a", then "/a/b"; "a/b" tries "a", then "a/b".
void LocalStorage::mkdir(const std::string& path) {
  if (path.empty() || Files::exists(path)) return;
  std::string p = path;
  for (char& c : p)
    if (c == '\\') c = '/';
  // There are no drive names on this platform: the walk starts at the root or here.
  std::string walked = p.front() == '/' ? "/" : "";
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string::npos) end = p.size();
    std::string seg = p.substr(start, end - start);
    start = end + 1;
    // Empty segments come from the leading slash, a doubled one or one at the end.
    if (seg.empty() || seg == ".") continue;
    if (!walked.empty() && walked.back() != '/') walked += '/';
    walked += seg;
    if (!Files::exists(walked)) Files::makeDirectory(walked);
  }
}

void LocalStorage::callFirstLoadCallback() {
  if (!callbackWhenLoaded) return;
  // Moved out and cleared before the call, so it runs at most once, even if it throws or loads
  // this storage again.
  LoadedCallback cb = std::move(callbackWhenLoaded);
  callbackWhenLoaded = nullptr;
  cb(*this);
}

Dyn LocalStorage::load(DataCallback callback) {
  // Registered on the first load only. The listener's reference keeps the storage alive until
  // removeSaveOnExitListener() drops it.
  if (exitListenerId_ == 0) {
    Ref<LocalStorage> self(this);
    exitListenerId_ = ExitListeners::add([self](int code) { self->onExitCallback(code); });
  }
  // Saves still queued for this file land first, so the read sees the latest.
  StorageWriter::flush();
  // A save cut short (its process killed before the rename) leaves its temporary behind.
  for (const std::string& gone : Files::removeStaleTemporaries(fullPath))
    trace(cat("Removed ", gone, ", left behind by a save that did not finish"));
  hadFile_ = Files::exists(fullPath);
  if (hadFile_) {
    Dyn value;
    try {
      std::string text = Files::readFile(fullPath);
      value = Unserializer::run(text);
    } catch (...) {
      // Set before the error leaves, so that a later save moves the file aside. `data` keeps what
      // it held before.
      unreadable_->store(true);
      throw;
    }
    if (value.isMap()) {
      data = value;
      unreadable_->store(false);
    } else {
      // The text parsed but is no string-keyed map: no error is raised, `data` becomes null, and
      // the file is protected like an unreadable one.
      data = Dyn();
      unreadable_->store(true);
    }
  } else {
    // Without a file `data` stays as it was, and there is nothing to protect.
    unreadable_->store(false);
  }
  callFirstLoadCallback();
  if (callback) callback(data);
  return data;
}

// The job holds its own path, value and flag and never touches the storage, which may be gone by
// then. Serializing comes first, so a value that cannot be written leaves the disk unchanged.
std::function<void()> LocalStorage::writeJob(Dyn value) {
  return [path = fullPath, value = std::move(value), unreadable = unreadable_] {
    std::string text = Serializer::run(value);
    mkdir(folderOf(path));
    // exchange() lets one job claim the flag. Of two queued saves the first moves the bad file
    // away, and the second then replaces the first one's good file in the normal way.
    if (unreadable->exchange(false)) {
      try {
        keepAside(path);
      } catch (...) {
        // The bad file is still in place, so the flag goes back for the next save to try again.
        unreadable->store(true);
        throw;
      }
    }
    Files::writeFileAtomic(path, text);
  };
}

// get() rethrows whatever the job threw; trySave() is the variant that traces it and returns
// false.
void LocalStorage::save() {
  // The caller waits, so `data` cannot change under the write and needs no copy.
  StorageWriter::submit(writeJob(data)).get();
}

// With description "progress" and path "/data/save" the line reads "Could not save progress to
// /data/save: " and the reason; without a description only the path is named.
std::string LocalStorage::failureLine(const std::string& description, const std::string& path,
                                      const std::exception& e) {
  const auto* fileError = dynamic_cast<const platform::FileError*>(&e);
  std::string why = fileError ? fileError->reason() : std::string(e.what());
  std::string what = description.empty() ? path : cat(description, " to ", path);
  return cat("Could not save ", what, ": ", why);
}

bool LocalStorage::trySave() {
  try {
    save();
    return true;
  } catch (const std::exception& e) {
    trace(failureLine(description, fullPath, e));
    return false;
  }
}

std::future<void> LocalStorage::saveThreaded() {
  // Copied on the calling thread, so `data` may change as soon as this returns. An error in
  // copying is thrown here, not through the future.
  Dyn copy = Snapshot().copy(data, 0);
  std::function<void()> job = writeJob(std::move(copy));
  return StorageWriter::submitInBackground([job = std::move(job), path = fullPath] {
    try {
      job();
    } catch (const std::exception& e) {
      trace(cat("Error saving ", path, ": ", e.what()));
      // Rethrown so that the future reports the failure too.
      throw;
    }
  });
}

// Takes no snapshot: the job works on the same containers as `data`, so the caller must leave them
// unchanged until the future is ready. Either counter may be null.
std::future<void> LocalStorage::saveThreadedAsIs(std::shared_ptr<std::atomic<int32_t>> failures,
                                                 std::shared_ptr<std::atomic<int32_t>> written) {
  std::function<void()> job = writeJob(data);
  // The job keeps copies of the texts of its line: the storage may be gone when it runs.
  return StorageWriter::submitInBackground(
      [job = std::move(job), what = description, path = fullPath, failures, written] {
        try {
          job();
          if (written) written->fetch_add(1);
        } catch (const std::exception& e) {
          trace(failureLine(what, path, e));
          if (failures) failures->fetch_add(1);
          throw;
        }
      });
}

// Returns true only when this call made the copy. The job may capture locals by reference because
// get() waits for it.
bool LocalStorage::keepCopy(std::string_view suffix) {
  const std::string kept = cat(fullPath, suffix);
  bool made = false;
  StorageWriter::submit([&] {
    // A copy made earlier is never overwritten, so it keeps the oldest state.
    if (!Files::exists(fullPath) || Files::exists(kept)) return;
    Files::writeFileAtomic(kept, Files::readFile(fullPath));
    made = true;
  }).get();
  if (made) trace(cat("Kept ", fullPath, " as it was in ", kept));
  return made;
}

void LocalStorage::removeSaveOnExitListener() {
  if (exitListenerId_ == 0) return;
  Ref<LocalStorage> keep(this);  // the listener may hold the last reference
  ExitListeners::remove(exitListenerId_);
  exitListenerId_ = 0;
}

LocalStorage& LocalStorage::destroy() {
  Ref<LocalStorage> keep(this);
  // Comes before the removal, so that the exit save does not write the file again. `data` stays,
  // and an explicit save() would recreate the file.
  removeSaveOnExitListener();
  StorageWriter::submit([path = fullPath] { Files::removeFile(path); }).get();
  // With the file gone there is nothing left to move aside.
  unreadable_->store(false);
  return *this;
}

void LocalStorage::onExitCallback(int) {
  // At exit an unreadable file is left in place under its own name; only an explicit save moves it
  // aside.
  if (isUnreadable()) {
    trace(cat("Not saving ", fullPath, " at exit: its file could not be read"));
    return;
  }
  if (!trySave()) ExitListeners::markFailed();
}

void LocalStorage::flushSaves() { StorageWriter::flush(); }

bool LocalStorage::fileExists(std::string_view name, std::optional<std::string> folder) {
  auto [n, path] = nameAndPath(std::string(name), folder);
  // Waits for queued jobs, so a save still under way counts as existing.
  StorageWriter::flush();
  return Files::exists(path);
}

void LocalStorage::moveFile(std::string_view name, std::optional<std::string> fromFolder,
                            std::optional<std::string> toFolder) {
  auto [n, from] = nameAndPath(std::string(name), fromFolder);
  std::string to = nameAndPath(std::string(name), toFolder).second;
  StorageWriter::submit([from = from, to = std::move(to)] {
    // The target folder must exist before the rename. A file already there is not replaced.
    mkdir(folderOf(to));
    Files::renameNoReplace(from, to);
  }).get();
}

bool LocalStorage::removeFile(std::string_view name, std::optional<std::string> folder) {
  auto [n, path] = nameAndPath(std::string(name), folder);
  bool removed = false;
  StorageWriter::submit([&removed, path = path] { removed = Files::removeFile(path); }).get();
  return removed;
}

bool LocalStorage::removeFolder(const std::string& folder) {
  const std::string path = validatePath(folder);
  bool removed = false;
  StorageWriter::submit([&removed, path] {
    for (const Files::FolderEntry& e : Files::listFiles(path)) {
      if (!Files::isTemporaryName(e.name)) continue;
      // removeStaleTemporaries() takes the path of the storage, not of the temporary, so the name
      // is cut at its last TEMPORARY_MARK.
      Files::removeStaleTemporaries(cat(path, "/", std::string_view(e.name).substr(0, e.name.rfind(Files::TEMPORARY_MARK))));
    }
    removed = Files::removeDirectory(path);
  }).get();
  return removed;
}

}  // namespace quorant
