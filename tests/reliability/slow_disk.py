#!/usr/bin/env python3
"""A slow disk: every fsync the game makes takes DELAY_MS (strace's fault
injection) while it plays GAMES quick games headless. The save's count of
games and the record's last game are read beside each other as it plays;
the save must never fall further behind the record than MOST_BEHIND games
(the record keeps 200), and both must end with every game.

    slow_disk.py GAME [--games 400] [--delay-ms 50] [--most-behind 50]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

SCRIPT_HEAD = (
    "touch Play\nframes 2\ntouch MessageBox\nframes 1\ntouch Go\nframes 2\n"
    "touch SpeedPick\nframes 1\ntouch SpeedPick\nframes 1\ntouch BetOne\nframes 1\n"
    "touch Normal5\nframes 1\ntouch Normal15\nframes 1\n"
)
ONE_GAME = "touch StartRoll\nframes 1\nuntil ispicking == 0 max 3000\n"


def save_count(path):
    """wins + losses of the save, or None while there is none to read."""
    try:
        with open(path) as f:
            values = dict(l.strip().split("=", 1) for l in f if "=" in l)
    except OSError:
        return None
    return round(float(values.get("wins", 0)) + float(values.get("losses", 0)))


def record_count(path):
    """The last settled game's number in the record, or None."""
    try:
        with open(path) as f:
            lines = f.read().splitlines()
    except OSError:
        return None
    for line in reversed(lines):
        try:
            r = json.loads(line)
        except ValueError:
            continue
        if not r.get("interrupted"):
            return r.get("seq", 0)
    return 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument("game")
    p.add_argument("--games", type=int, default=400)
    p.add_argument("--delay-ms", type=int, default=50)
    p.add_argument("--most-behind", type=int, default=50)
    a = p.parse_args()
    if not shutil.which("strace"):
        print("slow_disk: strace is needed (scripts/setup installs it)")
        return 2
    work = tempfile.mkdtemp(prefix="ardessa-slow-disk-")
    data = os.path.join(work, "data")
    os.mkdir(data)
    script = os.path.join(work, "games.txt")
    with open(script, "w") as f:
        f.write(SCRIPT_HEAD + ONE_GAME * a.games + "quit\n")
    cmd = ["timeout", "-k", "10", "600", "strace", "-f", "-qq", "-o", "/dev/null", "-e", "trace=fsync",
           "-e", "inject=fsync:delay_exit=%d" % (a.delay_ms * 1000),
           a.game, "--headless", "--script", script, "--data-dir", data, "--seed", "1"]
    start = time.monotonic()
    game = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    save, record = os.path.join(data, "savedata.ini"), os.path.join(data, "history.jsonl")
    most_behind, samples, played_at_end = 0, 0, None
    while True:
        done = game.poll() is not None
        s, r = save_count(save), record_count(record)
        if r is not None:
            samples += 1
            most_behind = max(most_behind, r - (s or 0))
        if done:
            break
        time.sleep(0.005)
    took = time.monotonic() - start
    status = game.returncode
    s, r = save_count(save), record_count(record)
    problems = []
    if status != 0:
        problems.append("the game ended with status %d: %s" % (status, game.stderr.read()[-500:]))
    if s != a.games or r != a.games:
        problems.append("the game ended with the save at %s games and the record at %s, not %d" % (s, r, a.games))
    if most_behind > a.most_behind:
        problems.append("the save fell %d games behind the record (at most %d)" % (most_behind, a.most_behind))
    print("slow_disk: %d games, every fsync %d ms: the save at most %d games behind the record (%d readings), "
          "%.1f s" % (a.games, a.delay_ms, most_behind, samples, took))
    for problem in problems:
        print("  - " + problem)
    shutil.rmtree(work, ignore_errors=True)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
