#include "quorant/File.hpp"

#include <exception>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/Files.hpp"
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

std::shared_ptr<platform::DialogProvider>& provider() {
  static std::shared_ptr<platform::DialogProvider> p;
  if (!p) p = std::make_shared<platform::ZenityDialogs>();
  return p;
}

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
  size_t dot = defaultName.rfind('.');
  return dot == std::string::npos ? defaultName : defaultName.substr(dot + 1);
}

std::vector<uint8_t> readBytes(const std::string& path) {
  std::string data = platform::Files::readFile(path);
  return std::vector<uint8_t>(data.begin(), data.end());
}

void cancel(const DialogResult& result, const File::CancelCallback& onCancel) {
  if (result.outcome == Outcome::FAILED) trace("Error: " + result.error);
  if (onCancel) onCancel();
}

// Writes the data where the dialog chose, then calls back. A failed write must not end the frame
// loop (and the game with it): it says so and goes on, the file as it was untouched.
void written(const DialogResult& result, const std::string& data, const File::SaveCallback& callback,
             const File::CancelCallback& onCancel) {
  if (result.outcome != Outcome::CHOSEN) return cancel(result, onCancel);
  try {
    platform::Files::writeFileAtomic(result.path, data);
  } catch (const platform::FileError& e) {
    trace(std::string("Error: saving a file failed: ") + e.what());
    return;
  }
  if (callback) callback();
}

// Waits for a dialog on a worker thread and runs `finish` with its result on the main thread.
template <class Show, class Finish>
void inBackground(Show show, Finish finish) {
  std::thread([show = std::move(show), finish = std::move(finish)]() mutable {
    DialogResult result;
    try {
      result = show();
    } catch (const std::exception& e) {
      result.outcome = Outcome::FAILED;
      result.error = std::string("no file dialog: ") + e.what();
    }
    platform::MainThread::post([result = std::move(result), finish = std::move(finish)] { finish(result); });
  }).detach();
  platform::MainThread::expect();
}

}  // namespace

void File::open(const std::vector<std::string>& extensions, OpenCallback callback, CancelCallback onCancel,
                bool useThread) {
  openBytes(
      extensions,
      [callback = std::move(callback)](const std::vector<uint8_t>& bytes, const std::string& path) {
        if (callback) callback(std::string(bytes.begin(), bytes.end()), path);
      },
      std::move(onCancel), useThread);
}

void File::openBytes(const std::vector<std::string>& extensions, OpenBytesCallback callback, CancelCallback onCancel,
                     bool useThread) {
  _openBytes(joined(extensions), std::move(callback), std::move(onCancel), useThread);
}

void File::_openBytes(const std::string& filter, OpenBytesCallback callback, CancelCallback onCancel, bool useThread) {
  std::shared_ptr<platform::DialogProvider> dialogs = provider();
  if (!useThread) {
    DialogResult result = dialogs->openFile(OPEN_TITLE, filter, "");
    if (result.outcome != Outcome::CHOSEN) return cancel(result, onCancel);
    std::vector<uint8_t> bytes = readBytes(result.path);
    if (callback) callback(bytes, result.path);
    return;
  }
  inBackground([dialogs, filter] { return dialogs->openFile(OPEN_TITLE, filter, ""); },
               [callback = std::move(callback), onCancel = std::move(onCancel)](const DialogResult& result) {
                 if (result.outcome != Outcome::CHOSEN) return cancel(result, onCancel);
                 // There is no error callback: a file that cannot be read, or a callback that
                 // fails, ends as a cancel, after a line that says why.
                 try {
                   std::vector<uint8_t> bytes = readBytes(result.path);
                   if (callback) callback(bytes, result.path);
                   return;
                 } catch (const std::exception& e) {
                   trace(std::string("Error: opening a file failed: ") + e.what());
                 } catch (...) {
                   trace("Error: opening a file failed");
                 }
                 if (onCancel) onCancel();
               });
}

void File::saveString(const std::string& text, const std::string& defaultName, SaveCallback callback,
                      CancelCallback onCancel, bool useThread) {
  save(std::make_shared<const std::string>(text), defaultName, std::move(callback), std::move(onCancel), useThread);
}

void File::saveBytes(const std::vector<uint8_t>& bytes, const std::string& defaultName, SaveCallback callback,
                     CancelCallback onCancel, bool useThread) {
  save(std::make_shared<const std::string>(bytes.begin(), bytes.end()), defaultName, std::move(callback),
       std::move(onCancel), useThread);
}

void File::save(std::shared_ptr<const std::string> data, const std::string& defaultName, SaveCallback callback,
                CancelCallback onCancel, bool useThread) {
  std::shared_ptr<platform::DialogProvider> dialogs = provider();
  std::string filter = saveFilter(defaultName);
  if (!useThread) return written(dialogs->saveFile(SAVE_TITLE, filter, defaultName), *data, callback, onCancel);
  inBackground([dialogs, filter, defaultName] { return dialogs->saveFile("", filter, defaultName); },
               [data, callback = std::move(callback), onCancel = std::move(onCancel)](const DialogResult& result) {
                 written(result, *data, callback, onCancel);
               });
}

void File::set_provider(std::shared_ptr<platform::DialogProvider> dialogs) { provider() = std::move(dialogs); }

void File::reset() { provider() = nullptr; }
VARNEL_RESET_STATICS(File::reset);

}  // namespace quorant
