#!/usr/bin/env bash
# Converts one folder of phone files with the Linux tramlo-cli and with
# tramlo-cli.exe under Wine, step by step into an output folder of each
# (replace with seconds, append with a backup, append leaving out
# duplicates, skip, replace without seconds), and checks after every step
# that both folders hold the same files byte for byte (backup folders,
# named by the clock, compared by their contents) and that both logs say
# the same, time stamps, separators and line ends aside.
#
# Usage: scripts/compare-windows-output.sh [LINUX_CLI [WINDOWS_CLI]]
#   defaults: build/test/bin/tramlo-cli and build/windows/bin/tramlo-cli.exe
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
linux=$(realpath "${1:-$root/build/test/bin/tramlo-cli}")
windows=$(realpath "${2:-$root/build/windows/bin/tramlo-cli.exe}")
source "$root/scripts/wine-env.sh"

tmp=$(mktemp -d "${TMPDIR:-/tmp}/tramlo-windows-XXXXXX")
trap 'rm -rf "$tmp"' EXIT

# The phone files: a Motorola record store of many contacts, a one-contact
# QIP history given as a Jimm export's neighbour, and the example Jimm export,
# in a folder with a Cyrillic sub-folder.
c++ -O2 -std=c++20 -I"$root" -I"$root/tests" \
  "$root/bench/inputs/make_inputs.cpp" "$root/platform/cp1251.cpp" -o "$tmp/make_inputs"
"$tmp/make_inputs" "$tmp/gen" 3000 4000 40
: >"$tmp/none.ini"  # settings of its own: none
mkdir -p "$tmp/src/телефон"
cp "$tmp/gen/many/history.rms" "$tmp/src/history.rms"
cp "$tmp/gen/one/history.rms" "$tmp/src/телефон/contacts.rms"
cp "$root/docs/example/jimm_hist_123456789.txt" "$tmp/src/телефон/"

# Runs one tool: $1 linux|windows, then the options after the common ones.
run() {
  local which=$1
  shift
  local args=(convert --settings "$tmp/none.ini" --source "$tmp/src" --subdirs --output "$tmp/out-$which"
    --nick Me --in-nick "Я" "$@")
  if [ "$which" = linux ]; then
    "$linux" "${args[@]}" >"$tmp/log-$which.txt" || true
  else
    wine "$windows" "${args[@]}" >"$tmp/log-$which.txt" || true
  fi
  # The log with its stamps, separators, line ends and folders made alike.
  sed -e 's/\r$//' -e 's/^\[[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\]: //' -e 's|\\|/|g' \
    -e "s|$tmp/out-$which|OUT|g" -e 's|[0-9]\{8\}_[0-9]\{6\}\(_[0-9]*\)\?|BACKUP|g' \
    "$tmp/log-$which.txt" >"$tmp/log-$which.norm"
}

# A listing of an output folder: each file's path (a backup folder's name
# made "BACKUP") and checksum.
listing() {
  (cd "$tmp/out-$1" && find . -type f -print0 | sort -z | xargs -0 -r sha256sum |
    sed 's|\./[0-9]\{8\}_[0-9]\{6\}\(_[0-9]*\)\?/|./BACKUP/|')
}

step() {
  local name=$1
  shift
  run linux "$@"
  run windows "$@"
  if ! diff -u "$tmp/log-linux.norm" "$tmp/log-windows.norm" >"$tmp/diff.txt"; then
    echo "compare-windows-output: $name: the logs differ" >&2
    cat "$tmp/diff.txt" >&2
    exit 1
  fi
  if ! diff -u <(listing linux) <(listing windows) >"$tmp/diff.txt"; then
    echo "compare-windows-output: $name: the output folders differ" >&2
    cat "$tmp/diff.txt" >&2
    exit 1
  fi
  if [ "$(listing linux | wc -l)" -eq 0 ] || [ ! -s "$tmp/log-linux.norm" ]; then
    echo "compare-windows-output: $name: the Linux tool wrote nothing" >&2
    cat "$tmp/log-linux.txt" >&2
    exit 1
  fi
  echo "$name: $(listing linux | wc -l) files alike, logs alike ($(wc -l <"$tmp/log-linux.norm") lines)"
}

step "replace, seconds" --file-exists replace --gen-seconds --no-backup
step "append, backup" --file-exists append --backup --no-gen-seconds --no-skip-duplicates
step "append, duplicates left out" --file-exists append --no-backup --skip-duplicates --gen-seconds
step "skip" --file-exists skip --backup
step "replace, no seconds" --file-exists replace --no-gen-seconds --no-backup
echo "compare-windows-output: the Linux and Windows tools wrote the same files"
