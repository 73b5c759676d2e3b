#!/usr/bin/env python3
"""Measures the game in a real window under a private Xvfb, from outside.

For each binary given: the time from spawn to the first frame presented
(and to the window being open, the renderer's own start-up), then one long
run walking title -> statistics -> game -> a ten-spot draw at the fastest
speed, sampling at each screen at rest the CPU time used over a window of
seconds (/proc/PID/stat), the resident memory (/proc/PID/status) and the
frames presented a second (the game's ARDESSA_FRAME_LOG lines), and during
the draw the frames presented a second.

Usage: bench/window_measure.py [--size 960x640] [--seconds 10] [--startups 15] [--relaunch]
                               [--env NAME=VALUE ...] [--json FILE]
                               LABEL=BINARY [LABEL=BINARY ...]
       bench/window_measure.py --first-starts [--startups 21] [--env ...] LABEL=BINARY ...

With --first-starts, only start-ups are timed, the binaries taking turns
start by start so that they share the machine's load: a first-ever start
(a fresh data folder each time) and a repeat start (the folder an earlier
start of the same binary left), each to its first frame presented.
Needs Xvfb and xdotool. Sets LP_NUM_THREADS (default 0: Mesa's software GL
renders on the calling thread), SDL_AUDIODRIVER=dummy.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

CLK_TCK = os.sysconf("SC_CLK_TCK")
MARK = re.compile(r"frame-log: (.*) at ([0-9.]+) ms$")
SECOND = re.compile(r"frame-log: second: ran (\d+) presented (\d+) \(whole (\d+), partial (\d+)\) "
                    r"unchanged (\d+)(?: heap ([-0-9.]+) MB)? over ([0-9.]+) s at ([0-9.]+) ms")


def start_xvfb(screen):
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", screen, "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        display = f.readline().strip()
    if not display:
        proc.kill()
        sys.exit("window_measure: Xvfb gave no display")
    return proc, ":" + display


class Game:
    """One game process with its log read on a thread."""

    def __init__(self, binary, env, data_dir, size, extra=()):
        self.lines = []
        self.lock = threading.Lock()
        self.spawned = time.monotonic() * 1000.0
        self.proc = subprocess.Popen([binary, "--data-dir", data_dir, "--window", size, "--seed", "4", *extra],
                                     env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stderr:
            with self.lock:
                self.lines.append((time.monotonic() * 1000.0, line.rstrip("\n")))

    def marks(self):
        out = {}
        with self.lock:
            for _, line in self.lines:
                m = MARK.search(line)
                if m and "second:" not in m.group(1):
                    out.setdefault(m.group(1), float(m.group(2)))
        return out

    def seconds_between(self, t0, t1):
        """The per-second log lines written between two monotonic times (ms)."""
        rows = []
        with self.lock:
            for _, line in self.lines:
                m = SECOND.search(line)
                if m and t0 <= float(m.group(8)) - float(m.group(7)) * 1000 and float(m.group(8)) <= t1:
                    rows.append({"ran": int(m.group(1)), "presented": int(m.group(2)), "span": float(m.group(7)),
                                 "heap": float(m.group(6)) if m.group(6) else None})
        return rows

    def cpu_seconds(self):
        with open(f"/proc/{self.proc.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLK_TCK

    def rss_mb(self):
        with open(f"/proc/{self.proc.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024.0
        return 0.0

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def xdo(env, *args):
    return subprocess.run(["xdotool", *args], env=env, check=True, capture_output=True, text=True).stdout.strip()


def startup(binary, env, size, runs, work, relaunch=False):
    first, window = [], []
    # With `relaunch`, every start is on the folder an earlier start left (what
    # a player's starts are), and a first one primes it.
    for i in range(-1 if relaunch else 0, runs):
        data = os.path.join(work, "again" if relaunch else f"start{i}")
        os.makedirs(data, exist_ok=True)
        g = Game(binary, env, data, size, ("--quit-after", "1"))
        g.proc.wait(30)
        g.reader.join(5)
        m = g.marks()
        if i < 0:
            continue
        if "first frame presented" in m:
            first.append(m["first frame presented"] - g.spawned)
        if "window open" in m:
            window.append(m["window open"] - m.get("opening window", m.get("start", 0)))
    return {"first_frame_ms": statistics.median(first) if first else None,
            "first_frame_all": [round(v, 1) for v in first],
            "renderer_ms": statistics.median(window) if window else None}


def one_start(binary, env, size, data):
    """Spawn to the first frame presented, in ms (None if none came)."""
    os.makedirs(data, exist_ok=True)
    g = Game(binary, env, data, size, ("--quit-after", "1"))
    g.proc.wait(30)
    g.reader.join(5)
    m = g.marks()
    return m["first frame presented"] - g.spawned if "first frame presented" in m else None


def first_starts(binaries, env, size, runs, work):
    """First-ever and repeat starts of every binary, taking turns."""
    out = {label: {"first_ever": [], "repeat": []} for label, _ in binaries}
    for label, binary in binaries:
        one_start(binary, env, size, os.path.join(work, label, "again"))  # primes the repeat starts' folder
    for i in range(runs):
        for label, binary in binaries:
            v = one_start(binary, env, size, os.path.join(work, label, f"fresh{i}"))
            if v is not None:
                out[label]["first_ever"].append(round(v, 1))
        for label, binary in binaries:
            v = one_start(binary, env, size, os.path.join(work, label, "again"))
            if v is not None:
                out[label]["repeat"].append(round(v, 1))
    return out


def rest(g, seconds):
    """CPU share of one core, presents a second and resident memory over `seconds` at rest."""
    c0, t0 = g.cpu_seconds(), time.monotonic()
    time.sleep(seconds)
    c1, t1 = g.cpu_seconds(), time.monotonic()
    rows = g.seconds_between(t0 * 1000, t1 * 1000 + 1)
    presented = sum(r["presented"] for r in rows) / max(1e-9, sum(r["span"] for r in rows)) if rows else None
    ran = sum(r["ran"] for r in rows) / max(1e-9, sum(r["span"] for r in rows)) if rows else None
    heap = [r["heap"] for r in rows if r["heap"] is not None and r["heap"] >= 0]
    return {"cpu_pct": 100.0 * (c1 - c0) / (t1 - t0), "presented_per_s": presented, "ran_per_s": ran,
            "rss_mb": g.rss_mb(), "heap_mb": heap[-1] if heap else None}


def walk(binary, env, size, seconds, work):
    data = os.path.join(work, "walk")
    os.makedirs(data)
    with open(os.path.join(data, "savedata.ini"), "w") as f:
        f.write("[prefs]\nspeedpick=3\n")
    g = Game(binary, env, data, size)
    out = {}
    try:
        win = xdo(env, "search", "--sync", "--name", "^Ardessa$").splitlines()[-1]
        xdo(env, "windowfocus", "--sync", win)
        w, h = (int(v) for v in size.split("x"))
        scale = min(w / 960, h / 640)
        left, top = (w - 960 * scale) / 2, (h - 640 * scale) / 2

        def click(x, y, pause=0.3):
            # At the window's own coordinates: where it opens on the screen is its own affair.
            xdo(env, "mousemove", "--window", win, str(int(left + x * scale)), str(int(top + y * scale)), "click", "1")
            time.sleep(pause)

        time.sleep(2)
        out["title"] = rest(g, seconds)
        click(480, 402, 1.0)  # Play
        click(480, 340, 1.0)  # the welcome message
        time.sleep(1)
        out["stats"] = rest(g, seconds)
        click(830, 601, 1.5)  # Go
        out["game"] = rest(g, seconds)
        click(452, 604)  # BET MAX
        for k in range(10):
            click(319 + 65 * k, 123, 0.15)
        time.sleep(1)
        c0, t0 = g.cpu_seconds(), time.monotonic()
        click(573, 604, 0)  # START: 20 balls at 12 frames apart, then settlement
        time.sleep(4.6)
        c1, t1 = g.cpu_seconds(), time.monotonic()
        rows = g.seconds_between(t0 * 1000 + 500, t1 * 1000 + 1)
        out["draw"] = {"cpu_pct": 100.0 * (c1 - c0) / (t1 - t0),
                       "presented_per_s": [r["presented"] / r["span"] for r in rows],
                       "ran_per_s": [r["ran"] / r["span"] for r in rows], "rss_mb": g.rss_mb()}
        time.sleep(2)
        out["game_full_tube"] = rest(g, seconds)
    finally:
        g.stop()
    return out


def game_env(display, args, work):
    """The environment a measured game runs in: the bench's display, its own
    data home in `work`, a silent audio device, the frame log, and --env."""
    env = dict(os.environ, DISPLAY=display, LP_NUM_THREADS=args.threads, SDL_AUDIODRIVER="dummy",
               XDG_DATA_HOME=os.path.join(work, "xdg"), ARDESSA_FRAME_LOG="1")
    env.update(e.split("=", 1) for e in args.env)
    return env


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--size", default="960x640")
    ap.add_argument("--seconds", type=float, default=10)
    ap.add_argument("--startups", type=int, default=15)
    ap.add_argument("--relaunch", action="store_true",
                    help="time starts on the data folder an earlier start left, not on a fresh one")
    ap.add_argument("--first-starts", action="store_true",
                    help="time first-ever and repeat starts only, the binaries taking turns")
    ap.add_argument("--threads", default="0", help="LP_NUM_THREADS")
    ap.add_argument("--json", metavar="FILE", help="also write the figures as JSON to FILE")
    ap.add_argument("--env", action="append", default=[], metavar="NAME=VALUE",
                    help="set in the game's environment (e.g. SDL_RENDER_DRIVER=software)")
    ap.add_argument("binaries", nargs="+", metavar="LABEL=BINARY")
    args = ap.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"window_measure: {tool} is not installed")
    w, h = (int(v) for v in args.size.split("x"))
    xvfb, display = start_xvfb(f"{max(1280, w + 64)}x{max(800, h + 64)}x24")
    results = {}
    if args.first_starts:
        binaries = [tuple(b.split("=", 1)) for b in args.binaries]
        try:
            with tempfile.TemporaryDirectory() as work:
                env = game_env(display, args, work)
                results = first_starts(binaries, env, args.size, args.startups, work)
        finally:
            xvfb.terminate()
            xvfb.wait()
        if args.json:
            with open(args.json, "w") as f:
                json.dump(results, f, indent=1)
        labels = [label for label, _ in binaries]
        print(f"| window {args.size}, medians of {args.startups} starts, ms from spawn | " + " | ".join(labels) + " |")
        print("|---|" + "---|" * len(labels))
        for kind, name in (("first_ever", "first-ever start (fresh data folder) to first frame presented"),
                           ("repeat", "repeat start to first frame presented")):
            vals = [f"{statistics.median(results[l][kind]):.0f}" if results[l][kind] else "-" for l in labels]
            print(f"| {name} | " + " | ".join(vals) + " |")
        return
    try:
        for labelled in args.binaries:
            label, binary = labelled.split("=", 1)
            with tempfile.TemporaryDirectory() as work:
                env = game_env(display, args, work)
                res = {"startup": startup(binary, env, args.size, args.startups, work, args.relaunch)}
                res.update(walk(binary, env, args.size, args.seconds, work))
                results[label] = res
    finally:
        xvfb.terminate()
        xvfb.wait()
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)
    labels = list(results)
    extra = "".join(f", {e}" for e in args.env)
    print(f"| window {args.size}, LP_NUM_THREADS={args.threads}{extra} | " + " | ".join(labels) + " |")
    print("|---|" + "---|" * len(labels))

    def row(name, fn):
        vals = []
        for l in labels:
            try:
                vals.append(fn(results[l]))
            except (KeyError, TypeError, ValueError):
                vals.append("-")
        print(f"| {name} | " + " | ".join(vals) + " |")

    row("spawn to first frame presented, ms (median)", lambda r: f"{r['startup']['first_frame_ms']:.0f}")
    row("of which video, window and renderer start-up, ms", lambda r: f"{r['startup']['renderer_ms']:.0f}")
    for screen in ("title", "stats", "game", "game_full_tube"):
        row(f"{screen} at rest: CPU % of one core", lambda r, s=screen: f"{r[s]['cpu_pct']:.1f}")
        row(f"{screen} at rest: frames presented a second",
            lambda r, s=screen: f"{r[s]['presented_per_s']:.1f}")
        row(f"{screen} at rest: resident memory, MB", lambda r, s=screen: f"{r[s]['rss_mb']:.1f}")
        row(f"{screen} at rest: heap in use, MB", lambda r, s=screen: f"{r[s]['heap_mb']:.1f}")
    row("draw at the fastest speed: frames presented a second (each second)",
        lambda r: " ".join(f"{v:.0f}" for v in r["draw"]["presented_per_s"]))
    row("draw at the fastest speed: frames run a second", lambda r: " ".join(f"{v:.0f}" for v in r["draw"]["ran_per_s"]))
    row("draw at the fastest speed: CPU % of one core", lambda r: f"{r['draw']['cpu_pct']:.1f}")


if __name__ == "__main__":
    main()
