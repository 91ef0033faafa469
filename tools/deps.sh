#!/usr/bin/env bash
# The Debian packages the game and its asset generator need to build and run (run.sh), those the
# tests add (test.sh), and the installer both use. Sourced, not run.

VARNEL_PACKAGES=(
  # toolchain
  build-essential cmake ninja-build pkg-config ccache git
  # window, GL ES 2 through EGL, and the run-time Mesa pieces a fresh machine lacks
  libsdl2-dev libgles-dev libegl-dev libegl1 libegl-mesa0 libgl1-mesa-dri libgles2
  # audio
  libopenal-dev libvorbis-dev
  # images, vector strokes, fonts for the generator
  libpng-dev libcairo2-dev libfreetype-dev xfonts-base
  # data, text, network
  rapidjson-dev libpcre2-dev libcurl4-openssl-dev libssl-dev openssl ca-certificates libboost-dev
  # file dialogs
  zenity
)

# Only the tests, benchmarks and fuzz targets need these.
VARNEL_TEST_PACKAGES=(
  googletest libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth clang libclang-rt-14-dev lld
)

# varnel_install_deps [PACKAGE...]: installs those of the packages that are missing (by default
# what building and running the game needs).
varnel_install_deps() {
  local wanted=("$@")
  if [ ${#wanted[@]} -eq 0 ]; then wanted=("${VARNEL_PACKAGES[@]}"); fi
  local missing=()
  local p
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

varnel_cmake_launcher() {
  if command -v ccache >/dev/null 2>&1; then
    echo "-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
  fi
}
