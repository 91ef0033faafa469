// A program started in the background, for the tools that watch the game from outside (the
// end-to-end test, the start-up benchmark): its own environment on top of ours, its standard
// output read line by line, a request to stop, and its end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class ChildProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  ChildProcess() = default;
  // A child still running is killed and waited for.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts arguments[0] (a path, or looked up in PATH) with the rest as its arguments, standard
  // input from /dev/null, standard error shared with ours, and our environment with `extra`
  // added or replaced. False, with the reason in `error`, when it could not be started.
  bool start(const std::vector<std::string>& arguments, const Environment& extra, std::string& error);
  // The same, with variables taken out of the environment and a choice of where its errors go.
  struct Options {
    Environment extra;               // added or replaced
    std::vector<std::string> unset;  // taken out of its environment
    bool errorsToOutput = false;     // its standard error goes where its output goes
  };
  bool start(const std::vector<std::string>& arguments, const Options& options, std::string& error);
  bool running() const { return pid_ > 0; }
  int pid() const { return pid_; }

  // The next line it writes (without the line end), waiting at most `timeoutMillis`; none when
  // the time is up or its output has ended.
  std::optional<std::string> readLine(int64_t timeoutMillis);
  // Asks it to end (SIGTERM).
  void terminate();
  // Waits at most `timeoutMillis` for its end: the exit status, -1 when a signal ended it, none
  // when it is still running.
  std::optional<int> wait(int64_t timeoutMillis);
  // Its resident memory in kibibytes (from /proc), or -1.
  int64_t residentKibibytes() const;

 private:
  int pid_ = -1;
  int out_ = -1;
  std::string pending_;
  bool outputEnded_ = false;
};

}  // namespace platform
