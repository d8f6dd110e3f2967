#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The game in a real window under a virtual X display, as a player would run it: each scene idle
(the main scene opened directly and reached through the splash on a second start, the gallery and
every game) and a scripted round of every game, at each window size asked for, on the default
renderer and on SDL's software renderer (SDL_RENDER_DRIVER=software), each for a fixed time.
Prints, per run, the frames per wall second, the frames shown per wall second (a frame in which
nothing changed is not shown), the longest frame and how many frames took over 20 ms (start to
start, the wait for the next one included), the CPU time per wall second (all the game's threads,
the drawing library's included) and the peak memory.

Frames are counted by a small library preloaded into the game, which notes when each frame begins
(the loop's event poll that finds no more events) and when one is shown.

Usage: tests/bench/window_bench.py [--game build/marketday] [--assets assets] [--seconds 10] [--warmup 3]
                                   [--repeat 1] [--only idle|play] [--scenes main,splash,MiniGameFruitSlice,...]
                                   [--size 1280x720,3840x2160] [--renderer default|software]
Needs xvfb-run, xdotool and a C compiler. Not part of the test suite: the figures depend on the
machine and on what else runs on it, so run it a few times (--repeat), pinned to a few cores
(taskset), and compare the spread.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform"))
from close_window import close_window  # noqa: E402

# Notes the times (CLOCK_MONOTONIC, nanoseconds) of every frame begun (the game's loop drains its
# events at the start of each frame: a poll that finds none) and of every frame shown (a
# renderer's present, or an update of the window's surface), and writes them to $MD_FRAME_LOG at
# exit, one "B time" or "S time" a line.
FRAME_COUNTER = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long long times[1 << 21];
static char kinds[1 << 21];
static int count;

static void Note(char kind) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    if (count < (int)(sizeof times / sizeof times[0])) {
        kinds[count] = kind;
        times[count++] = t.tv_sec * 1000000000LL + t.tv_nsec;
    }
}

int SDL_PollEvent(void* event) {
    static int (*real)(void*);
    if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_PollEvent");
    int found = real(event);
    if (!found) Note('B');
    return found;
}

void SDL_RenderPresent(void* renderer) {
    static void (*real)(void*);
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
    real(renderer);
    Note('S');
}

int SDL_UpdateWindowSurface(void* window) {
    static int (*real)(void*);
    if (!real) real = (int (*)(void*))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurface");
    int status = real(window);
    Note('S');
    return status;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int n) {
    static int (*real)(void*, const void*, int);
    if (!real) real = (int (*)(void*, const void*, int))dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects");
    int status = real(window, rects, n);
    Note('S');
    return status;
}

__attribute__((destructor)) static void WriteTimes(void) {
    const char* path = getenv("MD_FRAME_LOG");
    FILE* f = path ? fopen(path, "w") : NULL;
    if (!f) return;
    for (int i = 0; i < count; ++i) fprintf(f, "%c %lld\n", kinds[i], times[i]);
    fclose(f);
}
"""


# What is run idle: the main scene opened directly and reached through the splash on a second
# start (its preferences already hold a first start), the gallery and every game.
IDLE_SCENES = ["main", "splash", "Gallery", "MiniGameShopping", "MiniGameFruitSlice", "MiniGameFoodMaker",
               "MiniGameCleanUp", "MiniGameClassification", "MiniGameFoodCollecting"]
# The games a round is played in.
PLAY_SCENES = ["MiniGameFruitSlice", "MiniGameShopping", "MiniGameFoodMaker", "MiniGameCleanUp",
               "MiniGameClassification", "MiniGameFoodCollecting"]


def play_script(seconds, width, height):
    """A fresh player's round: the tutorial's play button, then a finger sweeping the screen in
    rows, left to right and back, until the round has run for `seconds`. Written in the reference
    area's units (1280 x 720) and placed on the window the way the game fits that area."""
    scale = min(width / 1280, height / 720)
    ox, oy = (width - 1280 * scale) / 2, (height - 720 * scale) / 2
    at_px = lambda x, y: f"{round(ox + x * scale)} {round(oy + y * scale)}"
    lines = [f"at 1.5 tap {at_px(640, 100)}"]
    at, row = 3.0, 0
    while at < seconds:
        y = 180 + (row % 5) * 100
        xs = list(range(100, 1200, 60))
        if row % 2:
            xs.reverse()
        lines.append(f"at {at:.2f} down {at_px(xs[0], y)}")
        for i, x in enumerate(xs[1:], 1):
            lines.append(f"at {at + 0.02 * i:.2f} move {at_px(x, y)}")
        at += 0.02 * len(xs)
        lines.append(f"at {at:.2f} up {at_px(xs[-1], y)}")
        at += 0.3
        row += 1
    return "\n".join(lines) + "\n"


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def peak_megabytes(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def run_once(args, work, counter, case, scene, size, renderer):
    prefs = os.path.join(work, "prefs.json")
    if os.path.exists(prefs):
        os.remove(prefs)
    frames = os.path.join(work, "frames.txt")
    if os.path.exists(frames):
        os.remove(frames)
    width, height = size
    log = os.path.join(work, "log.txt")
    command = [args.game, "--prefs", prefs, "--log", log, "--seed", "3", "--size", f"{width}x{height}"]
    if scene == "splash":
        # The first start, headless, leaves the preferences a second start finds.
        subprocess.run([args.game, "--headless", "--frames", "600", "--prefs", prefs, "--log", log],
                       env=dict(os.environ, MARKETDAY_ASSETS=args.assets), stdout=subprocess.DEVNULL, check=True)
    else:
        command += ["--scene", "MainScene" if scene == "main" else scene]
    if case == "play":
        script = os.path.join(work, "round.txt")
        with open(script, "w") as f:
            f.write(play_script(args.warmup + args.seconds + 30, width, height))
        command += ["--input", script]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", LD_PRELOAD=counter, MD_FRAME_LOG=frames, MARKETDAY_ASSETS=args.assets)
    env.pop("SDL_RENDER_DRIVER", None)
    if renderer == "software":
        env["SDL_RENDER_DRIVER"] = "software"
    game = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Market Day$"],
                               capture_output=True, text=True, timeout=30)
        window = int(found.stdout.split()[0])
        time.sleep(args.warmup)
        t0, c0 = time.monotonic(), cpu_seconds(game.pid)
        time.sleep(args.seconds)
        t1, c1 = time.monotonic(), cpu_seconds(game.pid)
        peak = peak_megabytes(game.pid)
        close_window(window)
        game.wait(timeout=30)
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
    if game.returncode != 0:
        raise RuntimeError(f"the game quit with status {game.returncode}; see {log}")
    begun, shown = [], []
    with open(frames) as f:
        for line in f:
            kind, at = line.split()
            (begun if kind == "B" else shown).append(int(at) / 1e9)
    wall = t1 - t0
    within = lambda times: [t for t in times if t0 <= t <= t1]
    # Frames from the start of one to the start of the next, the wait for it included.
    marks = [t0] + within(begun) + [t1]
    lengths = [b - a for a, b in zip(marks, marks[1:])]
    return {"fps": len(within(begun)) / wall, "shown": len(within(shown)) / wall, "longest_ms": max(lengths) * 1000,
            "over_20ms": sum(1 for t in lengths if t > 0.020), "cores": (c1 - c0) / wall, "peak_mb": peak}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--game", default=os.path.join(here, "..", "..", "build", "marketday"))
    parser.add_argument("--assets", default=os.path.join(here, "..", "..", "assets"))
    parser.add_argument("--seconds", type=float, default=10.0)
    parser.add_argument("--warmup", type=float, default=3.0)
    parser.add_argument("--repeat", type=int, default=1)
    parser.add_argument("--only", choices=["idle", "play"])
    parser.add_argument("--scenes", help="comma-separated: main, splash, Gallery or a game's scene (default: all)")
    parser.add_argument("--size", default="1280x720", help="comma-separated window sizes, WxH")
    parser.add_argument("--renderer", choices=["default", "software"])
    parser.add_argument("--inside", action="store_true", help=argparse.SUPPRESS)
    args = parser.parse_args()
    args.game = os.path.abspath(args.game)
    args.assets = os.path.abspath(args.assets)
    try:
        sizes = [tuple(int(v) for v in size.split("x")) for size in args.size.split(",")]
    except ValueError:
        sys.exit(f"window benchmark: sizes are WxH, not {args.size}")

    if not args.inside:
        for tool in ("xvfb-run", "xdotool", "cc"):
            if not shutil.which(tool):
                sys.exit(f"window benchmark: {tool} is not installed")
        if not os.access(args.game, os.X_OK):
            sys.exit(f"window benchmark: no executable at {args.game}")
        screen = f"-screen 0 {max(w for w, _ in sizes)}x{max(h for _, h in sizes)}x24"
        command = ["xvfb-run", "-a", "-s", screen, sys.executable, os.path.abspath(__file__), "--inside"]
        sys.exit(subprocess.call(command + sys.argv[1:]))

    work = tempfile.mkdtemp(prefix="marketday-window-bench-")
    try:
        counter = os.path.join(work, "frame_counter.so")
        source = os.path.join(work, "frame_counter.c")
        with open(source, "w") as f:
            f.write(FRAME_COUNTER)
        subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", counter, source, "-ldl"], check=True)
        cases = [args.only] if args.only else ["idle", "play"]
        renderers = [args.renderer] if args.renderer else ["default", "software"]
        chosen = args.scenes.split(",") if args.scenes else None
        print(f"{'case':<5} {'scene':<23} {'size':<10} {'renderer':<9} {'frames/s':>9} {'shown/s':>8} {'longest ms':>11} "
              f"{'> 20 ms':>8} {'cores':>6} {'peak MB':>8}")
        for case in cases:
            for scene in IDLE_SCENES if case == "idle" else PLAY_SCENES:
                if chosen and scene not in chosen:
                    continue
                for size in sizes:
                    for renderer in renderers:
                        for _ in range(args.repeat):
                            r = run_once(args, work, counter, case, scene, size, renderer)
                            print(f"{case:<5} {scene:<23} {size[0]}x{size[1]:<5} {renderer:<9} {r['fps']:9.1f} {r['shown']:8.1f} "
                                  f"{r['longest_ms']:11.1f} {r['over_20ms']:8d} {r['cores']:6.3f} {r['peak_mb']:8.1f}", flush=True)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
