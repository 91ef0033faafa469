// The system's open-file and save-file dialogs, behind an interface so that tests can record
// and script them.
#pragma once

#include <string>

namespace platform {

struct DialogResult {
  enum class Outcome { CHOSEN, CANCELLED, FAILED };
  Outcome outcome = Outcome::CANCELLED;
  std::string path;   // when CHOSEN
  std::string error;  // when FAILED: why no dialog could be shown
};

class DialogProvider {
 public:
  virtual ~DialogProvider() = default;
  // Both block the calling thread until the dialog is closed; any thread may call them.
  // `title` empty: the dialog's own title. `filter`: extensions without dots joined by ",",
  // empty for every file. `defaultPath`: the proposed file, may be empty.
  virtual DialogResult openFile(const std::string& title, const std::string& filter,
                                const std::string& defaultPath) = 0;
  virtual DialogResult saveFile(const std::string& title, const std::string& filter,
                                const std::string& defaultPath) = 0;
};

}  // namespace platform
