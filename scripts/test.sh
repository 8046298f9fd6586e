#!/usr/bin/env bash
# Builds and runs every test: the normal build, the same tests under
# AddressSanitizer + UndefinedBehaviorSanitizer, a short run of each fuzz
# target, and the Windows build's tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== tests"
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRAMLO_BENCH=ON
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$jobs"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRAMLO_SANITIZE=ON
cmake --build build/asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"

echo "== fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTRAMLO_FUZZ=ON -DTRAMLO_GUI=OFF -DTRAMLO_TESTS=OFF
cmake --build build/fuzz
scripts/fuzz.sh build/fuzz "${FUZZ_SECONDS:-20}"

echo "== Windows build, tests under Wine"
scripts/windows-tests.sh
scripts/compare-windows-output.sh build/test/bin/tramlo-cli build/windows/bin/tramlo-cli.exe
echo "== all tests passed"
