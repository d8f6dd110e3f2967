#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The browser build's acceptance: the built site served from 127.0.0.1 and played in headless
Chromium with one finger, reading positions from the game's own state dump.

  - a shopping game from the main scene's carousel to "Congratulations!\\nYou got all the items";
  - the tutorial key kept after a reload and after the browser was closed and opened again;
  - a fruit slice round played to its end;
  - screenshots at 1280x800, 800x1280 and 390x844 (and the turn picture on a portrait touch screen);
  - the game starting with its server gone, from what the service worker kept;
  - a browser whose language is Spanish: the page's own words in Spanish, and the game speaking
    Spanish with espeak-ng's voice, fetched on the first visit and kept for the next one offline;
  - no error or warning in the console, none thrown.

Usage: tests/web/browser_test.py SITE_DIR SHOTS_DIR"""

import os
import re
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data"))

from cdp import Chromium, ChromiumError  # noqa: E402
from game_page import GamePage  # noqa: E402
from site_server import SiteServer  # noqa: E402
import play  # noqa: E402
from check_catalogues import LOCALE, entries  # noqa: E402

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


# "voice: 1.42 s of voice made in 35 ms: PHRASE", the page's line for each phrase it voices.
MADE = re.compile(r"^voice: ([0-9.]+) s of voice made in ([0-9]+) ms: (.*)$", re.S)


def voiced(page, since):
    """{phrase: (seconds of sound, milliseconds to make)} of what the page voiced after the first
    `since` console lines (those of the pages before)."""
    found = {}
    for _, text in page.chrome.console_lines()[since:]:
        m = MADE.match(text)
        if m:
            found[m.group(3)] = (float(m.group(1)), int(m.group(2)))
    return found


def wait_for_spanish_voice(page, spanish, since, timeout=25):
    """Plays on (the present of the day, the carousel) until a Spanish phrase has been voiced."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        made = voiced(page, since)
        said = [p for p in made if p in spanish]
        if said:
            return (said[0], *made[said[0]])
        play.collect_daily_reward(page)
        page.read()
        if page.shown("Canvas/Games/ButtonForward"):
            page.tap("Canvas/Games/ButtonForward", settle=2.0)
    return None, 0.0, 0


def spanish_road(checks, site, shots):
    """The browser asks for Spanish (as --lang es does on the desktop): the page's words, the voice."""
    english = {key[1] for key in entries(LOCALE / "marketday.pot")}
    spanish = {e["translations"][0] for e in entries(LOCALE / "es.po").values() if e.get("translations")} - english
    server = SiteServer(site)
    profile = tempfile.TemporaryDirectory(prefix="marketday-profile-")
    chrome = Chromium(profile=profile.name, extra_args=("--lang=es", "--accept-lang=es"))
    try:
        page = GamePage(chrome, server.url + "index.html")
        page.open(800, 1280, touch=True)
        page.wait_for_scene("MainScene")
        time.sleep(1)
        turn = chrome.evaluate("document.querySelector('#turn h1').textContent")
        checks.expect(turn == "Gira tu tableta" and chrome.evaluate("document.documentElement.lang") == "es",
                      "the page's own words follow the browser's Spanish (%r)" % turn)
        page.screenshot(os.path.join(shots, "turn-es-800x1280.png"))

        since = len(chrome.console_lines())
        page.open(1280, 800)
        page.wait_for_scene("MainScene")
        phrase, seconds, ms = wait_for_spanish_voice(page, spanish, since)
        said = page.read()["speech"]["said"]
        checks.expect(phrase is not None and seconds > 0.2 and phrase in said,
                      "the game says %r in Spanish with a voice of %.2f s (made in %d ms)" % (phrase, seconds, ms))
        arrived = [t for _, t in chrome.console_lines()[since:] if t.startswith('voice: "es" arrived')]
        print("      " + (arrived[0] if arrived else "the Spanish voice's data did not arrive"), flush=True)
        no_faults(checks, page, "in Spanish")

        # The service worker keeps the voice it was asked for: the next visit speaks Spanish offline.
        kept = chrome.wait_for("caches.keys().then(n => Promise.all(n.map(k => caches.open(k).then(c => c.match('voices/es_dict')))))"
                               ".then(found => found.some(Boolean))", timeout=20, what="the Spanish voice to be kept")
        server.close()
        since = len(chrome.console_lines())
        page.reload()
        page.wait_for_scene("MainScene")
        phrase, seconds, ms = wait_for_spanish_voice(page, spanish, since)
        checks.expect(kept and phrase is not None and seconds > 0.2,
                      "with the server gone the next visit speaks Spanish from what was kept (%r, made in %d ms)" % (phrase, ms))
        no_faults(checks, page, "in Spanish offline")
    finally:
        chrome.close()
        server.close()
        profile.cleanup()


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
    try:
        spanish_road(checks, site, shots)
    except (ChromiumError, KeyError, TypeError) as e:
        traceback.print_exc()
        checks.expect(False, "the Spanish road ran to its end (%s)" % e)
    print("%d checks failed" % len(checks.failed) if checks.failed else "all browser checks passed")
    return 1 if checks.failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1], sys.argv[2]))
