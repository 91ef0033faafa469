// Open and save dialogs with whole-file reading and writing.
//
// By default a dialog does not hold up the frame loop: it waits on a worker thread, and the
// callbacks run on the main thread once the user has chosen (through `platform::MainThread`,
// polled from the main-thread timer queue). With `useThread` false the dialog blocks the caller
// and everything runs on the calling thread.
//
// Filters are file extensions without dots joined by "," ("png", "vlw,vlwb"); empty means every
// file. A dialog that cannot be shown writes an error line and counts as cancelled.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DialogProvider.hpp"

namespace quorant {

class File {
 public:
  using OpenBytesCallback = std::function<void(const std::vector<uint8_t>& bytes, const std::string& path)>;
  using OpenCallback = std::function<void(const std::string& text, const std::string& path)>;
  using SaveCallback = std::function<void()>;
  using CancelCallback = std::function<void()>;

  // Shows the open dialog and hands over the chosen file's bytes and path. Threaded, a file that
  // cannot be read (or a callback that fails) becomes a cancel, with a line saying why; not
  // threaded, the read error (platform::FileError) reaches the caller.
  static void openBytes(const std::vector<std::string>& extensions, OpenBytesCallback callback,
                        CancelCallback onCancel = nullptr, bool useThread = true);
  // The same, with the contents as text.
  static void open(const std::vector<std::string>& extensions, OpenCallback callback, CancelCallback onCancel = nullptr,
                   bool useThread = true);
  // Shows the save dialog proposing `defaultName` (its extension is the filter) and replaces the
  // chosen file's whole content. A write error writes an error line and calls nothing, threaded
  // or not; the file as it was stays. A cancelled dialog writes nothing.
  static void saveString(const std::string& text, const std::string& defaultName = "", SaveCallback callback = nullptr,
                         CancelCallback onCancel = nullptr, bool useThread = true);
  static void saveBytes(const std::vector<uint8_t>& bytes, const std::string& defaultName = "",
                        SaveCallback callback = nullptr, CancelCallback onCancel = nullptr, bool useThread = true);
  // The common part of the open functions; `filter` as the dialog takes it.
  static void _openBytes(const std::string& filter, OpenBytesCallback callback, CancelCallback onCancel,
                         bool useThread);

  // Where the dialogs come from (null: zenity). Main thread.
  static void set_provider(std::shared_ptr<platform::DialogProvider> provider);
  static void reset();

 private:
  static void save(std::shared_ptr<const std::string> data, const std::string& defaultName, SaveCallback callback,
                   CancelCallback onCancel, bool useThread);
};

}  // namespace quorant
