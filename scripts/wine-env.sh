# Sourced by the scripts that run Windows programs: Wine in a prefix of the
# build's own (made without a question on first use: no Mono or Gecko
# installers, no messages), quiet.
export WINEPREFIX="${WINEPREFIX:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build/wineprefix}"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  DISPLAY= wine wineboot --init >/dev/null 2>&1 || true
  wineserver -w || true
fi
