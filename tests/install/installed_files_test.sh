#!/usr/bin/env bash
# What cmake --install lays out, in a fresh prefix: the program, its assets,
# the menu entry, the AppStream metainfo and the icons, accepted by
# desktop-file-validate and appstreamcli, and the licences of the game and of
# its fonts. Usage: installed_files_test.sh CMAKE BUILD_DIR APP_ID
set -uo pipefail
cmake=$1
build=$(cd "$2" && pwd)
id=$3
for tool in desktop-file-validate appstreamcli; do
    command -v "$tool" > /dev/null || { echo "FAIL: $tool is not installed (scripts/test installs it)"; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/ardessa-files.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
timeout -k 5 120 "$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" || { cat "$work/install.log"; exit 1; }
failed=0
check() {  # check WHAT COMMAND...
    local what=$1 out
    shift
    if out=$(timeout -k 5 120 "$@" 2>&1); then
        echo "ok $what"
    else
        echo "FAIL $what:"
        echo "$out"
        failed=1
    fi
}

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
check "bin/ardessa" test -x "$prefix/bin/ardessa"
check "assets" test -s "$prefix/share/ardessa/assets/sprites/BgGame.png"
check "fonts" test -s "$prefix/share/ardessa/assets/fonts/DejaVuSans-Bold.ttf"
check "the fonts' licence" grep -q "Bitstream Vera" "$prefix/share/ardessa/assets/fonts/LICENSE"
check "the game's licence" grep -q "MIT License" "$prefix/share/doc/ardessa/LICENSE"
check "the copyright file" grep -q "License: bitstream-vera" "$prefix/share/doc/ardessa/copyright"
check "the manual page" test -s "$prefix/share/man/man6/ardessa.6.gz"
for n in 16 32 48 64 128 256 512; do
    check "icon ${n}x$n" test -s "$prefix/share/icons/hicolor/${n}x$n/apps/$id.png"
done
check "desktop entry" desktop-file-validate "$desktop"
check "desktop entry's category" grep -qx 'Categories=Game;BoardGame;' "$desktop"
check "desktop entry's keywords" grep -q '^Keywords=.*keno' "$desktop"
# The installed game finds the installed assets by itself: its title screen
# comes out byte for byte as the build's game draws it from the build's assets
# (a screenshot is the same bytes for the same frame; without its assets it
# would be placeholders).
shot() {  # shot GAME NAME [ARGS...]
    local game=$1 name=$2
    shift 2
    mkdir -p "$work/$name"
    printf 'frames 3\nscreenshot %s\n' "$work/$name/title.png" |
        (cd "$work" && env -u ARDESSA_ASSETS timeout -k 5 120 "$game" --headless --seed 1 --data-dir "$work/$name" --script - "$@")
}
shot "$prefix/bin/ardessa" installed > /dev/null 2>&1
shot "$build/ardessa" built --assets "$build/assets" > /dev/null 2>&1
check "the installed game draws with its assets" cmp "$work/installed/title.png" "$work/built/title.png"
# --no-net: the screenshots' addresses are not fetched here.
check "metainfo" appstreamcli validate --no-net --pedantic "$metainfo"
check "metainfo, desktop entry and icons together" appstreamcli validate-tree --no-net "$prefix"
exit $failed
