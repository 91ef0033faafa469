// An X server of one test's own (Xvfb, on a display number it picks itself), and environment
// variables set for the life of an object.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace varnel_test {

class Xvfb {
 public:
  static bool installed();
  Xvfb() = default;
  Xvfb(const Xvfb&) = delete;
  Xvfb& operator=(const Xvfb&) = delete;
  // The display name (":N"), or none when the server did not come up.
  std::optional<std::string> start();
  ~Xvfb();

 private:
  pid_t pid_ = -1;
};

// Sets (or, with a null value, removes) an environment variable until the object goes.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace varnel_test
