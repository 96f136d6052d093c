"""Level music: a bouncy tune in G major at 126 beats a minute.

20 bars: a theme (8), a second theme (8) and a four-bar run-up that leads back
into the first bar. A square-wave lead, off-beat plucked chords, an octave
jumping bass, four-on-the-floor kick, claps and hats. The loop is exactly 20
bars and every ring-out folds over into the first bar, so it repeats without a
seam.
"""

import instruments as ins
import soundkit as sk

LOOP = True
BITRATE = 128
MIN_SECONDS = 30

STEP = 5250  # samples a sixteenth: 126 beats a minute, whole samples on the grid
BAR = 16

# One chord a bar, or two (first half, second half).
CHORDS = ["G", "Em", "C", "D", "G", "Em", "C D", "G",
          "C", "D", "Bm", "Em", "C", "D", "Em C", "D",
          "G", "C", "Am", "D7"]

MELODY = [
    "D5/2 G5/2 -/2 G5/2 A5/2 B5/2 A5/2 G5/2",
    "E5/2 G5/2 -/2 G5/2 B5/4 A5/4",
    "E5/2 C5/2 E5/2 G5/2 -/2 G5/2 E5/4",
    "F#5/2 A5/2 D6/4 C6/2 B5/2 A5/4",
    "D5/2 G5/2 -/2 G5/2 A5/2 B5/2 D6/4",
    "E6/4 D6/2 B5/2 -/2 G5/2 E5/4",
    "C6/2 B5/2 A5/2 G5/2 F#5/2 G5/2 A5/4",
    "G5/4 -/2 D5/2 G4/4 -/4",
    "E5/4 G5/2 E5/2 C6/4 B5/4",
    "A5/4 F#5/2 D5/2 A5/4 G5/4",
    "F#5/4 D5/2 B4/2 F#5/4 E5/4",
    "G5/4 E5/2 B4/2 E5/8",
    "C6/2 C6/2 B5/2 A5/2 G5/4 E5/4",
    "D6/2 D6/2 C6/2 B5/2 A5/8",
    "B5/4 G5/2 E5/2 C6/4 G5/4",
    "A5/2 B5/2 A5/2 F#5/2 D5/8",
    "B4/2 D5/2 G5/2 D5/2 B4/2 D5/2 G5/2 B5/2",
    "C5/2 E5/2 G5/2 E5/2 C5/2 E5/2 G5/2 C6/2",
    "A4/2 C5/2 E5/2 C5/2 A4/2 C5/2 E5/2 A5/2",
    "F#5/2 A5/2 D6/2 A5/2 F#5/2 E5/2 D5/4",
]


def halves(symbols):
    parts = symbols.split()
    return [(parts[0], 0, 8), (parts[-1], 8, 8)] if len(parts) == 2 else [(parts[0], 0, 16)]


def bassline(symbol, steps):
    low, high = sk.chord(symbol, 2)[0], sk.chord(symbol, 3)[0]
    return " ".join("%s/2" % (low if i % 2 == 0 else high) for i in range(steps // 2))


def stabs(symbol, steps):
    """Chords on the off-beats: rest an eighth, play an eighth."""
    tones = "+".join(sk.chord(symbol, 4)[:3])
    return " ".join("-/2 %s/2" % tones for _ in range(steps // 4))


def render():
    song = sk.Song(STEP, BAR, len(CHORDS))
    for bar, (symbols, tune) in enumerate(zip(CHORDS, MELODY)):
        song.line(ins.chip, tune, bar, gain=0.42, pan=0.1, hold=1.3)
        for symbol, start, steps in halves(symbols):
            song.line(ins.bass, bassline(symbol, steps), bar, gain=0.45, hold=0.9, offset=start)
            song.line(ins.pluck, stabs(symbol, steps), bar, gain=0.16, pan=-0.4, hold=1.5, offset=start)
    kick, clap, hat = ins.kick(), ins.clap(), ins.hat()
    song.pattern(kick, "x...x...x...x...", 19, gain=0.5)
    song.pattern(kick, "x...x...x...x.x.", 1, gain=0.5, bar=19)
    song.pattern(clap, "....x.......x...", 19, gain=0.4, pan=-0.1)
    song.pattern(clap, "....x.......x.xx", 1, gain=0.4, pan=-0.1, bar=19)
    song.pattern(hat, "o.x.o.x.o.x.o.x.", 20, gain=0.22, pan=0.35)
    left, right = sk.process_loop(*song.stereo(), "reverb", "15", "50", "40", "100", "5")
    sk.normalize(left, -6, right)
    return left, right
