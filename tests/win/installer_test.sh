#!/usr/bin/env bash
# The installer under Wine, in a Wine prefix of its own: a silent install
# puts both programs into Program Files\Tramlo with a Start menu entry and
# an entry in the list of installed programs; the installed tramlo-cli.exe
# runs; the silent uninstaller leaves nothing behind.
set -euo pipefail
setup=$1
export WINEPREFIX=$(mktemp -d)
export WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

wineboot -i >/dev/null 2>&1
programs="$WINEPREFIX/drive_c/Program Files/Tramlo"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tramlo'

wine "$setup" /S
wineserver -w
for f in tramlo.exe tramlo-cli.exe LICENSE.txt uninstall.exe; do
  [ -f "$programs/$f" ] || fail "$f is not installed"
done
ls "$menu" | grep -q '^Tramlo .*\.lnk$' || fail "no Start menu entry"
wine reg query "$key" /v DisplayVersion | grep -q '1\.4\.1' || fail "not in the list of installed programs"
version=$(wine "C:\\Program Files\\Tramlo\\tramlo-cli.exe" --version | tr -d '\r')
[ "$version" = "tramlo-cli 1.4.1" ] || fail "installed tramlo-cli.exe --version says: $version"

wine "C:\\Program Files\\Tramlo\\uninstall.exe" /S
wineserver -w
for _ in $(seq 1 30); do [ -e "$programs" ] || break; sleep 1; done
[ ! -e "$programs" ] || fail "the uninstaller left $(ls "$programs")"
! ls "$menu" | grep -q '^Tramlo' || fail "the Start menu entry is left"
! wine reg query "$key" >/dev/null 2>&1 || fail "the list of installed programs still names Tramlo"
echo "1 passed, 0 failed"
