# SPDX-License-Identifier: MIT
"""The game's page in Chromium, played the way a child plays it: one finger, at the places the
game's own state dump gives for what is on the screen (screen pixels, origin at the lower left)."""

import json
import time

from cdp import Chromium, ChromiumError


class GamePage:
    def __init__(self, chromium: Chromium, url: str):
        self.chrome = chromium
        self.url = url
        self.width = self.height = 0
        self.scale = 1.0
        self.dump = {}
        self.objects = {}

    def open(self, width, height, scale=1.0, touch=True):
        self.width, self.height, self.scale = width, height, scale
        self.chrome.set_size(width, height, scale, mobile=False, touch=touch)
        self._mark_page()
        self.chrome.navigate(self.url)
        self.wait_until_running()

    def reload(self):
        self._mark_page()
        self.chrome.send("Page.reload", {"ignoreCache": False})
        self.wait_until_running()

    def _mark_page(self):
        # The page being left carries a mark, so that waiting for the game never finds the old one.
        self.chrome.evaluate("window.marketDayLeft = true")

    def wait_until_running(self, timeout=60):
        self.chrome.wait_for("!window.marketDayLeft && window.marketDay && window.Module && window.Module.calledRun === true",
                             timeout=timeout, what="the game to start")

    # --- the state -----------------------------------------------------------------------------
    def read(self):
        # Read between frames, as text: the frame times measured while playing stay the game's own.
        self.dump = json.loads(self.chrome.evaluate("marketDay.dumpAfterFrame()"))
        self.objects = {}

        def index(o):
            self.objects[o["path"]] = o
            for c in o.get("children", []):
                index(c)

        for root in self.dump["objects"]:
            index(root)
        return self.dump

    def scene(self):
        return self.chrome.evaluate("marketDay.scene()")

    def at(self, path):
        if path not in self.objects:
            raise ChromiumError('the dump has no "%s" (scene %s)' % (path, self.dump.get("scene")))
        return self.objects[path]

    def active(self, path):
        o = self.objects.get(path)
        return bool(o and o.get("activeInHierarchy"))

    def shown(self, path):
        o = self.objects.get(path)
        return bool(o and o.get("activeInHierarchy") and o.get("screenRect"))

    def centre(self, path):
        """Where an object shows, in the page's CSS pixels from its top left."""
        rect = self.at(path).get("screenRect")
        if not rect:
            raise ChromiumError('"%s" is not drawn' % path)
        x, y, w, h = rect
        return self.from_screen(x + w / 2, y + h / 2)

    def from_screen(self, x, y):
        device_height = round(self.height * self.scale)
        return x / self.scale, (device_height - y) / self.scale

    def wait_for_scene(self, name, timeout=30):
        deadline = time.monotonic() + timeout
        while self.scene() != name:
            if time.monotonic() > deadline:
                raise ChromiumError("timed out waiting for the scene %s (at %s)" % (name, self.scene()))
            time.sleep(0.1)
        self.read()

    def wait_until(self, test, timeout=15, what="the game"):
        deadline = time.monotonic() + timeout
        while True:
            self.read()
            if test():
                return
            if time.monotonic() > deadline:
                raise ChromiumError("timed out waiting for %s" % what)
            time.sleep(0.1)

    # --- one finger ----------------------------------------------------------------------------
    def tap(self, path, settle=0.6):
        x, y = self.centre(path)
        self.tap_at(x, y, settle)

    def tap_at(self, x, y, settle=0.6):
        self.chrome.touch("touchStart", x, y)
        time.sleep(0.05)
        self.chrome.touch("touchEnd", x, y)
        time.sleep(settle)
        self.read()

    def drag(self, start, end, seconds=0.6, settle=0.8):
        (x0, y0), (x1, y1) = start, end
        self.chrome.touch("touchStart", x0, y0)
        steps = max(2, int(seconds / 0.02))
        for i in range(1, steps + 1):
            t = i / steps
            self.chrome.touch("touchMove", x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
            time.sleep(seconds / steps)
        time.sleep(0.1)
        self.chrome.touch("touchEnd", x1, y1)
        time.sleep(settle)
        self.read()

    def screenshot(self, path):
        self.chrome.screenshot(path)

    def console_faults(self):
        """Console lines that report a fault: the game's errors and warnings, and anything thrown."""
        return [text for level, text in self.chrome.console_lines()
                if level in ("error", "exception") or (level == "warning" and text.startswith(("warning: ", "marketday:")))]
