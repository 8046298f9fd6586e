#!/usr/bin/env bash
# The installer under Wine, in a Wine prefix of its own, on the virtual X
# server of xvfb-run:
# - a silent install in Russian puts both programs into Program
#   Files\Tramlo, one Start menu entry and the uninstall entry with its
#   values; the installed tramlo-cli.exe runs;
# - a silent install in English over it, after an earlier version's entry
#   named in Russian, leaves one Start menu entry;
# - the uninstaller, started while tramlo.exe runs, opens in the install's
#   language without asking for one, asks to close the window, and after
#   Retry with the window closed removes everything;
# - a silent uninstall while tramlo.exe runs ends with 3010 (a restart is
#   needed) and leaves the program to the restart, which removes it.
set -euo pipefail
setup=$1
export WINEPREFIX=$(mktemp -d)
export WINEDEBUG=-all
running=
trap '[ -n "$running" ] && kill "$running" 2>/dev/null; wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

wineboot -i >/dev/null 2>&1
programs="$WINEPREFIX/drive_c/Program Files/Tramlo"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tramlo'
win_programs='C:\Program Files\Tramlo'
value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z_]* *//p"; }
entries() { ls "$menu" | grep '^Tramlo' || true; }
install() { LC_ALL=$1 wine "$setup" /S; wineserver -w; }
# Waits up to 30 seconds for a window named $1; prints its id.
window() {
  for _ in $(seq 1 60); do
    xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 && return 0
    sleep 0.5
  done
  return 1
}
start_window() {
  wine "$win_programs\\tramlo.exe" >/dev/null 2>&1 &
  running=$!
  window 'Конвертер хистори' >/dev/null || fail "tramlo.exe did not show its window"
}
stop_window() { kill "$running"; wait "$running" 2>/dev/null || true; running=; }

install ru_RU.UTF-8
for f in tramlo.exe tramlo-cli.exe LICENSE.txt uninstall.exe; do
  [ -f "$programs/$f" ] || fail "$f is not installed"
done
[ "$(entries)" = "Tramlo.lnk" ] || fail "Start menu entries: $(entries)"
while IFS='|' read -r name expected; do
  [ "$(value "$name")" = "$expected" ] || fail "$name is '$(value "$name")', not '$expected'"
done <<EOF
DisplayName|Tramlo 1.4.1
DisplayVersion|1.4.1
Publisher|The Tramlo developers
DisplayIcon|$win_programs\\tramlo.exe
InstallLocation|$win_programs
UninstallString|"$win_programs\\uninstall.exe"
QuietUninstallString|"$win_programs\\uninstall.exe" /S
NoModify|0x1
NoRepair|0x1
Installer Language|1049
EOF
size=$(( $(value EstimatedSize) ))
files=$(du -sk --apparent-size "$programs" | cut -f1)
[ $((size - files)) -ge -8 ] && [ $((size - files)) -le 8 ] || fail "EstimatedSize $size KB for $files KB of files"
version=$(wine "$win_programs\\tramlo-cli.exe" --version | tr -d '\r')
[ "$version" = "tramlo-cli 1.4.1" ] || fail "installed tramlo-cli.exe --version says: $version"

# An earlier version named its entry in the language of its install.
cp "$menu/Tramlo.lnk" "$menu/Tramlo — конвертер хистори.lnk"
printf '\xef\xbb\xbfWindows Registry Editor Version 5.00\r\n\r\n[%s]\r\n"ShortcutName"="%s"\r\n' \
  "${key/HKLM/HKEY_LOCAL_MACHINE}" 'Tramlo — конвертер хистори' | iconv -f UTF-8 -t UTF-16LE > "$WINEPREFIX/drive_c/old.reg"
wine regedit /s 'C:\old.reg'
wineserver -w
install C.UTF-8
[ "$(entries)" = "Tramlo.lnk" ] || fail "Start menu entries after a reinstall in English: $(entries)"
[ "$(value 'Installer Language')" = 1033 ] || fail "the reinstall kept the language $(value 'Installer Language')"

# Uninstalling while the window runs: asked to close it, then Retry.
start_window
wine "$win_programs\\uninstall.exe" >/dev/null 2>&1 &
page=$(window 'Tramlo 1.4.1 Uninstall') || fail "the uninstaller did not open in English"
! xdotool search --onlyvisible --name 'Installer Language' >/dev/null 2>&1 || fail "the uninstaller asked for a language"
xdotool windowfocus --sync "$page" key Return
for _ in $(seq 1 60); do
  [ "$(xdotool search --onlyvisible --name 'Tramlo 1.4.1 Uninstall' 2>/dev/null | wc -l)" -ge 2 ] && break
  sleep 0.5
done
question=$(xdotool search --onlyvisible --name 'Tramlo 1.4.1 Uninstall' | grep -v "^$page\$" | head -1)
[ -n "$question" ] || fail "the uninstaller did not ask to close the window"
[ -f "$programs/tramlo.exe" ] || fail "tramlo.exe was removed before the question was answered"
stop_window
xdotool windowfocus --sync "$question" key Return  # Retry
for _ in $(seq 1 60); do
  wine reg query "$key" >/dev/null 2>&1 || break
  sleep 0.5
done
! wine reg query "$key" >/dev/null 2>&1 || fail "the list of installed programs still names Tramlo after Retry"
[ ! -e "$programs" ] || fail "Retry left $(ls "$programs")"
[ -z "$(entries)" ] || fail "the Start menu entry is left: $(entries)"
wineserver -k  # the last page

# A silent uninstall while the window runs: the restart removes it.
install C.UTF-8
start_window
cp "$programs/uninstall.exe" "$WINEPREFIX/drive_c/uninstall-copy.exe"
status=0
# As the uninstaller runs itself from a copy, which the system waits for:
# "_?=" takes the rest of the command line, unquoted.
wine cmd /c "C:\\uninstall-copy.exe /S _?=$win_programs" || status=$?
# 3010 as a process status seen from Linux: its low eight bits.
[ "$status" = $((3010 % 256)) ] || fail "the silent uninstall ended with $status while tramlo.exe ran"
[ -f "$programs/tramlo.exe" ] || fail "tramlo.exe was removed while it ran"
stop_window
wineserver -w
wineboot -r >/dev/null 2>&1
wineserver -w
[ ! -e "$programs" ] || fail "the restart left $(ls "$programs")"
[ -z "$(entries)" ] || fail "the Start menu entry is left: $(entries)"
echo "1 passed, 0 failed"
