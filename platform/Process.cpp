/*
 * Starts a child with its standard output tied to a pipe, and either hands the read end to the
 * caller or collects the output and exit status itself. The blocking path is built on the other:
 * spawn, read to the end, close, then wait.
 */
#include "platform/Process.hpp"

#include <errno.h>
#include <fcntl.h>
#include <spawn.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {

bool Process::spawn(const std::vector<std::string>& arguments, char* const* environment, int& pid, int& output,
                    std::string& error, bool errorsToOutput) {
  if (arguments.empty()) {
    error = "no program given";
    return false;
  }
  int pipeFds[2];
  // Close-on-exec keeps both pipe ends out of the started program; the copies dup2 makes on 1 and
  // 2 lack the flag and stay open there.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = std::string("cannot make a pipe: ") + strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  if (errorsToOutput) posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);

  std::vector<char*> argv;
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  pid_t child = 0;
  // The error comes back as the return value, not in errno.
  int err = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environment);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held the write end too, a reader of the pipe would never see its end.
  close(pipeFds[1]);
  if (err != 0) {
    close(pipeFds[0]);
    error = arguments[0] + " could not be started (" + strerror(err) + ")";
    return false;
  }
  pid = child;
  output = pipeFds[0];
  return true;
}

ProcessResult Process::run(const std::vector<std::string>& arguments) {
  ProcessResult result;
  int pid = -1;
  int out = -1;
  if (!spawn(arguments, environ, pid, out, result.error)) return result;
  result.started = true;

  char buf[4096];
  // Drained before waiting: a child that filled the pipe would block on its write and never exit.
  for (;;) {
    ssize_t n = read(out, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.output.append(buf, static_cast<size_t>(n));
  }
  close(out);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      result.error = std::string("lost the program: ") + strerror(errno);
      return result;
    }
  }
  // After a signal this is skipped and exitCode keeps its -1.
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

}  // namespace platform
