// The application's description and its window, fixed at build time.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace varnel {

struct AppInfo {
  static const char* const BUILD;
  static const char* const COMPANY;
  // The application's file name: it names the folder of the player's files too.
  static const char* const FILE;
  static const char* const NAME;
  static const char* const PACKAGE_NAME;
  static const char* const TITLE;
  static const char* const VERSION;
  static constexpr int WIDTH = 552;
  static constexpr int HEIGHT = 414;
  static constexpr int FPS = 50;
  // The window's colour before the first frame: white.
  static constexpr unsigned BACKGROUND = 0xFFFFFF;

  // The description handed to the kit, key and value, in this order: build, company, file,
  // name, packageName, version.
  static std::vector<std::pair<std::string, std::string>> description();
};

}  // namespace varnel
