#!/usr/bin/env bash
# The Windows window against tramlo-cli.exe under Wine, over folders of 500
# and 2,000 Jimm exports of two messages each (one contact each), in pairs
# run one after the other: the time of tramlo-cli.exe's conversion (its
# process less Wine's start, taken as that of tramlo-cli.exe --version), the
# window's run from the click on Convert to the button back, and how soon
# clicks on the tabs every tenth of a second were answered during the run
# and without one (bench/windows/window_run.cpp). Prints each pair and the
# medians. Needs Xvfb.
#
# Usage: bench/windows-window.sh [PAIRS [FILES...]]   (default 3 pairs, 500 and 2000 files)
# after: scripts/build-windows.sh -DTRAMLO_BENCH=ON
set -euo pipefail
# Every run on one virtual display, which the Wine server keeps.
[ -n "${TRAMLO_BENCH_DISPLAY:-}" ] || TRAMLO_BENCH_DISPLAY=1 exec xvfb-run -a "$0" "$@"
root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/windows/bin
[ -f "$bin/tramlo-window-bench.exe" ] || { echo "windows-window.sh: run scripts/build-windows.sh -DTRAMLO_BENCH=ON" >&2; exit 2; }
pairs=${1:-3}
shift || true
source "$root/scripts/wine-env.sh"
work=$(mktemp -d)
# One Wine server for every run, so that no run waits for one to start.
wineserver -p
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
win() { winepath -w "$1"; }
seconds() { local s=$(date +%s.%N); "$@" >/dev/null 2>&1; awk -v a="$s" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }'; }
median() { sort -n | awk '{ v[NR] = $1 } END { printf "%.2f", v[int((NR + 1) / 2)] }'; }

start=$(seconds wine "$bin/tramlo-cli.exe" --version)
echo "Wine's start of tramlo-cli.exe: $start s"
for files in ${@:-500 2000}; do
  src=$work/src
  rm -rf "$src" && mkdir -p "$src"
  for ((i = 0; i < files; i++)); do
    uin=$((100000 + i))
    { printf 'Jimm history\r\n\xc8\xf1\xf2\xee\xf0\xe8\xff \xf1\xee\xee\xe1\xf9\xe5\xed\xe8\xe9 \xf1 Ann (%s)\r\n' "$uin"
      printf 'Messages first date: 01.02.2007\r\n========================================\r\n'
      printf ' Ann (01.02.2007 12:10):\r\ntext 0\r\n Ann (01.02.2007 12:11):\r\ntext 1\r\n'; } > "$src/jimm_hist_$uin.txt"
  done
  echo "== $files files"
  : > "$work/cli" && : > "$work/window" && : > "$work/slowest"
  for ((pair = 1; pair <= pairs; pair++)); do
    rm -rf "$work/out" && mkdir -p "$work/out"
    cli=$(seconds wine "$bin/tramlo-cli.exe" convert --source "$(win "$src")" --output "$(win "$work/out")" \
            --nick Me --in-nick I)
    awk -v a="$cli" -v b="$start" 'BEGIN { printf "%.2f\n", a - b }' >> "$work/cli"
    rm -rf "$work/out" && mkdir -p "$work/out"
    report=$(wine "$bin/tramlo-window-bench.exe" "$(win "$src")" "$(win "$work/out")" 2>"$work/errors" |
             tr -d '\r') || { echo "the window's run failed:"; cat "$work/errors"; continue; }
    [ "$(ls "$work/out" | wc -l)" = "$files" ] || echo "the window wrote $(ls "$work/out" | wc -l) files"
    echo "tramlo-cli.exe's conversion: $(tail -1 "$work/cli") s"
    echo "$report"
    echo "$report" | sed -n "s/^the window's run: \([0-9.]*\) s.*/\1/p" >> "$work/window"
    echo "$report" | sed -n 's/^during the run: .* slowest \([0-9]*\) ms/\1/p' >> "$work/slowest"
  done
  echo "-- medians of $pairs: tramlo-cli.exe $(median < "$work/cli") s, the window $(median < "$work/window") s," \
       "the slowest answer during a run $(median < "$work/slowest") ms"
done
