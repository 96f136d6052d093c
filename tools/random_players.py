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
    lines, t = [], 0.0
    while t < seconds:
        kind = r.choices(["tap", "drag", "pinch", "accel", "shake", "key", "bg", "wait"],
                         [30, 15, 5, 8, 3, 4, 2, 20])[0]
        if kind == "tap":
            lines.append(f"tap {point(r)}")
        elif kind == "drag":
            d = r.uniform(0.05, 1.0)
            lines.append(f"drag {point(r)} {point(r)} {d:.2f}")
            t += d
        elif kind == "pinch":
            d = r.uniform(0.1, 1.0)
            lines.append(f"pinch {point(r)} {point(r)} {point(r)} {point(r)} {d:.2f}")
            t += d
        elif kind == "accel":
            lines.append(f"accel {r.uniform(-2, 2):.2f} {r.uniform(-2, 2):.2f} {r.uniform(-2, 2):.2f}")
        elif kind == "shake":
            d = r.uniform(0.1, 0.8)
            lines.append(f"shake {d:.2f}")
            t += d
        elif kind == "key":
            lines.append(f"key {r.choice(['back', 'menu'])}")
        elif kind == "bg":
            lines += ["background", "wait 0.2", "foreground"]
            t += 0.2
        else:
            d = r.uniform(0.05, 2.0)
            lines.append(f"wait {d:.2f}")
            t += d
    return "\n".join(lines + ["quit"]) + "\n"


def play(n, seconds):
    r = random.Random(n)
    folder = os.path.join(OUT, f"run{n:04d}")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    with open(os.path.join(folder, "s.script"), "w") as f:
        f.write(script(r, seconds))
    level = r.choice([None] + list(range(1, 27)))
    args = [PROGRAM, "--headless", "--lang", r.choice(["en", "zh"]), "--seed", str(n), "--script",
            os.path.join(folder, "s.script"), "--data-dir", os.path.join(folder, "data")]
    if level:
        args += ["--level", str(level)]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    try:
        p = subprocess.run(args, capture_output=True, text=True, errors="replace", env=env,
                           timeout=seconds * 10 + 60)
    except subprocess.TimeoutExpired:
        return n, level, "hung"
    spoke = "Sanitizer" in p.stderr or "runtime error" in p.stderr
    if p.returncode != 0 or spoke:
        with open(os.path.join(folder, "stderr.txt"), "w") as f:
            f.write(p.stderr)
        return n, level, f"exit {p.returncode}" + (", sanitizer report" if spoke else "")
    shutil.rmtree(folder)
    return n, level, None


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 40
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 20
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else 4
    bad = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        for n, level, trouble in pool.map(lambda n: play(n, seconds), range(runs)):
            if trouble:
                bad.append((n, level, trouble))
                print(f"run {n} (level {level or 'title'}): {trouble}; see {OUT}/run{n:04d}")
    print(f"{runs} random players of {seconds:g} s each: {len(bad)} failed")
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
