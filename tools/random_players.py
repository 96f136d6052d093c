#!/usr/bin/env python3
"""Random players: runs the sanitized game headless on scripts of random touches,
drags, pinches, tilts, shakes, keys and trips to the background, each in a level (or
the title) and a language of its own, and reports every run that crashed, hung, or
made a sanitizer speak.

    python3 tools/random_players.py [RUNS] [SECONDS_EACH] [JOBS]    # 40 runs, 20 s, 4 at a time

Uses build/dev/knotwork (the ASan + UBSan build of tools/test.sh); the runs' folders
go to build/random-players/.
"""
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PROGRAM = os.path.join(ROOT, "build", "dev", "knotwork")
OUT = os.path.join(ROOT, "build", "random-players")


def point(r):
    return f"{r.uniform(-50, 1390):.0f} {r.uniform(-50, 690):.0f}"


def script(r, seconds):
    """Commands of random kinds until `seconds` of game time have passed."""
    def timed(make):
        d = round(r.uniform(0.05, 1.0), 2)
        return make(d), d

    kinds = [
        (30, lambda: (f"tap {point(r)}", 0)),
        (15, lambda: timed(lambda d: f"drag {point(r)} {point(r)} {d}")),
        (5, lambda: timed(lambda d: f"pinch {point(r)} {point(r)} {point(r)} {point(r)} {d}")),
        (8, lambda: ("accel " + " ".join(f"{r.uniform(-2, 2):.2f}" for _ in range(3)), 0)),
        (3, lambda: timed(lambda d: f"shake {d}")),
        # The back key on the title screen ends the game, and with it the run: rare.
        (4, lambda: (f"key {r.choices(['back', 'menu'], [1, 6])[0]}", 0)),
        (2, lambda: ("background\nwait 0.2\nforeground", 0.2)),
        (20, lambda: timed(lambda d: f"wait {2 * d}")),
    ]
    lines, t = [], 0.0
    while t < seconds:
        line, d = r.choices([k for _, k in kinds], [w for w, _ in kinds])[0]()
        lines.append(line)
        t += d * (2 if line.startswith("wait") else 1)
    return "\n".join(lines + ["quit"]) + "\n"


def game_seconds(trace):
    """How far the run's game clock went: the time of the trace's last event."""
    last = 0.0
    try:
        with open(trace, encoding="utf-8", errors="replace") as f:
            for line in f:
                if line.startswith('{"t":'):
                    last = float(line[5:line.index(",")])
    except (OSError, ValueError):
        pass
    return last


def play(n, seconds):
    r = random.Random(n)
    folder = os.path.join(OUT, f"run{n:04d}")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(os.path.join(folder, "s.script"), "w") as f:
        f.write(script(r, seconds))
    level = r.choice([None] + list(range(1, 27)))
    trace = os.path.join(folder, "trace.jsonl")
    args = [PROGRAM, "--headless", "--lang", r.choice(["en", "zh"]), "--seed", str(n), "--script",
            os.path.join(folder, "s.script"), "--data-dir", os.path.join(folder, "data"), "--trace", trace]
    if level:
        args += ["--level", str(level)]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    try:
        p = subprocess.run(args, capture_output=True, text=True, errors="replace", env=env,
                           timeout=seconds * 10 + 60)
    except subprocess.TimeoutExpired:
        return n, level, "hung", 0.0
    played = game_seconds(trace)
    spoke = "Sanitizer" in p.stderr or "runtime error" in p.stderr
    if p.returncode != 0 or spoke:
        with open(os.path.join(folder, "stderr.txt"), "w") as f:
            f.write(p.stderr)
        return n, level, f"exit {p.returncode}" + (", sanitizer report" if spoke else ""), played
    shutil.rmtree(folder)
    return n, level, None, played


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 40
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    bad, played = [], 0.0
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for n, level, trouble, seconds_played in pool.map(lambda n: play(n, seconds), range(runs)):
            played += seconds_played
            if trouble:
                bad.append((n, level, trouble))
                print(f"run {n} (level {level or 'title'}): {trouble}; see {OUT}/run{n:04d}")
    print(f"{runs} random players of up to {seconds:g} s each, {played / 60:.0f} game minutes in all: "
          f"{len(bad)} failed")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
