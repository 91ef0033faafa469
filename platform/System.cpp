#include "platform/System.hpp"

#include <SDL2/SDL.h>

#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>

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
