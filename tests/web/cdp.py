# SPDX-License-Identifier: MIT
"""Headless Chromium driven through its DevTools protocol on a pipe (--remote-debugging-pipe):
no package beyond Python's own. One page, its commands answered in order, its events kept."""

import base64
import json
import os
import subprocess
import tempfile
import time


class ChromiumError(RuntimeError):
    pass


class Chromium:
    def __init__(self, binary="/usr/bin/chromium", profile=None, extra_args=()):
        """`profile`: a folder of the browser's storage to keep between runs; a fresh one by default."""
        self._own_profile = None if profile else tempfile.TemporaryDirectory(prefix="marketday-chromium-")
        profile = profile or self._own_profile.name
        to_chrome_r, self._to_chrome = os.pipe()
        self._from_chrome, from_chrome_w = os.pipe()

        def plumb():
            # Chromium reads commands on descriptor 3 and writes answers on 4 (kept open by pass_fds).
            a, b = os.dup(to_chrome_r), os.dup(from_chrome_w)
            os.dup2(a, 3)
            os.dup2(b, 4)

        args = [binary, "--headless=new", "--remote-debugging-pipe", "--no-sandbox", "--disable-dev-shm-usage",
                "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--mute-audio",
                "--autoplay-policy=no-user-gesture-required", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--user-data-dir=" + profile, *extra_args, "about:blank"]
        self.process = subprocess.Popen(args, preexec_fn=plumb, pass_fds=(3, 4),
                                        stdout=subprocess.DEVNULL, stderr=None if os.environ.get("MD_CHROMIUM_LOG") else subprocess.DEVNULL)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self._buffer = b""
        self._next_id = 0
        self.events = []
        self.session = None
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True}, session=False)["sessionId"]
        for domain in ("Page", "Runtime"):
            self.send(domain + ".enable")

    def close(self):
        try:
            self.send("Browser.close", session=False)
        except (ChromiumError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_chrome)
        os.close(self._from_chrome)
        if self._own_profile:
            self._own_profile.cleanup()

    def _read_message(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_chrome, 1 << 20)
            if not chunk:
                raise ChromiumError("Chromium closed its pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=True):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            message["sessionId"] = self.session
        os.write(self._to_chrome, json.dumps(message).encode() + b"\0")
        while True:
            answer = self._read_message()
            if answer.get("id") == self._next_id:
                if "error" in answer:
                    raise ChromiumError("%s: %s" % (method, answer["error"].get("message")))
                return answer.get("result", {})
            if "method" in answer:
                self.events.append(answer)

    def evaluate(self, expression, await_promise=True):
        result = self.send("Runtime.evaluate", {"expression": expression, "awaitPromise": await_promise,
                                                "returnByValue": True})
        if "exceptionDetails" in result:
            raise ChromiumError("the page threw: %s" % result["exceptionDetails"].get("exception", {}).get("description"))
        return result["result"].get("value")

    def console_lines(self):
        """The page's console lines so far, as (level, text)."""
        lines = []
        for e in self.events:
            if e.get("method") == "Runtime.consoleAPICalled":
                p = e["params"]
                lines.append((p["type"], " ".join(str(a.get("value", a.get("description", ""))) for a in p["args"])))
            elif e.get("method") == "Runtime.exceptionThrown":
                lines.append(("exception", e["params"]["exceptionDetails"].get("exception", {}).get("description", "")))
        return lines

    def set_size(self, width, height, scale=1.0, mobile=False, touch=False):
        self.send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                          "deviceScaleFactor": scale, "mobile": mobile})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": touch, "maxTouchPoints": 1})

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(data))

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def wait_for(self, expression, timeout=30.0, interval=0.05, what=None):
        """Evaluates `expression` until it is truthy; returns its value."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = self.evaluate(expression)
            except ChromiumError:
                value = None  # the page is being replaced: ask the new one
            if value:
                return value
            if time.monotonic() > deadline:
                raise ChromiumError("timed out waiting for %s" % (what or expression))
            time.sleep(interval)
