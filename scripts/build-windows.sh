#!/usr/bin/env bash
# Cross-builds the Windows programs with MinGW-w64 into build/windows; the
# programs are in build/windows/bin. Arguments go to CMake's configure step
# (say -DTRAMLO_TESTS=ON for the tests, which run under Wine).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw-w64.cmake -DTRAMLO_TESTS=OFF "$@"
cmake --build build/windows
