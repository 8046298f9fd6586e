#!/usr/bin/env bash
# Cross-builds the Windows programs with their tests into build/windows and
# runs the tests under Wine (each test program is one ctest test there).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/wine-env.sh
scripts/build-windows.sh -DTRAMLO_TESTS=ON
# A test program that Wine leaves hanging (seen now and then, never in the
# same test) ends at its time-out, two minutes, about five times its usual
# length, and runs again, up to three times in all.
ctest --test-dir build/windows --output-on-failure --repeat until-pass:3
