// Open and save dialogs with whole-file reading and writing.
//
// By default a dialog does not hold up the frame loop: it waits on a worker thread, which also
// reads or writes the chosen file, and the callbacks run on the main thread once that is done
// (through `platform::MainThread`, polled from the main-thread timer queue). With `useThread`
// false the dialog blocks the caller and everything runs on the calling thread.
//
// Filters are file extensions without dots joined by "," ("png", "vlw,vlwb"); empty means every
// file. A dialog that cannot be shown writes an error line and counts as cancelled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/DialogProvider.hpp"

namespace quorant {

class File {
 public:
  using OpenBytesCallback = std::function<void(const std::vector<uint8_t>& bytes, const std::string& path)>;
  using OpenCallback = std::function<void(const std::string& text, const std::string& path)>;
  using SaveCallback = std::function<void()>;
  using CancelCallback = std::function<void()>;
  // A chosen file could not be written; `why` in the system's words ("Permission denied").
  using ErrorCallback = std::function<void(const std::string& why)>;
  static constexpr size_t NO_LIMIT = SIZE_MAX - 1;

  // Shows the open dialog and hands over the chosen file's bytes and path. At most
  // `sizeLimit` + 1 bytes are read: more than `sizeLimit` bytes mean a larger file, cut there
  // (an endless pipe never fills the memory). Threaded, a file that cannot be read (or a
  // callback that fails) becomes a cancel, with a line saying why; not threaded, the read error
  // (platform::FileError) reaches the caller.
  static void openBytes(const std::vector<std::string>& extensions, OpenBytesCallback callback,
                        CancelCallback onCancel = nullptr, bool useThread = true, size_t sizeLimit = NO_LIMIT);
  // The same, with the contents as text.
  static void open(const std::vector<std::string>& extensions, OpenCallback callback, CancelCallback onCancel = nullptr,
                   bool useThread = true, size_t sizeLimit = NO_LIMIT);
  // The same, with the work on the contents done where the read is: `read(text, path)` (threaded,
  // on the worker: it must touch nothing the main thread uses) makes a value, which `callback`
  // receives on the main thread. A large file is decoded and checked without holding up a frame.
  // A read that throws ends as a failing callback does.
  template <class Read, class Callback>
  static void openReading(const std::vector<std::string>& extensions, Read read, Callback callback,
                          CancelCallback onCancel = nullptr, bool useThread = true, size_t sizeLimit = NO_LIMIT) {
    using Value = std::invoke_result_t<Read&, const std::string&, const std::string&>;
    _openReading(
        extensions,
        [read = std::move(read)](const std::string& text, const std::string& path) -> std::shared_ptr<void> {
          return std::make_shared<Value>(read(text, path));
        },
        [callback = std::move(callback)](const std::shared_ptr<void>& value, const std::string& path) {
          callback(*static_cast<Value*>(value.get()), path);
        },
        std::move(onCancel), useThread, sizeLimit);
  }
  // Shows the save dialog proposing `defaultName` (its extension is the filter) and replaces the
  // chosen file's whole content. A write error writes an error line and calls `onError` (when
  // given) with the reason, threaded or not; the file as it was stays. A cancelled dialog writes
  // nothing.
  static void saveString(const std::string& text, const std::string& defaultName = "", SaveCallback callback = nullptr,
                         CancelCallback onCancel = nullptr, bool useThread = true, ErrorCallback onError = nullptr);
  static void saveBytes(const std::vector<uint8_t>& bytes, const std::string& defaultName = "",
                        SaveCallback callback = nullptr, CancelCallback onCancel = nullptr, bool useThread = true,
                        ErrorCallback onError = nullptr);
  // The same, with the text made where it is written: `make` runs first (threaded, on the worker:
  // it must touch nothing the main thread uses), so a large text is made without holding up a
  // frame. When it throws, no dialog opens and `onNotMade` gets its error on the main thread.
  using MakeText = std::function<std::string()>;
  using NotMadeCallback = std::function<void(std::exception_ptr error)>;
  static void saveMade(MakeText make, NotMadeCallback onNotMade, const std::string& defaultName = "",
                       SaveCallback callback = nullptr, CancelCallback onCancel = nullptr, bool useThread = true,
                       ErrorCallback onError = nullptr);
  // The common part of the open functions; `filter` as the dialog takes it.
  static void _openBytes(const std::string& filter, OpenBytesCallback callback, CancelCallback onCancel,
                         bool useThread, size_t sizeLimit = NO_LIMIT);
  // openReading's untyped core: `read` runs where the file is read, `deliver` on the main thread.
  using ReadText = std::function<std::shared_ptr<void>(const std::string& text, const std::string& path)>;
  using DeliverRead = std::function<void(const std::shared_ptr<void>& value, const std::string& path)>;
  static void _openReading(const std::vector<std::string>& extensions, ReadText read, DeliverRead deliver,
                           CancelCallback onCancel, bool useThread, size_t sizeLimit);

  // Where the dialogs come from (null: zenity). Main thread.
  static void set_provider(std::shared_ptr<platform::DialogProvider> provider);
  static void reset();

 private:
  // Every open: the chosen file read (at most sizeLimit + 1 bytes) and handed to `read`, where
  // the read runs; its value to `deliver` on the main thread.
  using ReadFile = std::function<std::shared_ptr<void>(std::string&& contents, const std::string& path)>;
  static void openWith(const std::string& filter, ReadFile read, DeliverRead deliver, CancelCallback onCancel,
                       bool useThread, size_t sizeLimit);
  static void save(MakeText make, NotMadeCallback onNotMade, const std::string& defaultName, SaveCallback callback,
                   CancelCallback onCancel, bool useThread, ErrorCallback onError);
};

}  // namespace quorant
