#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate without a single remark
# (the tool exits 0 on hints, so its output must be empty as well).
# Usage: check_desktop_entry.sh FILE.desktop
set -uo pipefail
command -v desktop-file-validate >/dev/null || { echo "desktop-file-validate is not installed"; exit 77; }
out=$(desktop-file-validate "$1" 2>&1)
rc=$?
if [ $rc -ne 0 ] || [ -n "$out" ]; then
  echo "$out"
  echo "FAILED: desktop-file-validate $1"
  exit 1
fi
echo "ok: $1"
