/*
 * Runs file dialogs together with the read or write that follows. The open functions meet in
 * openWith and the save functions in save, and each has a blocking path and a threaded one. On the
 * threaded path a worker shows the dialog and does the file work, packs everything that happened
 * into a result struct, and posts it to the main thread, where the callbacks are chosen from that
 * struct. Contents travel through openWith as an untyped shared pointer, so a read function and
 * its deliver function must agree on the type.
 */
#include "quorant/File.hpp"

#include <algorithm>
#include <exception>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/Files.hpp"
#include "platform/InputScript.hpp"
#include "platform/ScriptedDialogs.hpp"
#include "platform/MainThread.hpp"
#include "platform/ZenityDialogs.hpp"
#include "quorant/StaticReset.hpp"
#include "quorant/Trace.hpp"

namespace quorant {

namespace {

using platform::DialogResult;
using Outcome = platform::DialogResult::Outcome;

constexpr const char* OPEN_TITLE = "Open File";
constexpr const char* SAVE_TITLE = "Save File";

// Returns a reference to the stored pointer so that set_provider and reset can replace it. A null
// pointer means not chosen yet, and the next call fills it in.
std::shared_ptr<platform::DialogProvider>& provider() {
  static std::shared_ptr<platform::DialogProvider> p;
#if VARNEL_TEST_HOOKS
  // A run driven by an input script answers its dialogs from the script.
  if (!p && platform::InputScript::requested()) p = std::make_shared<platform::ScriptedDialogs>();
#endif
  if (!p) p = std::make_shared<platform::ZenityDialogs>();
  return p;
}

// Builds the filter as the dialog takes it: "png" and "jpg" become "png,jpg", and an empty list
// gives an empty filter, meaning every file.
std::string joined(const std::vector<std::string>& extensions) {
  std::string out;
  for (size_t i = 0; i < extensions.size(); ++i) {
    if (i > 0) out.push_back(',');
    out += extensions[i];
  }
  return out;
}

// The extension of the proposed name (the whole name when it has no "."), or none.
std::string saveFilter(const std::string& defaultName) {
  if (defaultName.empty()) return "";
  // The last dot counts: "level.tar.gz" gives "gz". A bare "png" has no dot and is itself the
  // filter.
  size_t dot = defaultName.rfind('.');
  return dot == std::string::npos ? defaultName : defaultName.substr(dot + 1);
}

// Ends a dialog that chose nothing. A dialog that failed gets an error line first; one the user
// closed is silent. The caller's callback can't tell the two apart.
void cancel(const DialogResult& result, const File::CancelCallback& onCancel) {
  if (result.outcome == Outcome::FAILED) trace("Error: " + result.error);
  if (onCancel) onCancel();
}

// What became of a chosen file's write: empty when it landed, else why not.
struct Written {
  DialogResult result;
  std::string error;  // the whole line's reason
  std::string why;    // the system's words
  std::exception_ptr notMade;  // the text could not be made: no dialog was shown
};

// Writes the data where the dialog chose. A failed write must not end the frame loop (and the
// game with it): it is reported, the file as it was untouched.
Written write(DialogResult result, const std::string& data) {
  // The argument is moved from here, so everything below must read w.result.
  Written w{std::move(result), "", "", nullptr};
  if (w.result.outcome != Outcome::CHOSEN) return w;
  try {
    platform::Files::writeFileAtomic(w.result.path, data);
  } catch (const platform::FileError& e) {
    w.error = e.what();
    w.why = e.reason();
  }
  return w;
}

// Makes the text, then shows the dialog and writes it; a text that cannot be made shows none.
template <class Show>
Written makeAndWrite(const File::MakeText& make, Show show) {
  std::string data;
  try {
    data = make();
  } catch (...) {
    Written w;
    // Holding the exception as a pointer lets it cross from the worker to the main thread with its
    // type intact.
    w.notMade = std::current_exception();
    return w;
  }
  return write(show(), data);
}

// Calls at most one of the four callbacks, on the thread that delivers the result. Any of them may
// be empty.
void finishWrite(const Written& w, const File::SaveCallback& callback, const File::CancelCallback& onCancel,
                 const File::ErrorCallback& onError, const File::NotMadeCallback& onNotMade) {
  // Must be tested first: when the text was not made, no dialog ran and w.result holds only its
  // default values.
  if (w.notMade) {
    if (onNotMade) onNotMade(w.notMade);
    return;
  }
  if (w.result.outcome != Outcome::CHOSEN) return cancel(w.result, onCancel);
  if (!w.error.empty()) {
    trace(std::string("Error: saving a file failed: ") + w.error);
    if (onError) onError(w.why);
    return;
  }
  if (callback) callback();
}

// What the worker of an open found: the dialog's answer, and what was read or why nothing was.
struct Opened {
  DialogResult result;
  std::shared_ptr<void> value;
  std::string error;
};

// Runs `work` (the dialog, and the file's read or write) on a worker thread and `finish` with its
// result on the main thread.
template <class Result, class Work, class Finish>
void inBackground(Work work, Finish finish) {
  // Without mutable the captures would be const, and the move of finish into the posted task would
  // turn into a copy.
  std::thread([work = std::move(work), finish = std::move(finish)]() mutable {
    Result result;
    try {
      result = work();
    } catch (const std::exception& e) {
      // Reached when work itself threw, for example from the dialog. The failure is posted like
      // any other result, so finish still runs and the caller hears of it as a cancel.
      result.result.outcome = Outcome::FAILED;
      result.result.error = std::string("no file dialog: ") + e.what();
    }
    platform::MainThread::post([result = std::move(result), finish = std::move(finish)] { finish(result); });
  }).detach();
  platform::MainThread::expect();
}

}  // namespace

void File::open(const std::vector<std::string>& extensions, OpenCallback callback, CancelCallback onCancel,
                bool useThread, size_t sizeLimit) {
  openWith(
      joined(extensions),
      [](std::string&& contents, const std::string&) -> std::shared_ptr<void> {
        // The file's contents are moved, not copied, into the shared value. The cast in the
        // deliver function below must name this same type.
        return std::make_shared<std::string>(std::move(contents));
      },
      [callback = std::move(callback)](const std::shared_ptr<void>& text, const std::string& path) {
        if (callback) callback(*static_cast<const std::string*>(text.get()), path);
      },
      std::move(onCancel), useThread, sizeLimit);
}

void File::_openReading(const std::vector<std::string>& extensions, ReadText read, DeliverRead deliver,
                        CancelCallback onCancel, bool useThread, size_t sizeLimit) {
  openWith(
      joined(extensions),
      [read = std::move(read)](std::string&& contents, const std::string& path) { return read(contents, path); },
      std::move(deliver), std::move(onCancel), useThread, sizeLimit);
}

void File::openBytes(const std::vector<std::string>& extensions, OpenBytesCallback callback, CancelCallback onCancel,
                     bool useThread, size_t sizeLimit) {
  _openBytes(joined(extensions), std::move(callback), std::move(onCancel), useThread, sizeLimit);
}

void File::_openBytes(const std::string& filter, OpenBytesCallback callback, CancelCallback onCancel, bool useThread,
                      size_t sizeLimit) {
  openWith(
      filter,
      [](std::string&& contents, const std::string&) -> std::shared_ptr<void> {
        // Converts char by char to uint8_t, so a byte held as a negative char comes out in the
        // range 128 to 255.
        return std::make_shared<std::vector<uint8_t>>(contents.begin(), contents.end());
      },
      [callback = std::move(callback)](const std::shared_ptr<void>& bytes, const std::string& path) {
        if (callback) callback(*static_cast<const std::vector<uint8_t>*>(bytes.get()), path);
      },
      std::move(onCancel), useThread, sizeLimit);
}

void File::openWith(const std::string& filter, ReadFile read, DeliverRead deliver, CancelCallback onCancel,
                    bool useThread, size_t sizeLimit) {
  // This copy keeps the provider alive while the worker uses it, even if set_provider or reset
  // replaces the stored one meanwhile.
  std::shared_ptr<platform::DialogProvider> dialogs = provider();
  // Leaves room for the + 1 below: SIZE_MAX would wrap to a limit of 0, while NO_LIMIT + 1 is
  // exactly SIZE_MAX. For a limit of 100, up to 101 bytes are read, and the extra byte tells the
  // receiver that the file is larger.
  sizeLimit = std::min(sizeLimit, NO_LIMIT);
  if (!useThread) {
    DialogResult result = dialogs->openFile(OPEN_TITLE, filter, "");
    if (result.outcome != Outcome::CHOSEN) return cancel(result, onCancel);
    // Nothing is caught on this path: an error from the read, from decoding or from deliver goes
    // to the caller, and onCancel is not called.
    std::shared_ptr<void> value = read(platform::Files::readFile(result.path, sizeLimit + 1), result.path);
    deliver(value, result.path);
    return;
  }
  inBackground<Opened>(
      [dialogs, filter, sizeLimit, read = std::move(read)] {
        // Stands outside the try on purpose of the split: an error from the dialog goes to
        // inBackground and counts as a failed dialog, while one from reading or decoding is kept
        // in opened.error.
        Opened opened{dialogs->openFile(OPEN_TITLE, filter, ""), nullptr, ""};
        if (opened.result.outcome != Outcome::CHOSEN) return opened;
        try {
          opened.value = read(platform::Files::readFile(opened.result.path, sizeLimit + 1), opened.result.path);
        } catch (const std::exception& e) {
          opened.error = e.what();
        }
        return opened;
      },
      [deliver = std::move(deliver), onCancel = std::move(onCancel)](const Opened& opened) {
        if (opened.result.outcome != Outcome::CHOSEN) return cancel(opened.result, onCancel);
        // There is no error callback: a file that cannot be read, or a callback that fails,
        // ends as a cancel, after a line that says why.
        if (opened.error.empty()) {
          try {
            deliver(opened.value, opened.result.path);
            // Leaves before the onCancel at the end, so a successful delivery is not followed by a
            // cancel. Each failing branch falls through to it.
            return;
          } catch (const std::exception& e) {
            trace(std::string("Error: opening a file failed: ") + e.what());
          } catch (...) {
            trace("Error: opening a file failed");
          }
        } else {
          trace("Error: opening a file failed: " + opened.error);
        }
        if (onCancel) onCancel();
      });
}

void File::saveString(const std::string& text, const std::string& defaultName, SaveCallback callback,
                      CancelCallback onCancel, bool useThread, ErrorCallback onError) {
  // The worker may run after the caller's string is gone, so the text is copied once. Holding it
  // by shared pointer means that copying the callable does not copy the text again.
  auto data = std::make_shared<const std::string>(text);
  // No callback for a text that was not made is passed, since this one already exists.
  save([data] { return *data; }, nullptr, defaultName, std::move(callback), std::move(onCancel), useThread,
       std::move(onError));
}

void File::saveBytes(const std::vector<uint8_t>& bytes, const std::string& defaultName, SaveCallback callback,
                     CancelCallback onCancel, bool useThread, ErrorCallback onError) {
  auto data = std::make_shared<const std::string>(bytes.begin(), bytes.end());
  save([data] { return *data; }, nullptr, defaultName, std::move(callback), std::move(onCancel), useThread,
       std::move(onError));
}

void File::saveMade(MakeText make, NotMadeCallback onNotMade, const std::string& defaultName, SaveCallback callback,
                    CancelCallback onCancel, bool useThread, ErrorCallback onError) {
  save(std::move(make), std::move(onNotMade), defaultName, std::move(callback), std::move(onCancel), useThread,
       std::move(onError));
}

void File::save(MakeText make, NotMadeCallback onNotMade, const std::string& defaultName, SaveCallback callback,
                CancelCallback onCancel, bool useThread, ErrorCallback onError) {
  std::shared_ptr<platform::DialogProvider> dialogs = provider();
  std::string filter = saveFilter(defaultName);
  if (!useThread)
    return finishWrite(makeAndWrite(make, [&] { return dialogs->saveFile(SAVE_TITLE, filter, defaultName); }),
                       callback, onCancel, onError, onNotMade);
  inBackground<Written>(
      [dialogs, filter, defaultName, make = std::move(make)] {
        // The inner references point at the worker callable's own copies, which live until the
        // work is done.
        return makeAndWrite(make, [&] { return dialogs->saveFile("", filter, defaultName); });
      },
      [callback = std::move(callback), onCancel = std::move(onCancel), onError = std::move(onError),
       onNotMade = std::move(onNotMade)](const Written& written) {
        finishWrite(written, callback, onCancel, onError, onNotMade);
      });
}

void File::set_provider(std::shared_ptr<platform::DialogProvider> dialogs) { provider() = std::move(dialogs); }

// Dropping the provider makes the next dialog choose the default again.
void File::reset() { provider() = nullptr; }
VARNEL_RESET_STATICS(File::reset);

}  // namespace quorant
