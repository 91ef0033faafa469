/*
 * Answers file dialogs from a queue of paths instead of showing them. Each dialog takes the oldest
 * answer, waiting a limited time for one to arrive, and an empty path or a timeout counts as
 * cancelling. One mutex guards the queue, so answers may come from another thread.
 */
#include "platform/ScriptedDialogs.hpp"

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>

#include "platform/StaticReset.hpp"

namespace platform {

namespace scripted_dialogs_detail {

std::mutex gLock;
std::condition_variable gArrived;
std::deque<std::string> gAnswers;

}  // namespace scripted_dialogs_detail

DialogResult ScriptedDialogs::next(const char* kind, const std::string& defaultPath) {
  using namespace scripted_dialogs_detail;
  std::unique_lock<std::mutex> g(gLock);
  // The wait releases the lock, which lets `answer` add a path meanwhile. An answer queued before
  // the dialog opened is taken at once, since the condition is tested first.
  if (!gArrived.wait_for(g, std::chrono::milliseconds(WAIT_MILLIS), [] { return !gAnswers.empty(); })) {
    std::fprintf(stderr, "Input script: no dialog line answered the %s dialog; it is cancelled\n", kind);
    return DialogResult{DialogResult::Outcome::CANCELLED, "", ""};
  }
  std::string path = std::move(gAnswers.front());
  gAnswers.pop_front();
  std::fprintf(stderr, "Input script: the %s dialog (proposing \"%s\") %s%s\n", kind, defaultPath.c_str(),
               path.empty() ? "is cancelled" : "chooses ", path.c_str());
  if (path.empty()) return DialogResult{DialogResult::Outcome::CANCELLED, "", ""};
  return DialogResult{DialogResult::Outcome::CHOSEN, path, ""};
}

DialogResult ScriptedDialogs::openFile(const std::string&, const std::string&, const std::string& defaultPath) {
  return next("open", defaultPath);
}

DialogResult ScriptedDialogs::saveFile(const std::string&, const std::string&, const std::string& defaultPath) {
  return next("save", defaultPath);
}

void ScriptedDialogs::answer(const std::string& path) {
  using namespace scripted_dialogs_detail;
  {
    std::lock_guard<std::mutex> g(gLock);
    gAnswers.push_back(path);
  }
  // With several dialogs waiting, one takes the path; the others find the queue empty and wait on
  // until their own time runs out.
  gArrived.notify_all();
}

void ScriptedDialogs::resetStatics() {
  using namespace scripted_dialogs_detail;
  std::lock_guard<std::mutex> g(gLock);
  gAnswers.clear();
}
VARNEL_RESET_STATICS(ScriptedDialogs::resetStatics);

}  // namespace platform
