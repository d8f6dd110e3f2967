#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The game in a real window, under a virtual X display: the gallery opens, a click of the mouse on
# its popup's OK button closes the popup, and closing the window quits cleanly (status 0, with the
# state dump a normal quit writes).
#
# Usage: tests/platform/window_check.sh MARKETDAY [SCREENSHOT.png]
#   MARKETDAY   the game's executable
#   SCREENSHOT  where to save a picture of the screen after the click (needs ImageMagick's import)
# Exits 77, which CTest reports as skipped, when xvfb-run, xdotool or python3 is missing.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"

if [ "${1:-}" != "--inside" ]; then
  game="${1:?usage: window_check.sh MARKETDAY [SCREENSHOT.png]}"
  shot="${2:-}"
  for tool in xvfb-run Xvfb xauth xdotool python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "window check skipped: $tool is not installed"
      exit 77
    fi
  done
  [ -x "$game" ] || { echo "window check: no executable at $game" >&2; exit 1; }
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  xvfb-run -a -s "-screen 0 1280x720x24" "$0" --inside "$game" "$work" "$shot"
  exit $?
fi

# Inside the virtual display.
game="$2" work="$3" shot="$4"
fail() {
  echo "window check failed: $*" >&2
  [ -f "$work/log.txt" ] && sed 's/^/  log: /' "$work/log.txt" >&2
  exit 1
}

SDL_AUDIODRIVER=dummy "$game" --scene Gallery --prefs "$work/prefs.json" --log "$work/log.txt" \
  --dump "$work/dump.json" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Market Day$' | head -n 1)" ||
  fail "no window called \"Market Day\" appeared"
# The popup opens by itself a moment after the scene starts.
sleep 4
kill -0 "$pid" 2>/dev/null || fail "the game ended before it was clicked"

# The popup's OK button: canvas (528, -252) from the centre, y up; the window's pixels start at
# its top left.
xdotool mousemove --window "$window" 1168 612
sleep 0.3
xdotool click 1
sleep 1.5
if [ -n "$shot" ] && command -v import >/dev/null 2>&1; then import -window root "$shot"; fi

# Closing the window as a window manager would.
python3 "$here/close_window.py" "$window" || fail "the window could not be closed"

status=0
timeout 30 tail --pid="$pid" -f /dev/null || fail "the game did not quit after its window was closed"
wait "$pid" || status=$?
trap - EXIT
[ "$status" -eq 0 ] || fail "the game quit with status $status"
[ -s "$work/dump.json" ] || fail "the quit wrote no state dump"

python3 - "$work/dump.json" <<'EOF' || fail "the click did not reach the popup's OK button"
import json, sys
def find(objects, path):
    for o in objects:
        if o["path"] == path:
            return o
        found = find(o["children"], path)
        if found:
            return found
popup = find(json.load(open(sys.argv[1]))["objects"], "Canvas/Popup/Panel")
state = popup and popup.get("state")
print("popup after the click:", state)
sys.exit(0 if state == "Closed" else 1)
EOF
echo "window check passed: the window opened, the click closed the popup, closing the window quit with status 0"
