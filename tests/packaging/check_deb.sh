#!/usr/bin/env bash
# Builds the Debian package of a build with cpack into a temporary folder and
# checks what it holds, its control fields and its computed dependencies.
# Usage: check_deb.sh BUILD_DIR ID VERSION [CPACK]
set -uo pipefail
build=$1 id=$2 version=$3 cpack=${4:-cpack}
for tool in "$cpack" dpkg dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
fail() { echo "FAILED: $*"; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
"$cpack" --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack -G DEB"; }
deb="$tmp/tramlo_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$tmp"; fail "no $(basename "$deb")"; }

# Every file of the package, and nothing else (no tramlo-screenshots, no tests).
files=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
expected=$(sort <<EOT
./usr/bin/tramlo
./usr/bin/tramlo-cli
./usr/share/applications/$id.desktop
./usr/share/doc/tramlo/copyright
./usr/share/icons/hicolor/scalable/apps/tramlo.svg
./usr/share/metainfo/$id.metainfo.xml
EOT
)
[ "$files" = "$expected" ] || { diff <(echo "$expected") <(echo "$files"); fail "the package's files"; }

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tramlo ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
for f in Maintainer Section Description; do
  [ -n "$(field $f)" ] || fail "no $f"
done
# A synopsis line, then a longer text that does not begin by repeating it.
synopsis=$(field Description | sed -n 1p)
long=$(field Description | sed -n '2s/^ //p')
[ -n "$long" ] && [ "$long" != "$synopsis" ] || fail "Description: $(field Description)"

# Dependencies as dpkg-shlibdeps computed them from the programs: the C and
# C++ runtimes and Qt's widgets, each with a lowest version.
depends=$(field Depends)
echo "Depends: $depends"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  [[ ", $depends" =~ ", $lib (>= " ]] || fail "Depends names no $lib with a version"
done
[[ "$depends" != *-dev* ]] || fail "Depends names a development package"

# The packaged programs run, and the desktop data fits together as installed.
dpkg-deb -x "$deb" "$tmp/root"
[ "$("$tmp/root/usr/bin/tramlo-cli" --version)" = "tramlo-cli $version" ] || fail "the packaged tramlo-cli --version"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate-tree --no-net "$tmp/root" || fail "appstreamcli validate-tree"
fi
echo "ok: $(basename "$deb")"
