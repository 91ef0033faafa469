// Test builds only: a log of frame times, one line per drawn frame, for measuring a scripted run
// without outside tools.
//
// The environment variable VARNEL_FRAME_LOG names the file (made anew at the window's opening).
// Each line holds three numbers in milliseconds, separated by spaces:
//
//   <work> <interval> <cpu>
//
// work: from the frame's start (after the pacing wait, before its events are read) until the
// frame is finished, its drawing done by the GL (the window waits for it while logging, as a
// software rasteriser would otherwise draw on behind the clock); interval: from the previous
// frame's start to this one's (0 on the first line); cpu: the CPU time the whole process (the
// rasteriser's threads too) spent in the same span as work, which a loaded machine disturbs far
// less than the clock. Lines are written as the frames end.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace platform {

class FrameLog {
 public:
  static constexpr const char* ENVIRONMENT_VARIABLE = "VARNEL_FRAME_LOG";

  // The log the environment names; none when the variable is unset or empty, or when the file
  // cannot be made (then the reason goes to standard error).
  static std::optional<FrameLog> fromEnvironment();
  // A log into the file at `path`; none when it cannot be made.
  static std::optional<FrameLog> open(const std::string& path);

  // One frame that started at `startMicros` and ended at `endMicros` (one clock for both), in
  // which the process spent `cpuMicros` of CPU time.
  void frame(int64_t startMicros, int64_t endMicros, int64_t cpuMicros);
  // The process's CPU time so far, all threads.
  static int64_t processCpuMicros();
  int64_t frames() const { return frames_; }

 private:
  struct Close {
    void operator()(std::FILE* f) const {
      if (f) std::fclose(f);
    }
  };
  std::unique_ptr<std::FILE, Close> file_;
  std::optional<int64_t> lastStart_;
  int64_t frames_ = 0;
};

}  // namespace platform
