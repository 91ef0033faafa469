// Starts a program with an argument vector (no shell ever sees the arguments) and waits for it.
#pragma once

#include <string>
#include <vector>

namespace platform {

struct ProcessResult {
  // False when the program could not be started at all; `error` says why.
  bool started = false;
  // The exit status, or -1 when the program was ended by a signal.
  int exitCode = -1;
  std::string output;  // everything it wrote to standard output
  std::string error;
};

class Process {
 public:
  // Runs arguments[0] (looked up in PATH) with the rest as its arguments, standard input from
  // /dev/null, standard error shared with ours. Blocks the calling thread until it ends.
  static ProcessResult run(const std::vector<std::string>& arguments);

  // Starts arguments[0] (looked up in PATH) with the rest as its arguments, standard input from
  // /dev/null, standard output into a pipe and standard error shared with ours (or into the same
  // pipe, with `errorsToOutput`), and returns at once. `environment` is its null-terminated list
  // of "NAME=value" entries. Gives the child's pid and the read end of the pipe (the caller
  // closes it), or false with the reason in `error`.
  static bool spawn(const std::vector<std::string>& arguments, char* const* environment, int& pid, int& output,
                    std::string& error, bool errorsToOutput = false);
};

}  // namespace platform
