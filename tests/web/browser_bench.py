#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Measures the browser build (a benchmark, run on purpose; nothing here fails on a number):

  - the site's size by file, and what a first-time visitor is sent with gzip (goal: under 8 MB;
    the voices of the languages other than English come later, when one is chosen);
  - the time from opening the page to the first frame of the main scene (goal: under 2 s);
  - a fruit slice round at 1280x800: frames a second, the longest frame, frames over 20 ms, and
    the game's own work per frame (goal: 60 a second, none over 20 ms);
  - the CPU of all Chromium's processes while the main scene stands idle (goal: under 0.15 core).

The machine's load is printed before and after: on a busy machine the frame times say more about
the others' work than about the game's (`taskset -c 8-11 scripts/web --bench` keeps it to a few cores).

Usage: tests/web/browser_bench.py SITE_DIR"""

import gzip
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from cdp import Chromium  # noqa: E402
from game_page import GamePage  # noqa: E402
from site_server import SiteServer  # noqa: E402
import play  # noqa: E402

# Runs in the page before anything else: notes when the main scene first shows, and, once asked,
# every frame's start and the game's own work in it.
FRAME_PROBE = """
window.marketDayBench = { mainSceneMs: 0, frames: [], work: [], recording: false };
(function watch() {
  var b = window.marketDayBench, M = window.Module;
  if (!b.mainSceneMs && M && M._md_scene_name && M.calledRun && M.UTF8ToString(M._md_scene_name()) === 'MainScene') {
    // The scene is drawn in the frame after the one that loads it.
    requestAnimationFrame(function () { b.mainSceneMs = performance.now(); });
  }
  if (M && !M.preMainLoop) {
    var start = 0;
    M.preMainLoop = function () { start = performance.now(); if (b.recording) b.frames.push(start); };
    M.postMainLoop = function () { if (b.recording) b.work.push(performance.now() - start); };
  }
  if (!b.mainSceneMs) requestAnimationFrame(watch);
})();
"""


def site_sizes(site):
    rows = []
    for root, _, files in os.walk(site):
        for name in files:
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                data = f.read()
            rows.append((os.path.relpath(path, site), len(data), len(gzip.compress(data, 9))))
    rows.sort(key=lambda r: -r[1])
    print("%-28s %12s %12s" % ("file", "bytes", "gzip bytes"))
    for name, raw, packed in rows:
        print("%-28s %12d %12d" % (name, raw, packed))
    total_raw, total_packed = sum(r[1] for r in rows), sum(r[2] for r in rows)
    print("%-28s %12d %12d" % ("all", total_raw, total_packed))
    # The voices of the other languages are fetched only when one is chosen (web/voices.js).
    voices = [r for r in rows if r[0].startswith("voices" + os.sep)]
    voices_raw, voices_packed = sum(r[1] for r in voices), sum(r[2] for r in voices)
    print("%-28s %12d %12d" % ("voices/ (later, on request)", voices_raw, voices_packed))
    print("first visit, compressed: %.2f MB (goal under 8 MB)" % ((total_packed - voices_packed) / 1e6))


def _process_kind(pid):
    """Chromium's name for a process's part: renderer, gpu-process, utility...; the browser's own has none."""
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            args = f.read().decode(errors="replace").replace("\0", " ").split()
    except OSError:
        return "browser"
    return next((a[len("--type="):] for a in args if a.startswith("--type=")), "browser")


def process_tree_cpu_seconds(root_pid):
    """User and system CPU seconds of a process and all its descendants, from /proc, by kind of process."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append((int(entry), fields))
            except OSError:
                continue
    ticks = os.sysconf("SC_CLK_TCK")
    with open("/proc/%d/stat" % root_pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    seconds, todo = {"browser": (int(fields[11]) + int(fields[12])) / ticks}, [root_pid]
    while todo:
        for pid, fields in children.get(todo.pop(), []):
            kind = _process_kind(pid)
            seconds[kind] = seconds.get(kind, 0.0) + (int(fields[11]) + int(fields[12])) / ticks
            todo.append(pid)
    return seconds


def frame_report(frames, work):
    gaps = [b - a for a, b in zip(frames, frames[1:])]
    seconds = (frames[-1] - frames[0]) / 1000
    print("fruit slice at 1280x800: %d frames in %.1f s: %.1f a second" % (len(gaps), seconds, len(gaps) / seconds))
    print("  longest frame %.1f ms, frames over 20 ms: %d, over 33 ms: %d" %
          (max(gaps), sum(g > 20 for g in gaps), sum(g > 33.4 for g in gaps)))
    work_sorted = sorted(work)
    print("  the game's work per frame: median %.1f ms, 99th percentile %.1f ms, longest %.1f ms" %
          (work_sorted[len(work) // 2], work_sorted[int(len(work) * 0.99)], work_sorted[-1]))


def machine_load():
    """What else the machine is doing, for reading the figures: its load beside the cores it has
    and the cores this run may use (taskset narrows them)."""
    with open("/proc/loadavg") as f:
        load = f.read().split()[0]
    return "machine load %s on %d cores; this run may use %d of them" % (load, os.cpu_count(), len(os.sched_getaffinity(0)))


def main(site):
    site_sizes(site)
    print(machine_load())
    server = SiteServer(site)
    chrome = Chromium()
    try:
        chrome.send("Page.addScriptToEvaluateOnNewDocument", {"source": FRAME_PROBE})
        page = GamePage(chrome, server.url + "index.html")
        page.open(1280, 800)
        ms = chrome.wait_for("window.marketDayBench.mainSceneMs", timeout=30)
        print("first visit: the main scene's first frame %.0f ms after the page was opened (goal under 2000)" % ms)
        page.reload()
        ms = chrome.wait_for("window.marketDayBench.mainSceneMs", timeout=30)
        print("second visit (kept by the service worker): %.0f ms" % ms)

        page.wait_for_scene("MainScene")
        play.collect_daily_reward(page)
        time.sleep(3)
        before, t0 = process_tree_cpu_seconds(chrome.process.pid), time.monotonic()
        time.sleep(10)
        after, elapsed = process_tree_cpu_seconds(chrome.process.pid), time.monotonic() - t0
        cores = {kind: (after[kind] - before.get(kind, 0.0)) / elapsed for kind in after}
        print("idle main scene: %.3f cores of CPU for all of Chromium's processes (goal under 0.15)" % sum(cores.values()))
        # Headless Chromium composites with SwiftShader, on the CPU: its GPU process is busy even
        # for a page that does not change, where a tablet's GPU would do that work.
        print("  by process: " + ", ".join("%s %.3f" % (k, v) for k, v in sorted(cores.items(), key=lambda kv: -kv[1]) if v >= 0.001))

        play.open_game(page, "EntryFruitSlice", "MiniGameFruitSlice")
        chrome.evaluate("marketDayBench.recording = true")
        ending, swipes = play.play_fruit_slice(page)
        chrome.evaluate("marketDayBench.recording = false")
        frames = chrome.evaluate("marketDayBench.frames")
        work = chrome.evaluate("marketDayBench.work")
        print("(the round: %r after %d swipes)" % (ending, swipes))
        frame_report(frames, work)
        print(machine_load())
    finally:
        chrome.close()
        server.close()
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
