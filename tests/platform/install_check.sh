#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# An installed game runs from wherever it was installed: `cmake --install` into a temporary prefix,
# then the installed program reaches the main scene with the assets it carries. A copy of the
# program on its own says what it misses, and finds the assets again through MARKETDAY_ASSETS.
#
# Usage: tests/platform/install_check.sh BUILD_DIR
set -euo pipefail
build="${1:?usage: install_check.sh BUILD_DIR}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "install check: $*" >&2; exit 1; }

scene_of() {  # runs the game headless and prints the scene it shows at the end
  HOME="$work/home" "$@" --headless --frames 150 --prefs "$work/prefs.json" --dump - 2>/dev/null |
    python3 -c 'import json, sys; print(json.load(sys.stdin)["scene"])'
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
[ -x "$work/prefix/bin/marketday" ] || fail "no program in bin/"
[ -f "$work/prefix/share/marketday/build.json" ] || fail "no assets in share/marketday/"
[ -f "$work/prefix/share/applications/com.marketday.kids.desktop" ] || fail "no desktop entry"
[ -f "$work/prefix/share/metainfo/com.marketday.kids.metainfo.xml" ] || fail "no metainfo"
[ -f "$work/prefix/share/icons/hicolor/256x256/apps/marketday.png" ] || fail "no icon"
[ "$(scene_of "$work/prefix/bin/marketday")" = "MainScene" ] || fail "the installed game did not reach the main scene"

mkdir "$work/alone"
cp "$work/prefix/bin/marketday" "$work/alone/"
if out="$(HOME="$work/home" "$work/alone/marketday" --headless --frames 5 --prefs "$work/prefs.json" 2>&1)"; then
  fail "a copy without assets started"
fi
grep -q "build.json" <<<"$out" || fail "a copy without assets did not say what it misses: $out"
[ "$(MARKETDAY_ASSETS="$work/prefix/share/marketday" scene_of "$work/alone/marketday")" = "MainScene" ] ||
  fail "MARKETDAY_ASSETS did not lead the copy to the assets"
echo "install check passed"
