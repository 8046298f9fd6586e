#!/usr/bin/env bash
# tramlo.exe from outside, under Wine on the virtual X server of xvfb-run:
# three quick clicks on Convert over a source that takes seconds to convert
# start one run, so each message is in the output once; Alt+F4 during the
# run closes the window only when the run has ended.
set -euo pipefail
exe=$1
work=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] && echo "work: $work"
export WINEDEBUG=-all
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

messages=600000
mkdir -p "$work/bin" "$work/in" "$work/out"
cp "$exe" "$work/bin/tramlo.exe"
{
  printf 'Jimm history\r\n\xc8\xf1\xf2\xee\xf0\xe8\xff \xf1\xee\xee\xe1\xf9\xe5\xed\xe8\xe9 \xf1 Bob (123456789)\r\n'
  printf 'Messages first date: 01.02.2007\r\n========================================\r\n'
  awk -v n=$messages 'BEGIN { for (i = 0; i < n; i++)
    printf " Bob (%02d.02.2007 %02d:%02d):\r\nmessage %d\r\n", 1 + int(i / 1440) % 28, int(i / 60) % 24, i % 60, i }'
} > "$work/in/jimm_hist_123456789.txt"
win() { printf 'Z:%s' "$(echo "$1" | tr / '\\')"; }
# The fields come from the settings beside the program; "Я" is byte DF.
printf '[paths]\r\njimm="%s\\"\r\nqip=%s\\\r\n[nicks]\r\nuser=Me\r\ninner=\xdf\r\n' \
  "$(win "$work/in")" "$(win "$work/out")" > "$work/bin/tramlo.ini"

wine "$work/bin/tramlo.exe" &
pid=$!
window=
for _ in $(seq 1 60); do
  window=$(xdotool search --onlyvisible --name 'Конвертер хистори' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 1
done
[ -n "$window" ] || fail "the window did not show"
sleep 1
# Convert lies at 231, 279 (120 x 25) in the window's client area.
xdotool mousemove --window "$window" 291 291 click --repeat 3 --delay 150 1
sleep 0.5
xdotool windowfocus --sync "$window" key --window "$window" alt+F4 || true
for _ in $(seq 1 120); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
! kill -0 "$pid" 2>/dev/null || fail "the window did not close after its run"
pid=
out="$work/out/123456789.txt"
[ -f "$out" ] || fail "no output file"
count=$(grep -c '^message ' "$out" || true)
distinct=$(grep '^message ' "$out" | sort -u | wc -l)
[ "$count" = $messages ] || fail "$count messages in the output, not $messages"
[ "$distinct" = $messages ] || fail "$distinct distinct messages in the output"
grep -q '^qip=' "$work/bin/tramlo.ini" || fail "the settings were not written at close"
echo "1 passed, 0 failed"
