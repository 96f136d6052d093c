#!/usr/bin/env python3
"""Builds one game sound: runs a recipe, checks the result, encodes it to MP3.

    make_sound.py --sox /usr/bin/sox --lame /usr/bin/lame --work DIR \\
                  recipes/common_win.py "resources/common_win.mp3"

A recipe is a Python file with a function render() that returns a mono buffer
or a (left, right) pair from soundkit, and may set:
    LOOP = True       the sound is played looping: its seam must not click
    BITRATE = 128     MP3 bitrate in kbit/s (default 96)
    MIN_SECONDS = 30  the shortest acceptable length

On any failure the output is removed and the message names the sound, so the
build stops at the sound that broke.
"""

import argparse
import importlib.util
import os
import subprocess
import sys
import wave

sys.dont_write_bytecode = True  # the build must not write into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import soundkit as sk  # noqa: E402

# The mixer sums every channel and clips: nothing may reach full scale on its own.
MAX_PEAK_DBFS = -1.0
# A seam step larger than this many times the sound's own 99.9th percentile
# sample step is heard as a click when the sound loops.
MAX_SEAM_JUMP = 1.0


def load_recipe(path):
    found = importlib.util.spec_from_file_location("recipe", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module


def finish(recipe, channels):
    """What every sound gets after its recipe: no DC offset; a loop starts where its
    join is level, a one-shot ends where its sound does."""
    if getattr(recipe, "LOOP", False):
        # A constant shift and a turn keep the loop seamless.
        channels = [sk.without_dc(c) for c in channels]
        start = sk.join_point(channels)
        return [sk.rotated(c, start) for c in channels]
    before = max(sk.peak(c) for c in channels)
    # The offset taken out leaves the first sample off zero: a 2 ms fade keeps it from clicking.
    channels = sk.trimmed_tail([sk.fade_edges(sk.without_low_drift(c), 0.002) for c in channels])
    # The filter moves the peaks a little: back to the level the recipe chose.
    after = max(sk.peak(c) for c in channels)
    return [sk.scaled(c, before / after) for c in channels] if after > 0 else channels


def check(recipe, channels):
    if any(len(c) == 0 for c in channels):
        raise sk.RecipeError("the recipe rendered no samples")
    length = len(channels[0]) / sk.RATE
    min_seconds = getattr(recipe, "MIN_SECONDS", 0)
    if length < min_seconds:
        raise sk.RecipeError("%.2f s long, needs at least %.0f s" % (length, min_seconds))
    p = sk.db(max(sk.peak(c) for c in channels))
    if p > MAX_PEAK_DBFS:
        raise sk.RecipeError("peak %.1f dBFS is above %.1f dBFS" % (p, MAX_PEAK_DBFS))
    if getattr(recipe, "LOOP", False):
        for c in channels:
            jump = sk.seam_jump(c)
            if jump > MAX_SEAM_JUMP:
                raise sk.RecipeError("the loop seam jumps %.2f times a normal step" % jump)
    return length, p


def check_decoded(lame, mp3, wav, samples):
    """Decodes the MP3 again: a gapless decoder must get back exactly the
    rendered samples, or a looping sound would stutter at its seam."""
    back = wav[:-4] + ".decoded.wav"
    proc = subprocess.run([lame, "--quiet", "--decode", mp3, back], capture_output=True)
    if proc.returncode != 0:
        raise sk.RecipeError("the MP3 does not decode: " + proc.stderr.decode(errors="replace").strip())
    with wave.open(back, "rb") as w:
        got = w.getnframes()
    os.remove(back)
    if got != samples:
        raise sk.RecipeError("the MP3 decodes to %d samples, not %d (encoder delay not trimmed?)" % (got, samples))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--sox", default="sox")
    ap.add_argument("--lame", default="lame")
    ap.add_argument("--work", required=True, help="folder for the intermediate WAV")
    ap.add_argument("--quiet", action="store_true")
    ap.add_argument("recipe")
    ap.add_argument("output")
    args = ap.parse_args()

    name = os.path.basename(args.output)
    sk.SOX = args.sox
    stem = os.path.splitext(name)[0].replace(" ", "_")
    wav = os.path.join(args.work, stem + ".wav")
    tmp = args.output + ".part"
    try:
        recipe = load_recipe(args.recipe)
        result = recipe.render()
        channels = finish(recipe, list(result) if isinstance(result, tuple) else [result])
        length, p = check(recipe, channels)
        os.makedirs(args.work, exist_ok=True)
        sk.write_wav(wav, channels)
        bitrate = str(getattr(recipe, "BITRATE", 96))
        # CBR with the LAME tag: the tag carries the encoder delay and padding,
        # which a gapless decoder trims, so a loop stays seamless.
        cmd = [args.lame, "--quiet", "-q", "5", "--cbr", "-b", bitrate, "--noreplaygain", wav, tmp]
        proc = subprocess.run(cmd, capture_output=True)
        if proc.returncode != 0:
            raise sk.RecipeError("lame failed: " + proc.stderr.decode(errors="replace").strip())
        check_decoded(args.lame, tmp, wav, len(channels[0]))
        os.replace(tmp, args.output)
    except Exception as e:  # any fault in a recipe stops the build at this sound
        for f in (tmp, args.output):
            if os.path.exists(f):
                os.remove(f)
        sys.stderr.write('sound "%s" (%s) failed: %s: %s\n' % (name, args.recipe, type(e).__name__, e))
        return 1
    if not args.quiet:
        r = max(sk.rms(c) for c in channels)
        print('sound "%s": %.2f s, peak %.1f dBFS, rms %.1f dBFS' % (name, length, p, sk.db(r)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
