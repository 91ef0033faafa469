#include "platform/System.hpp"

#include <SDL2/SDL.h>

#include <cstdio>
#include <exception>

namespace platform {

std::string System::storageDirectory(const std::string& application) {
  char* path = SDL_GetPrefPath("", application.c_str());
  if (!path) return "";
  std::string out(path);
  SDL_free(path);
  return out;
}

bool System::openURL(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }

void System::showMessageBox(const std::string& title, const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", title.c_str(), message.c_str());
  std::fflush(stderr);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

int System::runGuarded(const std::function<int()>& entry) {
  try {
    return entry();
  } catch (const std::exception& e) {
    showMessageBox("Error", e.what());
  } catch (...) {
    showMessageBox("Error", "Unknown error");
  }
  return -1;
}

}  // namespace platform
