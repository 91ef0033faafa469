#!/usr/bin/env bash
# A scripted minute of play on the reference world, timed frame by frame, at 8 and at 2 rasteriser
# threads: the share of frames whose work is within 20 ms, the median, the 99th percentile and the
# longest, of the frames' work and of the intervals between them (start to start, and from one
# picture shown to the next), and where the intervals over 21 ms came from.
#
# The game is a test build (its input script and frame log exist only there), optimised, in
# build/frametime unless VARNEL_BINARY names one. Each run starts from nothing in a folder of its
# own: the title page for 20 s with both texts jumping (measured too), then a new world from the
# seed "12345" made through the menus, then the minute: walking left and right, jumping, mining
# beside and under the player, the pointer moving over the view. The world's autosaves fall in it.
#
#   bench/frame_minute.sh            both thread counts
#   THREADS="2" bench/frame_minute.sh
#   KEEP=1 bench/frame_minute.sh      keeps the logs (their folder is printed)
#   PIN=4,5 THREADS=2 bench/frame_minute.sh   the two-thread run on cores 4 and 5
#   PIN=0,1 bench/frame_minute.sh     both runs on cores 0 and 1 (eight threads on two cores too)
#
# With two threads the game runs on two cores (taskset -c 0,1, or the cores PIN names, e.g.
# PIN=4,5), the smallest machine planned for.
# Work and interval are wall-clock times: read them with the machine's load, printed with each
# run. "cpu" is the process's CPU time in each frame's work, the rasteriser's threads included:
# what the frame costs, whatever else the machine runs (on two cores a frame's wall time is at
# least half of it).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD_DIR=${BUILD_DIR:-build/frametime}
if [[ -z "${VARNEL_BINARY:-}" ]]; then
  launcher=()
  command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNEL_TESTS=ON \
    -DVARNEL_UNITY=ON "${launcher[@]}" >/dev/null
  cmake --build "$BUILD_DIR" -j "${JOBS:-6}" --target varnel >/dev/null
  VARNEL_BINARY=$BUILD_DIR/varnel
fi

TITLE_FROM=300       # the title page is up and both texts jump from the start
TITLE_FRAMES=1000    # 20 s of it
MINUTE_FRAMES=3000   # 60 s at 50 frames a second
T=$((TITLE_FROM + TITLE_FRAMES))

# The steps: the title page left alone, then "Play!", "Create new world", the name, the seed and
# "Create world!", then the minute after the world's first frame.
script() {
  local f
  click() { echo "$1 move $2 $3"; echo "$(($1 + 1)) press $2 $3"; echo "$(($1 + 2)) release $2 $3"; }
  echo "# the title page from frame $TITLE_FROM to $T"
  click $T 276 173
  click $((T + 10)) 199 157
  click $((T + 20)) 460 128
  for ((f = T + 23; f < T + 35; ++f)); do echo "$f key Backspace"; done
  echo "$((T + 36)) text Reference"
  click $((T + 40)) 284 172
  for ((f = T + 43; f < T + 50; ++f)); do echo "$f key Backspace"; done
  echo "$((T + 50)) text 12345"
  click $((T + 52)) 276 299
  echo "$((T + 55)) wait-world"
  # Counting resumes at the world's first frame; the minute starts 20 frames after it.
  local w=$((T + 75))
  echo "# the minute from frame $w"
  for ((c = 0; c < MINUTE_FRAMES / 500; ++c)); do
    local b=$((w + c * 500))
    echo "$b keydown d"
    echo "$((b + 40)) keydown w"
    echo "$((b + 60)) keyup w"
    echo "$((b + 150)) keyup d"
    # mining the block beside the feet, then the one under them
    echo "$((b + 155)) move 306 236"
    echo "$((b + 156)) press 306 236"
    echo "$((b + 200)) release 306 236"
    echo "$((b + 201)) move 276 266"
    echo "$((b + 202)) press 276 266"
    echo "$((b + 240)) release 276 266"
    echo "$((b + 250)) keydown a"
    echo "$((b + 290)) keydown w"
    echo "$((b + 310)) keyup w"
    echo "$((b + 400)) keyup a"
    for ((f = b + 400; f < b + 500; f += 10)); do echo "$f move $((100 + (f - b - 400) * 3)) $((120 + (f - b - 400)))"; done
  done
  echo "$((w + MINUTE_FRAMES + 10)) quit"
}

# Prints the share within the budget, median, p99 and max of one column of a span of lines.
summary() {
  local name=$1 column=$2 budget=$3
  awk -v c="$column" '{print $c}' | sort -g | awk -v name="$name" -v budget="$budget" '
    { v[NR] = $1; if ($1 <= budget) within++ }
    END {
      if (NR == 0) { printf "  %-16s no frames\n", name; exit }
      p99 = int(NR * 0.99); if (p99 < 1) p99 = 1; if (p99 > NR) p99 = NR
      printf "  %-16s %5d frames  within %g ms %6.2f %%  median %6.2f  p99 %7.2f  max %7.2f ms\n",
             name, NR, budget, 100 * within / NR, v[int((NR + 1) / 2)], v[p99], v[NR]
    }'
}

# Where the intervals over 21 ms came from, read from the log's other columns (FrameLog.hpp): the
# frame before worked over 20 ms, or the wait before the frame ended over 1 ms late, or the events
# and timers before its drawing took over 1 ms, or none of these; then how late waits ended.
misses() {
  local log=$1
  awk '
    NR > 1 && $2 > 21 {
      n++
      if (work > 20) overran++; else if ($6 > 1) woke++; else if ($7 + $8 > 1) events++; else other++
    }
    { work = $1; swap += $7; finish += $10; regrid += $11 }
    END {
      printf "  %-16s %d over 21 ms: after a frame over 20 ms %d, a wait ending > 1 ms late %d, swap and events %d, other %d\n",
             "late intervals", n, overran, woke, events, other
      printf "  %-16s swap %.2f ms, finish %.2f ms a frame on average; %d frames moved the grid\n",
             "swap", swap / NR, finish / NR, regrid
    }' "$log"
  awk '$5 > 0' "$log" | summary "wait overslept" 6 1
}

# The CPU time the virtual machine's host took from the given cores ("steal", in clock ticks),
# summed: a frame on a core the host has taken runs late whatever the game does.
steal() {
  local cores=$1 sum=0 c
  for c in $(echo "$cores" | tr ',' ' '); do
    if [[ $c == *-* ]]; then c=$(seq "${c%-*}" "${c#*-}"); fi
    for one in $c; do sum=$((sum + $(awk -v cpu="cpu$one" '$1 == cpu { print $9 }' /proc/stat))); done
  done
  echo "$sum"
}

out=$(mktemp -d /tmp/frame-minute.XXXXXX)
script >"$out/script.txt"
for threads in ${THREADS:-8 2}; do
  root=$out/run-$threads
  mkdir -p "$root/home" "$root/data" "$root/runtime"
  pin=()
  [[ $threads -le 2 || -n "${PIN:-}" ]] && pin=(taskset -c "${PIN:-0,1}")
  load=$(cut -d' ' -f1-3 /proc/loadavg)
  cores=${PIN:-0,1}
  [[ ${#pin[@]} -eq 0 ]] && cores=0-$(($(nproc) - 1))
  stealBefore=$(steal "$cores") began=$(date +%s.%N)
  env -u VARNEL_FRAME_LOG SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null LP_NUM_THREADS=$threads \
    HOME="$root/home" XDG_DATA_HOME="$root/data" XDG_RUNTIME_DIR="$root/runtime" \
    VARNEL_INPUT_SCRIPT="$out/script.txt" VARNEL_FRAME_LOG="$root/frames.log" \
    "${pin[@]}" "$VARNEL_BINARY" >"$root/output.txt" 2>&1 || echo "  the game ended with status $?"
  stolen=$(($(steal "$cores") - stealBefore))
  lines=$(wc -l <"$root/frames.log")
  echo "LP_NUM_THREADS=$threads${pin:+ (on cores ${PIN:-0,1})}: $lines frames logged; load average before the run $load, after $(cut -d' ' -f1-3 /proc/loadavg)"
  awk -v t="$stolen" -v hz="$(getconf CLK_TCK)" -v a="$began" -v b="$(date +%s.%N)" -v cores="$cores" \
    'BEGIN { printf "  the host took %.1f s of CPU from cores %s over the run'"'"'s %.0f s (steal)\n", t / hz, cores, b - a }'
  # The log's lines are the drawn frames; the world's wait adds lines, so the minute is counted
  # back from the quit: its last MINUTE_FRAMES + 10 lines, less the 10 after it.
  sed -n "$((TITLE_FROM + 1)),$((T))p" "$root/frames.log" >"$root/title.log"
  tail -n $((MINUTE_FRAMES + 10)) "$root/frames.log" | head -n "$MINUTE_FRAMES" >"$root/minute.log"
  for part in title world; do
    log=$root/minute.log
    [[ $part == title ]] && log=$root/title.log
    summary "$part work" 1 20 <"$log"
    tail -n +2 "$log" | summary "$part interval" 2 21
    # From one picture shown to the next: what a player sees.
    awk '$13 > 0 { if (last) print $13 - last; last = $13 }' "$log" | summary "$part shown" 1 21
    summary "$part cpu" 3 20 <"$log"
    misses "$log"
  done
done
if [[ -n "${KEEP:-}" ]]; then echo "logs in $out"; else rm -rf "$out"; fi
