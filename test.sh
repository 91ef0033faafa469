#!/usr/bin/env bash
# Installs what is missing, builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer,
# builds the release game too, and runs every test headless. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

# Each phase says how long it took: the whole run must stay within the CI budget.
phase_start=$SECONDS
phase() {
  echo "--- $1: $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

source tools/deps.sh
varnel_install_deps "${VARNEL_PACKAGES[@]}" "${VARNEL_TEST_PACKAGES[@]}"
phase "install"

jobs=$(nproc)
launcher=$(varnel_cmake_launcher)

# Warnings are errors in the project's own code (not in outside headers). The batches read the
# standard headers and GoogleTest's from precompiled images (see VARNEL_PCH); the compiler cache
# caches such compiles only with the sloppiness of the every-file build below.
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVARNEL_SANITIZE=ON -DVARNEL_BENCH=OFF -DVARNEL_UNITY=ON \
  -DVARNEL_PCH=ON -DVARNEL_WERROR=ON $launcher
CCACHE_SLOPPINESS=pch_defines,time_macros cmake --build build/asan -j "$jobs"
phase "sanitizer build of the tests"

# The release game and the benchmarks, every file compiled on its own, as a packager, a language
# server or a plain `cmake -S . -B build` sees them: the unity batches of the sanitizer build can
# hide a missing include behind a file earlier in the same batch. One configuration serves both
# checks. The engine, the platform layer and the game are compiled without optimisation (see
# VARNEL_LIB_OPT in CMakeLists.txt): what is checked here is that each file compiles and that the
# programs link, and -O3 would cost a third more for nothing checked; the benchmarks keep -O3. The
# standard headers quorant/Dyn.hpp brings are precompiled (see VARNEL_PCH: a missing include of the
# project's own still fails). The sanitizer build already holds every file of the game to its
# warnings; the optimised benchmarks add GCC's inlining-driven reports, and only the benchmarks'
# code is held to them here. The benchmarks stay in this configuration rather than the sanitizer
# build's: sanitized, each compiles in about 1.6 times the CPU and links to over 200 MB. The game's
# test-only code (VARNEL_TEST_HOOKS) is compiled only in the sanitizer build, in its batches.
# The assets come from the sanitizer build's generator (the same assets; its files are compiled
# alone, and tested, in that build: see tools/assetgen).
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNEL_TESTS=OFF -DVARNEL_BENCH=ON \
  -DVARNEL_UNITY=OFF -DVARNEL_PCH=ON -DVARNEL_LIB_OPT=-O0 -DVARNEL_WERROR=TESTS \
  -DVARNEL_ASSETGEN="$PWD/build/asan/tools/assetgen/assetgen" $launcher
# The generator skips an asset whose inputs it has made it from before: the sanitizer build's
# assets, copied in, leave it only its embedding table to write (the sanitized generator takes
# seconds of CPU over the whole set).
mkdir -p build/release/generated/assets/game
cp -a build/asan/generated/assets/game/. build/release/generated/assets/game/
# ccache caches a compile that uses a precompiled header only when told that the sources use no
# time macros (none of ours do) and that no definition before the header changes it (the header
# comes first, by -include): without this every file of this build is a miss on every run.
CCACHE_SLOPPINESS=pch_defines,time_macros cmake --build build/release -j "$jobs"
phase "every-file build of the game (release, unoptimised) and the benchmarks"

# Headless: EGL on Mesa's software rasteriser, OpenAL's null backend.
export SDL_VIDEODRIVER=offscreen
export ALSOFT_DRIVERS=null
# The rasteriser starts a thread per core in every context, and ctest runs a program per core:
# on n cores that is n² drawing threads, and the end-to-end runs starve. Two each are plenty for
# the tests' small pictures. On a machine of a few cores ctest keeps every core busy to the end, so
# drawing threads only add their hand-offs: there each program draws on its own thread (on two
# cores an end-to-end run takes about a seventh less CPU).
if ((jobs <= 4)); then
  export LP_NUM_THREADS=0
else
  export LP_NUM_THREADS=2
fi
# Every test program has a home of its own, so each would compile the rasteriser's shaders again
# (about 7 % of the CPU of an end-to-end run): they share one cache in the build tree instead.
export MESA_SHADER_CACHE_DIR="$PWD/build/asan/mesa-shader-cache"
# Everything the picture tests need is installed above: a missing GL context (or Xvfb) fails them
# here instead of skipping them, so a broken driver cannot pass as a green run.
export VARNEL_TESTS_REQUIRE_ALL=1
# Without the __tls_get_addr hook: through it, LeakSanitizer's exit check reads the dynamic TLS of
# Mesa's threads and, depending on the process's memory layout, can crash ("Tracer caught signal
# 11") after every test of a program has passed.
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

# Each entry runs many cases in one process (see tests/CMakeLists.txt). ctest starts the entries
# that took longest first, from its record of the last run; a fresh build has none, and in the
# order of registration a two-minute end-to-end run can start among the last and run on alone
# while the other cores idle. So a fresh build starts from the record kept in tests/ctest-costs.txt
# (an entry missing there starts after the rest; after adding a long one, copy the file back from
# build/asan/Testing/Temporary/CTestCostData.txt).
# An end-to-end run waits for each frame's time (the game draws 50 frames a second) and keeps its
# core busy most of the time: two entries more than cores fill the rest on a small machine.
costs=build/asan/Testing/Temporary/CTestCostData.txt
if [[ ! -f $costs ]]; then
  mkdir -p "$(dirname "$costs")"
  cp tests/ctest-costs.txt "$costs"
fi
ctest --test-dir build/asan --output-on-failure -j "$((jobs + 2))"
phase "tests"

# Fuzz targets (clang with libFuzzer): a short run of each over a seed corpus of real writer
# output. Any crash, leak or time-out fails the run; the failing input is left in build/fuzz/.
# A target runs on one core, for a fixed time: they run side by side, one per core, longest first,
# so each still gets its seconds of a whole core. The lengths follow the coverage their logs show
# growing: the PNG decoder's stops growing within a second or two, the others still find new
# paths near the end of their time.
# fuzz TARGET CORPUS_MAKER SECONDS WHAT (in the background; its status goes to build/fuzz/TARGET.status)
fuzz() {
  rm -rf "build/fuzz/$1.corpus" "build/fuzz/$1.status"
  fuzz_targets+=("$1")
  mkdir -p "build/fuzz/$1.corpus"
  (
    status=0
    "build/fuzz/$2" "build/fuzz/$1.corpus" >"build/fuzz/$1.log" 2>&1 &&
      "build/fuzz/$1" -max_total_time="$3" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix=build/fuzz/ "build/fuzz/$1.corpus" 2>>"build/fuzz/$1.log" || status=$?
    echo "$status $4" >"build/fuzz/$1.status"
  ) &
  # At most one target per core at a time.
  while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done
}
fuzz_targets=()
if command -v clang++ >/dev/null 2>&1; then
  cmake -S tests/fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ $launcher
  cmake --build build/fuzz -j "$jobs"
  phase "fuzz build"
  fuzz fuzz_unserializer fuzz_corpus 30 "the storage reader"
  fuzz fuzz_json fuzz_json_corpus 20 "the JSON reader"
  fuzz fuzz_reply fuzz_reply_corpus 20 "the reply handling"
  fuzz fuzz_data_tags fuzz_data_tags_corpus 20 "the data tags of commands"
  fuzz fuzz_world_file fuzz_world_file_corpus 20 "the world file and backup readers"
  fuzz fuzz_scavenger fuzz_scavenger_corpus 20 "the Scavenger Hunt server messages"
  fuzz fuzz_png fuzz_png_corpus 5 "the PNG decoder"
  wait
  fuzz_failed=0
  for target in "${fuzz_targets[@]}"; do
    read -r code what <"build/fuzz/$target.status"
    if [[ $code != 0 ]]; then
      tail -n 60 "build/fuzz/$target.log"
      echo "Fuzzing $what failed."
      fuzz_failed=1
    fi
  done
  ((fuzz_failed == 0)) || exit 1
  phase "fuzz runs"
else
  echo "clang is not installed: fuzz targets skipped."
fi

echo "All tests passed."
