#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh
varnel_install_deps
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVARNEL_TESTS=OFF -DVARNEL_BENCH=OFF -DVARNEL_UNITY=ON \
  $(varnel_cmake_launcher)
cmake --build build/release --target varnel
exec ./build/release/varnel
