#!/usr/bin/env bash
# Takes the Windows window's screenshots under Wine, at 100 % and 150 %:
# docs/screenshots/windows-main.png and windows-main-150.png. Run after
# scripts/build-windows.sh; needs Xvfb, openbox (for the window's frame),
# xdotool, xwininfo (x11-utils) and ImageMagick's import.
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
export WINEPREFIX=$(mktemp -d) WINEDEBUG=-all DISPLAY=:${SCREENSHOT_DISPLAY:-93}
Xvfb "$DISPLAY" -screen 0 1024x768x24 >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill $wm $xvfb 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
wineboot -i >/dev/null 2>&1
# The program in a folder of its own, so that its fields show that folder.
mkdir -p "$WINEPREFIX/drive_c/Tramlo"
cp build/windows/bin/tramlo.exe "$WINEPREFIX/drive_c/Tramlo/"
for dpi in 96 144; do
  wineserver -k 2>/dev/null || true
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d $dpi /f >/dev/null 2>&1
  wineserver -w
  (cd "$WINEPREFIX/drive_c/Tramlo" && wine 'C:\Tramlo\tramlo.exe' >/dev/null 2>&1 &)
  for _ in $(seq 1 30); do
    window=$(xdotool search --onlyvisible --name 'Конвертер хистори' 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    sleep 1
  done
  sleep 2
  frame=$(xwininfo -id "$window" -tree | awk '/Parent window id/{print $4}')
  name=windows-main.png
  [ $dpi = 96 ] || name=windows-main-150.png
  import -window "$frame" "$out/$name"
done
