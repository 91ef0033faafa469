// Test builds only: a log of frame times, one line per drawn frame, for measuring a scripted run
// without outside tools.
//
// The environment variable VARNEL_FRAME_LOG names the file (made anew at the window's opening).
// Each line holds thirteen numbers, separated by spaces, times in milliseconds:
//
//   <work> <interval> <cpu> <late> <slept> <overslept> <swap> <events> <draw> <finish> <regrid> <at>
//   <shown>
//
// work: from the frame's start (after the pacing wait, before its events are read) until the
// frame is finished, its drawing done by the GL (the window waits for it while logging, as a
// software rasteriser would otherwise draw on behind the clock); interval: from the previous
// frame's start to this one's (0 on the first line); cpu: the CPU time the whole process (the
// rasteriser's threads too) spent in the same span as work, which a loaded machine disturbs far
// less than the clock.
//
// Where the interval went: late: how long after its place on the pacer's grid the frame started;
// slept: the last wait asked for before it (0 when it was due at once); overslept: how long after
// the end asked for that wait ended; swap: showing the frame before's picture, at the start;
// events: reading the events and running the due timers; draw: the application's drawing;
// finish: waiting for the GL to finish; regrid: 1 when the frame came so late that the pacer
// moved its grid to it (the next frame is then due at once), else 0; at: the frame's start on
// the monotonic clock, for lining frames up with samples taken outside the program; shown: when
// the swap at its start returned on the same clock, 0 when it showed no picture. Lines are
// written as the frames end.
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

  // The moments of one frame in microseconds, all on one monotonic clock.
  struct Times {
    int64_t due = 0;         // its place on the pacer's grid
    int64_t slept = 0;       // when the last wait before it began
    int64_t asked = 0;       // how long that wait was asked to be; 0 for none
    int64_t woke = 0;        // when it ended
    int64_t start = 0;       // the wait is over: the frame starts
    int64_t swapped = 0;     // the frame before's picture is shown (the start when none was)
    int64_t shown = 0;       // the same, 0 when none was
    int64_t drawing = 0;     // events and timers done, the drawing starts
    int64_t drawn = 0;       // the drawing is issued
    int64_t end = 0;         // the GL finished
    int64_t cpu = 0;         // the process's CPU time from start to end
    bool regridded = false;  // the pacer moved its grid to this frame
  };
  void frame(const Times& t);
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
