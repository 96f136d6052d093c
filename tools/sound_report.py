#!/usr/bin/env python3
"""What the game's sounds measure where a listener hears faults: for each sound, the DC
offset (mean sample, and the peaks either side of zero), the silence before its first
and after its last audible sample, and for the looping music the level difference
across the join (the last 50 ms against the first 50 ms, RMS in dB: a step there is a
bump at every restart).

    tools/sound_report.py build/dev/resources              # the MP3s the game plays
    tools/sound_report.py build/dev/assets/sounds/work     # the encoder's WAV inputs

MP3s are decoded with lame, WAVs read as they are; stereo is folded to mono for the
level and silence figures, the DC offset is the larger of the two channels'.
"""
import argparse
import math
import os
import subprocess
import sys
import tempfile
import wave
from array import array

# The loops the game plays with repeat on.
LOOPS = {"entireBG", "level_BG", "stone_roll"}
JOIN_SECONDS = 0.05
# A sample under this (dBFS) counts as silence: with the effects peaking at -6 dBFS
# it is 44 dB under the sound, lost under any other sound of the game.
SILENCE_DB = -50.0


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise SystemExit("%s: only 16-bit WAV" % path)
        rate, channels = w.getframerate(), w.getnchannels()
        data = array("h", w.readframes(w.getnframes()))
    if sys.byteorder != "little":
        data.byteswap()
    scale = 1 / 32768
    return rate, [array("f", (s * scale for s in data[c::channels])) for c in range(channels)]


def read(path):
    if path.endswith(".wav"):
        return read_wav(path)
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "decoded.wav")
        subprocess.run(["lame", "--quiet", "--decode", path, out], check=True)
        return read_wav(out)


def rms_db(samples):
    if not samples:
        return -math.inf
    r = math.sqrt(sum(s * s for s in samples) / len(samples))
    return 20 * math.log10(r) if r > 0 else -math.inf


def measure(path, silence_db):
    rate, channels = read(path)
    n = len(channels[0])
    mono = array("f", (sum(c[i] for c in channels) / len(channels) for i in range(n)))
    dc = max((sum(c) / n for c in channels), key=abs)
    floor = 10 ** (silence_db / 20)
    loud = [i for i, s in enumerate(mono) if abs(s) > floor]
    lead = (loud[0] if loud else n) / rate
    tail = (n - 1 - loud[-1] if loud else n) / rate
    k = int(JOIN_SECONDS * rate)
    join = rms_db(mono[n - k:]) - rms_db(mono[:k])
    return {"seconds": n / rate, "dc": dc, "max": max(max(c) for c in channels),
            "min": min(min(c) for c in channels), "lead": lead, "tail": tail, "join": join}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("folder", help="a folder of the sounds, MP3 or WAV")
    ap.add_argument("--floor", type=float, default=SILENCE_DB, help="silence under this, dBFS (%(default)s)")
    args = ap.parse_args()
    names = sorted(f for f in os.listdir(args.folder) if f.endswith((".mp3", ".wav")))
    if not names:
        raise SystemExit("no sounds in " + args.folder)
    print("%-18s %6s %8s %6s %6s %7s %7s %9s" % ("sound", "secs", "dc", "peak+", "peak-", "lead s", "tail s",
                                                "join dB"))
    for name in names:
        m = measure(os.path.join(args.folder, name), args.floor)
        stem = os.path.splitext(name)[0]
        join = "%+9.1f" % m["join"] if stem in LOOPS else "%9s" % "-"
        print("%-18s %6.2f %+8.4f %6.3f %6.3f %7.3f %7.3f %s" % (stem, m["seconds"], m["dc"], m["max"], m["min"],
                                                                 m["lead"], m["tail"], join))
    return 0


if __name__ == "__main__":
    sys.exit(main())
