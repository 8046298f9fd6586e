#!/usr/bin/env bash
# Draws win/tramlo.ico, the Windows program's icon, from gui/tramlo.svg at
# 16, 24, 32, 48 and 256 pixels (PNG images inside the icon file). Needs
# rsvg-convert (Debian's librsvg2-bin) and python3; the icon is kept in git,
# so only a change of the picture calls for this.
set -euo pipefail
cd "$(dirname "$0")/.."
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sizes=(16 24 32 48 256)
for s in "${sizes[@]}"; do
  rsvg-convert -w "$s" -h "$s" gui/tramlo.svg -o "$tmp/$s.png"
done
python3 - "$tmp" "${sizes[@]}" <<'PY'
import struct, sys
folder, sizes = sys.argv[1], [int(s) for s in sys.argv[2:]]
images = [open(f"{folder}/{s}.png", "rb").read() for s in sizes]
out = struct.pack("<HHH", 0, 1, len(images))
offset = 6 + 16 * len(images)
for s, data in zip(sizes, images):
    out += struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(data), offset)
    offset += len(data)
open("win/tramlo.ico", "wb").write(out + b"".join(images))
PY
