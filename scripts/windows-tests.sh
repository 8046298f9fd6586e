#!/usr/bin/env bash
# Cross-builds the Windows programs with their tests into build/windows and
# runs the tests under Wine (each test program is one ctest test there).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-env.sh
scripts/build-windows.sh -DTRAMLO_TESTS=ON
ctest --test-dir build/windows --output-on-failure
