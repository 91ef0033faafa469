#include "platform/System.hpp"

#include <SDL2/SDL.h>
#include <errno.h>
#include <malloc.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>

#include "platform/Signals.hpp"
#include "platform/StaticReset.hpp"
#include "platform/Time.hpp"

namespace platform {

namespace system_detail {

std::mutex gBoxLock;
std::function<void(const std::string&, const std::string&)> gShowBoxForTests;

// An environment variable that is set and not empty.
std::optional<std::string> variable(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

// The Wayland socket a client connects to when WAYLAND_DISPLAY is not set, when it is there.
std::optional<std::string> defaultWaylandSocket() {
  std::optional<std::string> runtime = variable("XDG_RUNTIME_DIR");
  if (!runtime) return std::nullopt;
  std::string socket = *runtime + "/wayland-0";
  if (access(socket.c_str(), F_OK) != 0) return std::nullopt;
  return socket;
}

// The base of the per-user data folders: an absolute $XDG_DATA_HOME, or the home folder's
// .local/share.
std::string dataHome() {
  std::optional<std::string> xdg = variable("XDG_DATA_HOME");
  if (xdg && xdg->front() == '/') return *xdg;
  std::optional<std::string> home = variable("HOME");
  if (!home) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) home = std::string(pw->pw_dir);
  }
  return home ? *home + "/.local/share" : std::string();
}

// The child process that shows the box. It leads a process group of its own, so that the box
// and the helper process SDL starts to draw it end together: when this program ends (its death
// signal) or asks it to (SIGKILL to the group).
[[noreturn]] void runBoxProcess(pid_t parent, const std::string& title, const std::string& message,
                                const std::function<void(const std::string&, const std::string&)>& show) {
  setpgid(0, 0);
  struct sigaction sa {};
  sa.sa_handler = [](int) { kill(0, SIGKILL); };
  sigemptyset(&sa.sa_mask);
  sigaction(SIGTERM, &sa, nullptr);
  sigset_t terms;
  sigemptyset(&terms);
  sigaddset(&terms, SIGTERM);
  sigprocmask(SIG_UNBLOCK, &terms, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (getppid() != parent) kill(0, SIGKILL);  // it ended before the death signal was set
  if (show) {
    show(title, message);
  } else {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
  }
  _exit(0);
}

// Shows the box in its own process and waits until it is closed, or until this program is
// asked to quit: the box then goes at once.
void showBox(const std::string& title, const std::string& message) {
  std::function<void(const std::string&, const std::string&)> show;
  {
    std::lock_guard<std::mutex> g(gBoxLock);
    show = gShowBoxForTests;
  }
  if (!show && System::noDisplayReason()) return;  // nowhere to show it
  if (Signals::quitRequested()) return;            // no box on the way out

  pid_t parent = getpid();
  pid_t box = fork();
  if (box < 0) return;
  if (box == 0) runBoxProcess(parent, title, message, show);
  setpgid(box, box);  // the child does so too; whichever comes first

  for (;;) {
    int status = 0;
    pid_t r = waitpid(box, &status, WNOHANG);
    if (r == box || (r < 0 && errno != EINTR)) return;
    if (Signals::quitRequested()) {
      kill(-box, SIGKILL);
      kill(box, SIGKILL);
      while (waitpid(box, &status, 0) < 0 && errno == EINTR) {
      }
      return;
    }
    sleepMicros(20000);
  }
}

}  // namespace system_detail

std::string System::storageDirectory(const std::string& application) {
  std::string base = system_detail::dataHome();
  if (base.empty()) return "";
  std::string dir = base + "/" + application + "/";
  // Every missing folder on the way, private to the user; a failure shows when a save fails.
  for (size_t slash = dir.find('/', 1); slash != std::string::npos; slash = dir.find('/', slash + 1)) {
    mkdir(dir.substr(0, slash).c_str(), 0700);
  }
  return dir;
}

bool System::openURL(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void System::returnFreedMemory() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

void System::mapLargeAllocations() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, LARGE_ALLOCATION_BYTES);
#endif
}

std::optional<std::string> System::noDisplayReason() {
  if (system_detail::variable("DISPLAY") || system_detail::variable("WAYLAND_DISPLAY") ||
      system_detail::defaultWaylandSocket()) {
    return std::nullopt;
  }
  return "DISPLAY and WAYLAND_DISPLAY are not set";
}

std::string System::unreachableDisplayReason() {
  std::optional<std::string> x = system_detail::variable("DISPLAY");
  std::optional<std::string> wayland = system_detail::variable("WAYLAND_DISPLAY");
  std::string xPart = x ? "DISPLAY \"" + *x + "\" cannot be opened" : "DISPLAY is not set";
  std::string waylandPart;
  if (wayland) {
    waylandPart = "WAYLAND_DISPLAY \"" + *wayland + "\" cannot be opened";
  } else if (std::optional<std::string> socket = system_detail::defaultWaylandSocket()) {
    waylandPart = "the Wayland socket " + *socket + " cannot be opened";
  } else {
    waylandPart = "WAYLAND_DISPLAY is not set";
  }
  return xPart + ", and " + waylandPart;
}

void System::setMessageBoxForTests(std::function<void(const std::string&, const std::string&)> show) {
  std::lock_guard<std::mutex> g(system_detail::gBoxLock);
  system_detail::gShowBoxForTests = std::move(show);
}
VARNEL_RESET_STATICS([] { System::setMessageBoxForTests(nullptr); });

void System::showMessageBox(const std::string& title, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
  std::fflush(stderr);
  system_detail::showBox(title, message);
}

int System::runGuarded(const std::function<int()>& entry, const std::function<void(const std::string& text)>& onError) {
  std::string text;
  try {
    return entry();
  } catch (const std::exception& e) {
    text = e.what();
  } catch (std::nullptr_t) {
    text = "null";
  } catch (const std::string& s) {
    text = s;
  } catch (const char* s) {
    text = s ? s : "null";
  } catch (...) {
    text = "Unknown error";
  }
  if (onError) {
    onError(text);
  } else {
    showMessageBox("Error", text);
  }
  return -1;
}

}  // namespace platform
