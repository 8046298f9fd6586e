#!/usr/bin/env bash
# Takes the Windows window's screenshots under Wine, at 100 % and 150 %: the
# log after converting docs/example (windows-main.png), the options
# (windows-options.png) and the viewer (windows-viewer.png), and the same
# with -150 before .png, in docs/screenshots (or the folder given). The run
# is started with Enter and the pages are changed with Ctrl+Tab, as a
# keyboard user does. Run after scripts/build-windows.sh; needs Xvfb,
# openbox (for the window's frame), xdotool, xwininfo (x11-utils) and
# ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath "${1:-docs/screenshots}")
export WINEPREFIX=$(mktemp -d) WINEDEBUG=-all DISPLAY=:${SCREENSHOT_DISPLAY:-93}
Xvfb "$DISPLAY" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $wm $xvfb 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
wineboot -i >/dev/null 2>&1
# The program in a folder of its own, with the example history beside it.
app="$WINEPREFIX/drive_c/Tramlo"
mkdir -p "$app"
cp build/windows/bin/tramlo.exe "$app/"
cp -r docs/example "$app/example"
for dpi in 96 144; do
  wineserver -k 2>/dev/null || true
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
  wineserver -w
  # The fields from the settings beside the program ("Я" is byte DF); a
  # fresh output folder each time.
  rm -rf "$app/out"
  printf '[paths]\r\njimm=C:\\Tramlo\\example\\\r\nqip=C:\\Tramlo\\out\\\r\n[nicks]\r\nuser=Me\r\ninner=\xdf\r\n' \
    > "$app/tramlo.ini"
  (cd "$app" && wine 'C:\Tramlo\tramlo.exe' >/dev/null 2>&1 &)
  window=
  for _ in $(seq 1 30); do
    window=$(xdotool search --onlyvisible --name 'Конвертер хистори' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 1
  done
  [ -n "$window" ] || { echo "windows-screenshots.sh: the window did not show" >&2; exit 1; }
  sleep 2
  frame=$(xwininfo -id "$window" -tree | awk '/Parent window id/{print $4}')
  suffix=
  [ $dpi = 96 ] || suffix=-150
  xdotool windowactivate --sync "$window" key Return
  for _ in $(seq 1 30); do
    [ -f "$app/out/123456789.txt" ] && break
    sleep 0.5
  done
  sleep 2
  for page in main options viewer; do
    import -window "$frame" "$out/windows-$page$suffix.png"
    xdotool key ctrl+Tab
    sleep 1
  done
  xdotool key alt+F4
  sleep 2
done
