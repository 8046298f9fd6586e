#!/usr/bin/env bash
# Times tramlo-cli converting a J2ME Loader folder of many record files (one
# message each) against cat reading the same files, in pairs run one after
# the other (A B A B ...), and prints the median CPU ratio (user + system)
# of the pairs. Opening a file is the kernel's work that both pay for each
# record, so cat is the floor. The file list for cat is made beforehand; cat
# is started through xargs, whose share is small.
#
# Usage: bench/emulator_folder.sh [TRAMLO_CLI [PAIRS]]
#   TRAMLO_CLI  a Release build of the tool (default build/release/bin/tramlo-cli)
#   PAIRS       runs of each (default 5)
# RECORDS and CONTACTS in the environment change the input (default 100000
# record files over 10 history stores).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/bench/lib.sh"
cli=$(realpath "${1:-$root/build/release/bin/tramlo-cli}")
pairs=${2:-5}
records=${RECORDS:-100000}
contacts=${CONTACTS:-10}
[ -x "$cli" ] || { echo "emulator_folder.sh: no tramlo-cli at $cli (run scripts/build.sh)" >&2; exit 2; }

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tramlo-emulator-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
: >"$tmp/none.ini"

c++ -O2 -std=c++20 -I"$root" -I"$root/tests" "$root/bench/inputs/make_emulator_folder.cpp" -o "$tmp/make_folder"
c++ -O2 "$root/bench/inputs/measure.cpp" -o "$tmp/measure"
"$tmp/make_folder" "$tmp/in" "$records" "$contacts"
folder=$tmp/in/data/Jimm
find "$folder" -name '*.rsr' -print0 >"$tmp/records.list"

# "<user+system seconds> <peak resident kilobytes>" of a command.
measure() {
  "$tmp/measure" "$tmp/time.txt" "$@" >"$tmp/out.log" 2>&1 ||
    { echo "emulator_folder.sh: failed: $*" >&2; cat "$tmp/out.log" >&2; exit 1; }
  cat "$tmp/time.txt"
}
convert() {
  rm -rf "$tmp/out" && mkdir "$tmp/out"
  measure "$cli" convert --settings "$tmp/none.ini" --source "$folder" --output "$tmp/out/" --nick Me --in-nick Me \
    --file-exists replace --no-gen-seconds --no-backup --no-subdirs
  tr -d '\r' <"$tmp/out.log" | grep -q "Найдено сообщений: $records\$" ||
    { echo "emulator_folder.sh: the run did not read $records messages" >&2; cat "$tmp/out.log" >&2; exit 1; }
}
read_all() { measure xargs -0 -a "$tmp/records.list" cat; }

# Both once, so that the files are in the page cache.
convert >/dev/null
read_all >/dev/null
: >"$tmp/pairs.txt"
for ((i = 1; i <= pairs; i++)); do echo "$(convert) $(read_all)" >>"$tmp/pairs.txt"; done
ratio=$(awk '{print $1 / $3}' "$tmp/pairs.txt" | median)
a=$(awk '{print $1}' "$tmp/pairs.txt" | median)
b=$(awk '{print $3}' "$tmp/pairs.txt" | median)
peak=$(awk '$2 > m {m = $2} END {print m}' "$tmp/pairs.txt")
awk -v r="$ratio" -v a="$a" -v b="$b" -v p="$peak" -v n="$records" -v c="$contacts" 'BEGIN {
  printf "J2ME Loader folder of %d record files (%d contacts): CPU %.2f x cat over the same files (%.3f s vs %.3f s, medians of the pairs); peak memory %.1f MiB\n",
         n, c, r, a, b, p / 1024}'
