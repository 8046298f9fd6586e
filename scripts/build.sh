#!/usr/bin/env bash
# Builds the program (window and command-line tool) into build/release.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAMLO_TESTS=OFF
cmake --build build/release
