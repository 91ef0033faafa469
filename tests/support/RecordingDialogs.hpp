// A dialog provider for tests: answers every file dialog with the scripted result (the last one
// given, or the next of a queue) and writes down what it was asked, from whichever thread.
#pragma once

#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/DialogProvider.hpp"

namespace varnel_test {

class RecordingDialogs : public platform::DialogProvider {
 public:
  struct Shown {
    bool save;
    std::string title, filter, defaultPath;
    std::thread::id thread;
  };
  explicit RecordingDialogs(platform::DialogResult answer = {}) : answer_(std::move(answer)) {}

  platform::DialogResult openFile(const std::string& title, const std::string& filter,
                                  const std::string& path) override {
    return record(false, title, filter, path);
  }
  platform::DialogResult saveFile(const std::string& title, const std::string& filter,
                                  const std::string& path) override {
    return record(true, title, filter, path);
  }
  // From now on every dialog gets this answer.
  void answer(platform::DialogResult answer) {
    std::lock_guard<std::mutex> g(lock_);
    answer_ = std::move(answer);
  }
  // The next dialogs get these, one each, before the standing answer again.
  void queue(platform::DialogResult answer) {
    std::lock_guard<std::mutex> g(lock_);
    queued_.push_back(std::move(answer));
  }
  std::vector<Shown> shown() {
    std::lock_guard<std::mutex> g(lock_);
    return shown_;
  }

  static platform::DialogResult chosen(const std::string& path) {
    return platform::DialogResult{platform::DialogResult::Outcome::CHOSEN, path, ""};
  }
  static platform::DialogResult cancelled() {
    return platform::DialogResult{platform::DialogResult::Outcome::CANCELLED, "", ""};
  }

 private:
  platform::DialogResult record(bool save, const std::string& title, const std::string& filter,
                                const std::string& path) {
    std::lock_guard<std::mutex> g(lock_);
    shown_.push_back(Shown{save, title, filter, path, std::this_thread::get_id()});
    if (queued_.empty()) return answer_;
    platform::DialogResult next = std::move(queued_.front());
    queued_.pop_front();
    return next;
  }
  platform::DialogResult answer_;
  std::deque<platform::DialogResult> queued_;
  std::mutex lock_;
  std::vector<Shown> shown_;
};

}  // namespace varnel_test
