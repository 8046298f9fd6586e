#!/usr/bin/env bash
# Times tramlo-cli on large generated inputs against a floor, in pairs run
# one after the other (A B A B ...), and prints the median CPU ratio
# (user + system) of each pair and the peak memory of tramlo-cli, the figures
# that `/usr/bin/time -v` shows (taken from the system to the microsecond by
# bench/inputs/measure.cpp, so that runs of a fraction of a second compare
# well):
#   - converting a one-contact QIP 2005 history of a million messages into an
#     empty folder, against iconv re-encoding the same file;
#   - appending a second such history, interleaved in time, into a hard link
#     of the first one's result, against iconv over both files;
#   - a Motorola record store of 2,000 contacts against one of a single
#     contact holding the same messages.
# Ratios of paired runs stay meaningful on a machine shared with other work.
#
# Usage: bench/compare.sh [TRAMLO_CLI [PAIRS]]
#   TRAMLO_CLI  a Release build of the tool (default build/release/bin/tramlo-cli,
#               which scripts/build.sh makes); a Windows build (tramlo-cli.exe,
#               from scripts/build-windows.sh) runs under Wine
#   PAIRS       runs of each pair (default 7)
# MESSAGES, STORE_MESSAGES and CONTACTS in the environment change the input
# sizes (default 1000000, 200000 and 2000).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cli=$(realpath "${1:-$root/build/release/bin/tramlo-cli}")
pairs=${2:-7}
messages=${MESSAGES:-1000000}
store_messages=${STORE_MESSAGES:-200000}
contacts=${CONTACTS:-2000}
[ -x "$cli" ] || { echo "compare.sh: no tramlo-cli at $cli (run scripts/build.sh)" >&2; exit 2; }
cli_run=("$cli")
case "$cli" in
  *.exe)
    source "$root/scripts/wine-env.sh"
    cli_run=(wine "$cli")
    ;;
esac
for tool in iconv c++; do
  command -v "$tool" >/dev/null || { echo "compare.sh: $tool is needed" >&2; exit 2; }
done

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tramlo-compare-XXXXXX")
trap 'rm -rf "$tmp"' EXIT
: >"$tmp/none.ini"  # an empty settings file: every value from the command line

# The inputs, from a small generator built of the tests' history generator,
# and the measuring program.
c++ -O2 -std=c++20 -I"$root" -I"$root/tests" \
  "$root/bench/inputs/make_inputs.cpp" "$root/platform/cp1251.cpp" -o "$tmp/make_inputs"
c++ -O2 "$root/bench/inputs/measure.cpp" -o "$tmp/measure"
"$tmp/make_inputs" "$tmp/in" "$messages" "$store_messages" "$contacts"
first=$tmp/in/first/123456789.txt
second=$tmp/in/second/123456789.txt

# Runs a command with its standard output into $1 and prints
# "<user+system seconds> <peak resident kilobytes>".
measure() {
  local out=$1
  shift
  "$tmp/measure" "$tmp/time.txt" "$@" >"$out" 2>>"$tmp/stderr.log" ||
    { echo "compare.sh: failed: $*" >&2; cat "$tmp/stderr.log" >&2; exit 1; }
  cat "$tmp/time.txt"
}

# The command line of tramlo-cli converting one source file into a folder,
# with fixed options, into the array `convert`.
convert_command() {
  local source=$1 output=$2 mode=$3
  convert=("${cli_run[@]}" convert --settings "$tmp/none.ini" --source "\"$source\"" --output "$output/"
    --nick Me --in-nick Me --file-exists "$mode" --no-gen-seconds --no-backup --no-subdirs)
}

# Checks that a run logged the expected message count.
expect_count() {
  tr -d '\r' <"$1" | grep -q "сообщений: $2\$" || { echo "compare.sh: $1 does not log $2 messages" >&2; exit 1; }
}

source "$root/bench/lib.sh"

# Runs `pairs` pairs of the shell functions $2 (A) and $3 (B) and prints
# the median ratio of A's CPU to B's, both medians, and A's peak memory.
pair() {
  local name=$1 a=$2 b=$3 i ra rb
  : >"$tmp/$name.txt"
  for ((i = 1; i <= pairs; i++)); do
    ra=$($a)
    rb=$($b)
    echo "$ra $rb" >>"$tmp/$name.txt"
  done
  local ratio cpu_a cpu_b peak
  ratio=$(awk '{print $1 / $3}' "$tmp/$name.txt" | median)
  cpu_a=$(awk '{print $1}' "$tmp/$name.txt" | median)
  cpu_b=$(awk '{print $3}' "$tmp/$name.txt" | median)
  peak=$(awk '$2 > m {m = $2} END {print m}' "$tmp/$name.txt")
  echo "$ratio $cpu_a $cpu_b $peak"
}

convert_first() {
  rm -rf "$tmp/out" && mkdir "$tmp/out"
  convert_command "$first" "$tmp/out" replace
  measure "$tmp/convert.log" "${convert[@]}"
  expect_count "$tmp/convert.log" "$messages"
}
iconv_first() { measure "$tmp/iconv.out" iconv -f CP1251 -t UTF-8 "$first"; }

mkdir "$tmp/base"
convert_command "$first" "$tmp/base" replace
"${convert[@]}" >"$tmp/base.log"
append_second() {
  rm -rf "$tmp/out" && mkdir "$tmp/out"
  ln "$tmp/base/123456789.txt" "$tmp/out/123456789.txt"
  convert_command "$second" "$tmp/out" append
  measure "$tmp/append.log" "${convert[@]}"
  expect_count "$tmp/append.log" "$((2 * messages))"
}
iconv_both() { measure "$tmp/iconv.out" iconv -f CP1251 -t UTF-8 "$first" "$second"; }

store_many() {
  rm -rf "$tmp/out" && mkdir "$tmp/out"
  convert_command "$tmp/in/many/history.rms" "$tmp/out" replace
  measure "$tmp/many.log" "${convert[@]}"
  expect_count "$tmp/many.log" "$store_messages"
}
store_one() {
  rm -rf "$tmp/out" && mkdir "$tmp/out"
  convert_command "$tmp/in/one/history.rms" "$tmp/out" replace
  measure "$tmp/one.log" "${convert[@]}"
  expect_count "$tmp/one.log" "$store_messages"
}

mb() { awk -v b="$1" 'BEGIN {printf "%.1f MiB", b / 1048576}'; }
first_bytes=$(stat -c %s "$first")
both_bytes=$((first_bytes + $(stat -c %s "$second")))

echo "tramlo-cli: $cli; $pairs pairs each, CPU = user + system, ratios are medians of the pairs"
echo "inputs: two QIP 2005 histories of $messages messages ($(mb "$first_bytes") and $(mb $((both_bytes - first_bytes)))), record stores of $store_messages messages"

read -r ratio a b peak < <(pair convert convert_first iconv_first)
awk -v r="$ratio" -v a="$a" -v b="$b" -v p="$peak" -v n="$first_bytes" 'BEGIN {
  printf "convert into an empty folder: CPU %.2f x iconv (%.3f s vs %.3f s); peak memory %.1f MiB = %.2f x the input\n",
         r, a, b, p / 1024, p * 1024 / n}'

read -r ratio a b peak < <(pair append append_second iconv_both)
awk -v r="$ratio" -v a="$a" -v b="$b" -v p="$peak" -v n="$both_bytes" 'BEGIN {
  printf "append-merge into a hard link: CPU %.2f x iconv over both files (%.3f s vs %.3f s); peak memory %.1f MiB = %.2f x both files\n",
         r, a, b, p / 1024, p * 1024 / n}'

read -r ratio a b peak < <(pair contacts store_many store_one)
awk -v r="$ratio" -v a="$a" -v b="$b" -v p="$peak" -v c="$contacts" 'BEGIN {
  printf "%d contacts: CPU %.2f x the one-contact store of the same messages (%.3f s vs %.3f s); peak memory %.1f MiB\n",
         c, r, a, b, p / 1024}'
