#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed time from its seed corpus.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
shopt -s nullglob
targets=("$build"/fuzz/fuzz_*)
if [ ${#targets[@]} -eq 0 ]; then echo "no fuzz targets"; exit 0; fi
# The seed corpus is written by the same fixture builders the tests use.
if [ -x "$build/fuzz/make_seeds" ]; then "$build/fuzz/make_seeds" "$build/fuzz/corpus"; fi
for t in "${targets[@]}"; do
  [ -x "$t" ] || continue
  name=$(basename "$t")
  corpus="$build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  echo "-- $name (${seconds}s)"
  log="$build/fuzz/$name.log"
  if ! "$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$build/fuzz/$name-" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "FAILED: $name (the input that failed is saved beside $log)"
    exit 1
  fi
  tail -n 4 "$log"
done
