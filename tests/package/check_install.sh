#!/usr/bin/env bash
# Installs the game into a scratch root and starts the installed copy headless:
#   check_install.sh BUILD_DIR install   `cmake --install` into a scratch prefix (quick, a ctest)
#   check_install.sh BUILD_DIR deb       `cpack -G DEB`, then `dpkg -x` of the package (CI)
# The installed game's picture must equal the build tree's own for the same
# start, so the installed content is whole and is the copy the game read.
# KEEP=1 leaves the scratch folder for looking at the pictures.
set -euo pipefail
build=$(cd "$1" && pwd)
mode=$2
app_id=com.corvane.solitaire
scratch=$(mktemp -d "${TMPDIR:-/tmp}/solitaire-install-XXXXXX")
[ -n "${KEEP:-}" ] || trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root=$scratch/root
case $mode in
  install)
    cmake --install "$build" --prefix "$root/usr" >/dev/null
    ;;
  deb)
    (cd "$build" && cpack -G DEB -B "$scratch/package" >/dev/null)
    deb=$(ls "$scratch"/package/*.deb)
    depends=$(dpkg-deb -f "$deb" Depends)
    echo "Depends: $depends"
    # The package names alone, one a line.
    names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
    dpkg-deb -x "$deb" "$root"
    # Every library the binary needs comes from a package it declares.
    needed=$(objdump -p "$root/usr/bin/solitaire" | awk '/NEEDED/ {print $2}')
    [ -n "$needed" ] || fail "the packaged binary needs no library: not the game"
    for lib in $needed; do
      path=$(ldd "$root/usr/bin/solitaire" | awk -v lib="$lib" '$1 == lib {print $3}')
      owner=""
      for p in "$path" "$(readlink -f "$path")"; do
        [ -n "$owner" ] || owner=$(dpkg -S "$p" 2>/dev/null | head -n1 | cut -d: -f1) || true
      done
      [ -n "$owner" ] || fail "no package on this machine owns $lib ($path)"
      grep -Fxq "$owner" <<<"$names" || fail "$lib comes from $owner, which the package does not depend on"
    done
    # What a fresh machine would do: apt finds every dependency in the archive it knows.
    apt-get install --simulate --no-install-recommends -q "$deb" >"$scratch/apt.txt" 2>&1 ||
      fail "apt cannot install the package: $(grep -m3 -E 'Depends|E:' "$scratch/apt.txt")"
    for font in fonts-dejavu-core fonts-droid-fallback fonts-nanum; do
      grep -Fxq "$font" <<<"$names" || fail "the package does not depend on $font"
    done
    ;;
  *) fail "mode is install or deb" ;;
esac

share=$root/usr/share
for f in bin/solitaire share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/solitaire/resources/local_paths share/solitaire/files/GooglePlay/common.assetbundle; do
  [ -s "$root/usr/$f" ] || fail "usr/$f is not installed"
done
for size in 16 24 32 48 64 128 256 512; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ -s "$icon" ] || fail "no ${size}x${size} icon"
  # PNG: the width and height are the big-endian words at bytes 16 and 20.
  read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$icon")
  [ $(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3)) -eq "$size" ] && [ $(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3)) -eq "$size" ] ||
    fail "the ${size}x${size} icon has another size"
done
grep -q "^Exec=solitaire$" "$share/applications/$app_id.desktop" || fail "the desktop entry does not start solitaire"
grep -q "^Icon=$app_id$" "$share/applications/$app_id.desktop" || fail "the desktop entry names another icon"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$share/applications/$app_id.desktop"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net --pedantic "$share/metainfo/$app_id.metainfo.xml"
fi

# The same start from both copies: a fixed clock, no ads, no help pages.
run() {
  "$1" --headless --data-dir "$scratch/$2" --screenshot "$scratch/$2.png" --clock 2024-03-20T10:00:00 \
    --no-tutorial --ads-no-fill --content-server http://127.0.0.1:9 >"$scratch/$2.log" 2>&1 ||
    fail "$1 exited with $? (log: $(tail -n 3 "$scratch/$2.log"))"
}
run "$root/usr/bin/solitaire" installed
run "$build/solitaire" built
[ -s "$scratch/installed.png" ] || fail "the installed game wrote no picture"
cmp -s "$scratch/installed.png" "$scratch/built.png" || fail "the installed game draws another picture than the build tree's"
echo "installed ($mode) game starts and draws the build tree's picture: $scratch/installed.png"
