#!/usr/bin/env bash
# The AppStream metadata validates strictly (any remark above pedantic
# fails), and it is the metadata of this id and version.
# Usage: check_metainfo.sh FILE.metainfo.xml ID VERSION
set -uo pipefail
file=$1 id=$2 version=$3
command -v appstreamcli >/dev/null || { echo "appstreamcli is not installed"; exit 77; }
appstreamcli validate --no-net --strict --explain "$file" || { echo "FAILED: appstreamcli validate $file"; exit 1; }
grep -q "<id>$id</id>" "$file" || { echo "FAILED: the component's id is not $id"; exit 1; }
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$file" ||
  { echo "FAILED: the launchable is not $id.desktop"; exit 1; }
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$file" ||
  { echo "FAILED: no release $version with its date"; exit 1; }
echo "ok: $file"
