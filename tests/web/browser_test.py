#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The browser build's acceptance: the built site served from 127.0.0.1 and played in headless
Chromium with one finger, reading positions from the game's own state dump.

  - a shopping game from the main scene's carousel to "Congratulations!\\nYou got all the items";
  - the tutorial key kept after a reload and after the browser was closed and opened again;
  - a fruit slice round played to its end;
  - screenshots at 1280x800, 800x1280 and 390x844 (and the turn picture on a portrait touch screen);
  - the game starting with its server gone, from what the service worker kept;
  - no error or warning in the console, none thrown.

Usage: tests/web/browser_test.py SITE_DIR SHOTS_DIR"""

import os
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from cdp import Chromium, ChromiumError  # noqa: E402
from game_page import GamePage  # noqa: E402
from site_server import SiteServer  # noqa: E402
import play  # noqa: E402

WIN_TEXT = "Congratulations!\nYou got all the items"


class Checks:
    def __init__(self):
        self.failed = []

    def expect(self, ok, what):
        print(("ok    " if ok else "FAIL  ") + what, flush=True)
        if not ok:
            self.failed.append(what)


def no_faults(checks, page, when):
    faults = page.console_faults()
    checks.expect(not faults, "no error or warning in the console " + when + ("" if not faults else ": " + " | ".join(faults[:5])))


def main(site, shots):
    os.makedirs(shots, exist_ok=True)
    server = SiteServer(site)
    checks = Checks()
    profile = tempfile.TemporaryDirectory(prefix="marketday-profile-")
    url = server.url + "index.html"
    try:
        chrome = Chromium(profile=profile.name)
        try:
            page = GamePage(chrome, url)
            page.open(1280, 800)
            page.wait_for_scene("MainScene")
            checks.expect(True, "the site loads and reaches the main scene")
            checks.expect(page.at("Canvas/Scenery/Sky")["screenRect"][2:] == [1280, 800],
                          "the canvas fills the 1280x800 page at its pixel size")

            play.open_game(page, "EntryShopping", "MiniGameShopping")
            text = play.play_shopping(page)
            checks.expect(text == WIN_TEXT, "the shopping game plays to its win screen (%r)" % text)
            time.sleep(2.5)  # the stars and the buttons come in
            page.screenshot(os.path.join(shots, "shopping-won-1280x800.png"))
            checks.expect(page.dump["prefs"].get("ShoppingTut") == 1, "the shopping tutorial key is stored")
            no_faults(checks, page, "while shopping")

            page.reload()
            page.wait_for_scene("MainScene")
            checks.expect(page.dump["prefs"].get("ShoppingTut") == 1, "the tutorial key is still there after a reload")

            play.open_game(page, "EntryFruitSlice", "MiniGameFruitSlice")
            ending, swipes = play.play_fruit_slice(page)
            # The clock ends a round (on the win screen or the dialog below 1000), or a sliced bomb does.
            checks.expect(ending.startswith("Time is up!") or ending in ("Time's up", "Game Over!"),
                          "a fruit slice round plays to its end (%r after %d swipes)" % (ending, swipes))
            time.sleep(2.5)
            page.screenshot(os.path.join(shots, "fruitslice-end-1280x800.png"))
            no_faults(checks, page, "while slicing fruit")
        finally:
            chrome.close()

        # The browser closed and opened again: the storage is still there.
        chrome = Chromium(profile=profile.name)
        try:
            page = GamePage(chrome, url)
            page.open(1280, 800)
            page.wait_for_scene("MainScene")
            checks.expect(page.dump["prefs"].get("ShoppingTut") == 1,
                          "the tutorial key is still there after the browser was closed")
            time.sleep(2)
            page.screenshot(os.path.join(shots, "main-1280x800.png"))
            for width, height, scale in ((800, 1280, 1.0), (390, 844, 3.0)):
                page.open(width, height, scale=scale, touch=False)
                page.wait_for_scene("MainScene")
                time.sleep(3)
                page.read()
                sky = page.at("Canvas/Scenery/Sky")["screenRect"]
                checks.expect(sky[2:] == [round(width * scale), round(height * scale)],
                              "at %dx%d (pixel ratio %g) the canvas has the screen's pixels (%s)" % (width, height, scale, sky[2:]))
                page.screenshot(os.path.join(shots, "main-%dx%d.png" % (width, height)))
            # A portrait touch screen that cannot be locked shows the turn picture over the landscape game.
            page.open(800, 1280, touch=True)
            page.wait_for_scene("MainScene")
            time.sleep(1)
            turn_shown = chrome.evaluate("!document.getElementById('turn').hidden")
            checks.expect(turn_shown, "a portrait touch screen shows the turn picture for the landscape main scene")
            page.screenshot(os.path.join(shots, "turn-800x1280.png"))
            no_faults(checks, page, "after the restart")

            # No server any more: the service worker serves the whole game from what it kept.
            server.close()
            page.reload()
            page.wait_for_scene("MainScene")
            checks.expect(True, "the game starts again with its server gone")
        finally:
            chrome.close()
    except (ChromiumError, KeyError, TypeError) as e:
        traceback.print_exc()
        checks.expect(False, "the browser road ran to its end (%s)" % e)
    finally:
        server.close()
        profile.cleanup()
    print("%d checks failed" % len(checks.failed) if checks.failed else "all browser checks passed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
