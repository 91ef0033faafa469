/*
 * Runs a child process with an adjusted copy of this program's environment and collects its output
 * through a pipe. The reading and waiting calls append to one buffer, so output drained while
 * waiting can still be read as lines afterwards. A positive process id marks a child not yet
 * reaped, and a new start is refused until a wait has cleared it.
 */
#include "platform/ChildProcess.hpp"

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <map>

#include "platform/Process.hpp"
#include "platform/Time.hpp"

extern char** environ;

namespace platform {

ChildProcess::~ChildProcess() {
  // SIGKILL cannot be caught or ignored, so the blocking wait ends; reaping leaves no zombie
  // behind.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (out_ >= 0) close(out_);
}

bool ChildProcess::start(const std::vector<std::string>& arguments, const Environment& extra, std::string& error) {
  Options options;
  options.extra = extra;
  return start(arguments, options, error);
}

bool ChildProcess::start(const std::vector<std::string>& arguments, const Options& options, std::string& error) {
  if (pid_ > 0) {
    error = "already running";
    return false;
  }
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry(*e);
    size_t eq = entry.find('=');
    if (eq != std::string::npos) env[entry.substr(0, eq)] = entry.substr(eq + 1);
  }
  // Removals come before additions: a key in both `unset` and `extra` ends up with the value from
  // `extra`.
  for (const std::string& key : options.unset) env.erase(key);
  for (const auto& [key, value] : options.extra) env[key] = value;
  std::vector<std::string> entries;
  for (const auto& [key, value] : env) entries.push_back(key + "=" + value);
  std::vector<char*> envp;
  // These pointers reach into the strings of `entries`, which must not change until the spawn has
  // returned.
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);
  // A child that has ended leaves its output pipe behind: close it before taking the next one.
  if (out_ >= 0) {
    close(out_);
    out_ = -1;
  }
  if (!Process::spawn(arguments, envp.data(), pid_, out_, error, options.errorsToOutput)) return false;
  pending_.clear();
  outputEnded_ = false;
  return true;
}

std::optional<std::string> ChildProcess::readLine(int64_t timeoutMillis) {
  int64_t deadline = millisSinceStart() + timeoutMillis;
  for (;;) {
    // Buffered lines go out before the pipe or the deadline is looked at, so a timeout of 0 still
    // returns one. From "a\nb" the call gives "a" and keeps "b" until its newline arrives.
    size_t end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    if (outputEnded_ || out_ < 0) return std::nullopt;
    // Recomputed each round, so output arriving in small pieces cannot stretch the timeout.
    int64_t left = deadline - millisSinceStart();
    if (left <= 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char buf[4096];
    ssize_t n = read(out_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      outputEnded_ = true;
      continue;
    }
    pending_.append(buf, static_cast<size_t>(n));
  }
}

void ChildProcess::terminate() {
  if (pid_ > 0) kill(pid_, SIGTERM);
}

std::optional<int> ChildProcess::wait(int64_t timeoutMillis) {
  if (pid_ <= 0) return std::nullopt;
  int64_t deadline = millisSinceStart() + timeoutMillis;
  for (;;) {
    // Its output is drained meanwhile, so that a child blocked on a full pipe can end.
    char buf[4096];
    if (out_ >= 0 && !outputEnded_) {
      pollfd p{out_, POLLIN, 0};
      if (poll(&p, 1, 0) > 0) {
        ssize_t n = read(out_, buf, sizeof buf);
        if (n > 0) {
          pending_.append(buf, static_cast<size_t>(n));
        } else if (n == 0) {
          outputEnded_ = true;
        }
      }
    }
    int status = 0;
    pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      // Once reaped, the id may be given to another process, so it is forgotten before anything
      // can signal it.
      pid_ = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (r < 0 && errno != EINTR) {
      pid_ = -1;
      return -1;
    }
    if (millisSinceStart() >= deadline) return std::nullopt;
    sleepMicros(5000);
  }
}

int64_t ChildProcess::residentKibibytes() const {
  if (pid_ <= 0) return -1;
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    // For "VmRSS:  1234 kB" the number parser skips the blanks and stops at the unit, giving 1234.
    if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
  }
  return -1;
}

}  // namespace platform
