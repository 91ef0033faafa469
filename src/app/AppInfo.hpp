// The application's description: fixed at build time.
#pragma once

namespace varnel {

struct AppInfo {
  static const char* const TITLE;
  static const char* const VERSION;
  static const char* const BUILD;
  static constexpr int WIDTH = 552;
  static constexpr int HEIGHT = 414;
  static constexpr int FPS = 50;
};

}  // namespace varnel
