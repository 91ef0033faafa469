// Test builds: file dialogs answered by the input script (its "dialog" lines) instead of shown.
//
// The script hands each answer over in its frame; a dialog takes the oldest answer not yet taken.
// A dialog that opens before its answer waits for it (dialogs wait on a worker thread, so the
// frames go on meanwhile), at most WAIT_MILLIS, after which it counts as cancelled.
#pragma once

#include <cstdint>
#include <string>

#include "platform/DialogProvider.hpp"

namespace platform {

class ScriptedDialogs : public DialogProvider {
 public:
  static constexpr int64_t WAIT_MILLIS = 120000;

  DialogResult openFile(const std::string& title, const std::string& filter, const std::string& defaultPath) override;
  DialogResult saveFile(const std::string& title, const std::string& filter, const std::string& defaultPath) override;

  // Any thread: the next dialog's answer; an empty path cancels it.
  static void answer(const std::string& path);
  static void resetStatics();

 private:
  static DialogResult next(const char* kind, const std::string& defaultPath);
};

}  // namespace platform
