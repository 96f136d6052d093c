"""The toolkit the sound recipes are written with.

Sox makes every oscillator and filter and does the heavy mixing; this module
places sounds on a time line, folds tails over the loop point and keeps the
bookkeeping. Buffers are array('f') of mono samples at RATE; a stereo sound is
a (left, right) pair of them.

Nothing here is random unless a recipe asks for noise with an explicit seed, and
sox always runs with -R, so two builds give the same samples.

    import soundkit as sk
    blip = sk.synth(0.1, "sine", "880:1760", effects=["fade", "q", "0.005", "0.1", "0.06"])
    sk.normalize(blip, -6)
"""

import math
import operator
import os
import random
import re
import subprocess
import tempfile
from array import array
from heapq import nlargest
from itertools import repeat

RATE = 44100
SOX = "sox"  # the driver sets the path it was given

_RAW = ["-t", "raw", "-e", "floating-point", "-b", "32", "-r", str(RATE)]


class RecipeError(Exception):
    pass


# ---------------------------------------------------------------- sox


def _sox(args, stdin=b""):
    cmd = [SOX, "-R", "-D", "-V2"] + [str(a) for a in args]
    proc = subprocess.run(cmd, input=stdin, capture_output=True)
    err = proc.stderr.decode(errors="replace").strip()
    shown = " ".join(str(a) for a in args if not str(a).startswith(tempfile.gettempdir()))
    if proc.returncode != 0:
        raise RecipeError("sox failed (%s): %s" % (shown, err))
    # A clipped sample is a recipe fault: the chain needs more headroom.
    if "clipped" in err:
        raise RecipeError("sox clipped samples (%s): %s" % (shown, err))
    out = array("f")
    out.frombytes(proc.stdout[: len(proc.stdout) // 4 * 4])
    return out


def synth(dur, *voice, effects=(), headroom_db=-8):
    """One sox synth call: `synth dur <voice...>` then `effects`, mono.

    The oscillator starts at full scale, so the chain begins with a cut of
    headroom_db to keep filters and envelopes from clipping."""
    args = ["-n"] + _RAW + ["-c", "1", "-", "synth", "%.6f" % dur] + list(voice)
    args += ["gain", str(headroom_db)] + list(effects)
    return _sox(args)


def process(buf, *effects, channels=1):
    """Runs samples through a sox effects chain (interleaved if channels > 1)."""
    if not effects:
        return array("f", buf)
    fmt = _RAW + ["-c", str(channels)]
    return _sox(fmt + ["-"] + fmt + ["-"] + list(effects), buf.tobytes())


def mix(parts):
    """Sums (buffer, gain) parts of any length in sox; the result is as long as
    the longest part."""
    with tempfile.TemporaryDirectory(prefix="soundkit-") as tmp:
        args = ["-m"] if len(parts) > 1 else []
        for i, (buf, gain) in enumerate(parts):
            path = os.path.join(tmp, "%d.raw" % i)
            with open(path, "wb") as f:
                f.write(buf.tobytes())
            # An explicit -v also stops sox from scaling each input by 1/n.
            args += ["-v", "%.6f" % gain] + _RAW + ["-c", "1", path]
        return _sox(args + _RAW + ["-c", "1", "-"])


def write_wav(path, channels):
    """Writes 16-bit PCM (no dither, so the file is the same every build)."""
    data = channels[0] if len(channels) == 1 else interleave(*channels)
    _sox(_RAW + ["-c", str(len(channels)), "-", "-e", "signed-integer", "-b", "16", path], data.tobytes())


# ---------------------------------------------------------------- buffers


def seconds(n):
    return int(round(n * RATE))


def zeros(n):
    return array("f", bytes(4 * n))


def silence(dur):
    return zeros(seconds(dur))


def noise(dur, seed):
    """White noise from a fixed seed, peak about 0.5."""
    rng = random.Random(seed)
    return array("f", (rng.uniform(-0.5, 0.5) for _ in range(seconds(dur))))


def scaled(buf, g):
    return array("f", map(operator.mul, buf, repeat(g)))


def add(dst, src, at=0, gain=1.0, wrap=False):
    """Mixes src into dst from sample `at`, in place. With wrap, what runs past
    the end of dst comes back in at its start: a loop keeps its tails."""
    if gain != 1.0:
        src = scaled(src, gain)
    n = len(dst)
    pos, i = at % n if wrap else at, 0
    while i < len(src):
        if pos >= n:
            if not wrap:
                return
            pos = 0
        take = min(len(src) - i, n - pos)
        dst[pos : pos + take] = array("f", map(operator.add, dst[pos : pos + take], src[i : i + take]))
        i += take
        pos += take


def concat(*bufs):
    out = array("f")
    for b in bufs:
        out.extend(b)
    return out


def envelope(buf, points):
    """Multiplies by a piecewise linear curve; points are (seconds, level)
    pairs, the level after the last point holds."""
    pts = [(seconds(t), g) for t, g in points]
    curve = array("f")
    for (s0, g0), (s1, g1) in zip(pts, pts[1:]):
        span = max(1, s1 - s0)
        curve.extend(g0 + (g1 - g0) * i / span for i in range(s1 - s0))
    if len(curve) < len(buf):
        curve.extend(repeat(pts[-1][1], len(buf) - len(curve)))
    return array("f", map(operator.mul, buf, curve))


_CURVES = {}


def _decay_curve(tau, attack, n):
    """The curve of decay(), kept per (tau, attack) and grown on demand."""
    key = (tau, attack)
    curve = _CURVES.get(key, array("f"))
    if len(curve) < n:
        a = max(1, seconds(attack))
        k = math.exp(-1.0 / (tau * RATE))
        curve = array("f", (min(1.0, i / a) * k**i for i in range(max(n, 2 * len(curve)))))
        _CURVES[key] = curve
    return curve


def decay(buf, tau, attack=0.002):
    """Exponential decay with time constant tau and a short linear attack."""
    return array("f", map(operator.mul, buf, _decay_curve(tau, attack, len(buf))))


def fade_edges(buf, fade_in=0.0, fade_out=0.0):
    """Linear fades at the ends, in place; returns buf."""
    n = len(buf)
    a, b = min(n, seconds(fade_in)), min(n, seconds(fade_out))
    for i in range(a):
        buf[i] *= i / a
    for i in range(b):
        buf[n - 1 - i] *= i / b
    return buf


def peak(buf):
    return max(max(buf), -min(buf)) if buf else 0.0


def rms(buf):
    return math.sqrt(sum(map(operator.mul, buf, buf)) / len(buf)) if buf else 0.0


def db(x):
    return 20 * math.log10(x) if x > 0 else -math.inf


def normalize(buf, peak_dbfs, *others):
    """Scales buf (and the other channels by the same factor), in place, so that
    the loudest sample sits at peak_dbfs."""
    chans = (buf,) + others
    p = max(peak(c) for c in chans)
    if p <= 0:
        raise RecipeError("the sound is silent")
    g = 10 ** (peak_dbfs / 20) / p
    for c in chans:
        c[:] = scaled(c, g)


def interleave(left, right):
    out = array("f", bytes(8 * len(left)))
    out[0::2] = left
    out[1::2] = right
    return out


def deinterleave(buf):
    return array("f", buf[0::2]), array("f", buf[1::2])


def process_loop(left, right, *effects):
    """Runs a stereo loop through sox effects with memory (reverb, echo) so that
    the result still loops: three copies in, the middle one out, so the tail of
    the last bar has already rung into the first."""
    n = len(left)
    wide = interleave(concat(left, left, left), concat(right, right, right))
    l, r = deinterleave(process(wide, *effects, channels=2))
    return l[n : 2 * n], r[n : 2 * n]


def circular(buf, length):
    """Folds a sound longer than `length` onto itself, so it loops with its
    ring-out landing in its start."""
    out = zeros(length)
    add(out, buf, wrap=True)
    return out


def crossfade_loop(buf, length, overlap):
    """Makes a loop of `length` samples from a sound at least length + overlap
    long: the part past the end fades out over the start while the start fades
    in (equal power, for noise-like sounds), so the last sample leads straight
    into the first."""
    if len(buf) < length + overlap:
        raise RecipeError("crossfade_loop needs %d more samples" % (length + overlap - len(buf)))
    out = array("f", buf[:length])
    for i in range(overlap):
        t = i / overlap
        out[i] = out[i] * math.sin(t * math.pi / 2) + buf[length + i] * math.cos(t * math.pi / 2)
    return out


def seam_jump(buf):
    """How far the loop seam jumps, compared with the sound's own sample steps:
    the step from the last sample to the first over the 99.9th percentile step."""
    k = max(1, len(buf) // 1000)
    typical = nlargest(k, map(abs, map(operator.sub, buf[1:], buf)))[-1] or 1e-9
    return abs(buf[0] - buf[-1]) / typical


# ---------------------------------------------------------------- finishing

# Under this level (dBFS) a sound's end is silence: trimmed, but for a short fade.
TAIL_FLOOR_DB = -50.0
TAIL_KEEP = 0.03
# The window either side of a loop's join whose levels must match.
JOIN_WINDOW = 0.05


def without_dc(buf):
    """The buffer with its mean taken out, in place: a constant offset wastes
    headroom and thumps when the sound starts and stops."""
    mean = sum(buf) / len(buf)
    for i in range(len(buf)):
        buf[i] -= mean
    return buf


def without_low_drift(buf):
    """A one-shot sound with its slow drift off zero filtered out (under 20 Hz,
    which no speaker plays), then its mean: the peaks sit evenly either side."""
    n = len(buf)
    out = process(concat(buf, silence(0.2)), "highpass", "20")[:n]
    return without_dc(out)


def trimmed_tail(channels):
    """The sound cut TAIL_KEEP after its last sample above TAIL_FLOOR_DB, faded
    out over that last stretch: no silence is left to delay the next sound."""
    floor = 10 ** (TAIL_FLOOR_DB / 20)
    last = 0
    for c in channels:
        for i in range(len(c) - 1, -1, -1):
            if abs(c[i]) > floor:
                last = max(last, i)
                break
    keep = int(TAIL_KEEP * RATE)
    end = min(len(channels[0]), last + keep)
    out = [array("f", c[:end]) for c in channels]
    for c in out:
        fade_edges(c, 0.0, min(TAIL_KEEP, len(c) / RATE))
    return out


def _window_db(sq, a, b):
    return 10 * math.log10(max((sq[b] - sq[a]) / max(1, b - a), 1e-12))


def join_point(channels, search_seconds=2.0, match_db=1.0):
    """Where a loop should start so that the levels just before and just after its
    join match: of the samples in the last `search_seconds` whose two JOIN_WINDOW
    windows differ by at most `match_db` in RMS, the quietest (a loop begins with its
    loudest beat, so the original start is seldom one; a quiet one does not start the
    music in the middle of a note); the one that differs least when none does. The
    start moves back into the end of the loop, which then plays as a short lead-in."""
    n = len(channels[0])
    mono = [sum(c[i] for c in channels) / len(channels) for i in range(n)]
    doubled = mono + mono
    sq = [0.0]
    for s in doubled:
        sq.append(sq[-1] + s * s)
    k = int(JOIN_WINDOW * RATE)
    step = max(1, RATE // 2000)
    best, best_diff = 0, abs(_window_db(sq, n - k, n) - _window_db(sq, n, n + k))
    quiet, quiet_level = None, math.inf
    for o in range(max(k, n - int(search_seconds * RATE)), n, step):
        before, after = _window_db(sq, o - k, o), _window_db(sq, o, o + k)
        diff = abs(before - after)
        if diff < best_diff:
            best, best_diff = o, diff
        if diff <= match_db and max(before, after) < quiet_level:
            quiet, quiet_level = o, max(before, after)
    return quiet if quiet is not None else best


def rotated(buf, start):
    return array("f", buf[start:]) + array("f", buf[:start])


# ---------------------------------------------------------------- notes

_NOTE = re.compile(r"^([A-G])([#b]?)(-?\d)$")
_SEMITONE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def midi(name):
    """'A4' -> 69; sharps with '#', flats with 'b'."""
    m = _NOTE.match(name)
    if not m:
        raise RecipeError("bad note name %r" % name)
    return 12 * (int(m.group(3)) + 1) + _SEMITONE[m.group(1)] + {"#": 1, "b": -1, "": 0}[m.group(2)]


def freq(name):
    """'A4' -> 440.0."""
    return 440.0 * 2 ** ((midi(name) - 69) / 12)


def note_name(number):
    return "%s%d" % (_NAMES[number % 12], number // 12 - 1)


def chord(symbol, octave):
    """Chord tones from the root in `octave` upwards: 'G' (major), 'Em' (minor),
    'D7' (dominant seventh), 'Bdim', 'Cmaj7', 'Am7'."""
    m = re.match(r"^([A-G][#b]?)(m|7|dim|maj7|m7)?$", symbol)
    if not m:
        raise RecipeError("bad chord %r" % symbol)
    root = midi("%s%d" % (m.group(1), octave))
    shape = {None: [0, 4, 7], "m": [0, 3, 7], "7": [0, 4, 7, 10], "dim": [0, 3, 6],
             "maj7": [0, 4, 7, 11], "m7": [0, 3, 7, 10]}[m.group(2)]
    return [note_name(root + s) for s in shape]


def parse_line(text):
    """A melody line: space-separated 'NOTE/steps', 'N1+N2/steps' for a chord,
    '-/steps' for a rest. Returns [(start step, length in steps, [notes])] and
    the line's total length in steps."""
    out, step = [], 0
    for tok in text.split():
        if "/" not in tok:
            raise RecipeError("note %r has no length" % tok)
        pitch, length = tok.split("/")
        n = int(length)
        if pitch != "-":
            out.append((step, n, pitch.split("+")))
        step += n
    return out, step


class Song:
    """A loop of `bars` bars on a grid of `step` samples, `steps_per_bar` a bar.

    Instruments are functions (frequency in Hz, seconds) -> mono buffer; each
    distinct note is rendered once. Placed sounds are sorted into voices that
    never overlap, so a voice is plain concatenation; sox then sums the voices
    into the stereo mix. A sound running past the loop end continues at the
    start, so the loop has no seam."""

    def __init__(self, step, steps_per_bar, bars):
        self.step = step
        self.steps_per_bar = steps_per_bar
        self.bars = bars
        self.length = step * steps_per_bar * bars
        self._events = {}  # pan -> [(start sample, buffer)]
        self._notes = {}
        self._scaled = {}

    def _note(self, instrument, f, dur):
        key = (instrument, round(f, 3), dur)
        if key not in self._notes:
            self._notes[key] = instrument(f, dur)
        return self._notes[key]

    def place(self, buf, step, gain=1.0, pan=0.0):
        """Puts a sound in at a grid step; pan -1 is left, +1 right."""
        key = (id(buf), gain)
        if key not in self._scaled:
            self._scaled[key] = (buf, scaled(buf, gain))  # holding buf keeps its id unique
        sound = self._scaled[key][1]
        if len(sound) > self.length:
            raise RecipeError("a sound is longer than the whole loop")
        events = self._events.setdefault(pan, [])
        start = (step * self.step) % self.length
        head = self.length - start
        events.append((start, sound[:head]))
        if len(sound) > head:
            events.append((0, sound[head:]))

    def line(self, instrument, text, bar=0, gain=1.0, pan=0.0, hold=1.0, offset=0):
        """Plays a melody line from `bar` (and `offset` steps into it); each note
        sounds `hold` times its written length (more than 1 lets it ring on)."""
        notes, total = parse_line(text)
        base = bar * self.steps_per_bar + offset
        for start, n, pitches in notes:
            dur = round(n * self.step * hold / RATE, 4)
            for p in pitches:
                self.place(self._note(instrument, freq(p), dur), base + start, gain, pan)
        return total

    def pattern(self, buf, hits, bars, gain=1.0, pan=0.0, bar=0):
        """A drum pattern: `hits` is one bar of 'x' (hit), 'o' (soft hit) and
        '.' (rest), one character a step, repeated over `bars` bars."""
        if len(hits) != self.steps_per_bar:
            raise RecipeError("pattern %r is not one bar long" % hits)
        for b in range(bar, bar + bars):
            for i, c in enumerate(hits):
                if c in "xo":
                    self.place(buf, b * self.steps_per_bar + i, gain * (1.0 if c == "x" else 0.5), pan)

    def _voices(self, events):
        voices = []  # [end sample, buffer]
        for start, sound in sorted(events, key=lambda e: e[0]):
            voice = next((v for v in voices if v[0] <= start), None)
            if voice is None:
                voice = [0, array("f")]
                voices.append(voice)
            voice[1].extend(zeros(start - voice[0]))
            voice[1].extend(sound)
            voice[0] = start + len(sound)
        return [v[1] for v in voices]

    def stereo(self):
        """The mix as (left, right), equal-power panned."""
        left, right = [], []
        for pan, events in sorted(self._events.items()):
            for voice in self._voices(events):
                left.append((voice, math.cos((pan + 1) * math.pi / 4) * math.sqrt(2)))
                right.append((voice, math.sin((pan + 1) * math.pi / 4) * math.sqrt(2)))
        out = [mix(side) for side in (left, right)]
        for c in out:
            c.extend(zeros(self.length - len(c)))
        return out[0], out[1]
