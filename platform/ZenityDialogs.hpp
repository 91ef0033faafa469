// File dialogs shown by the `zenity` program, which prints the chosen path and exits 0, or
// exits 1 when the user cancels.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/DialogProvider.hpp"

namespace platform {

class ZenityDialogs : public DialogProvider {
 public:
  explicit ZenityDialogs(std::string program = "zenity") : program_(std::move(program)) {}

  DialogResult openFile(const std::string& title, const std::string& filter, const std::string& defaultPath) override;
  DialogResult saveFile(const std::string& title, const std::string& filter, const std::string& defaultPath) override;

  // The argument vector of one dialog, the program first.
  std::vector<std::string> arguments(bool save, const std::string& title, const std::string& filter,
                                     const std::string& defaultPath) const;

 private:
  DialogResult show(const std::vector<std::string>& arguments) const;
  std::string program_;
};

}  // namespace platform
