"""Menu music: an easy-going tune in C major, about 94 beats a minute.

16 bars in two halves (a question and an answer), mallet melody over a plucked
arpeggio, a round bass and a brushed beat. The loop is exactly 16 bars and every
ring-out folds over into the first bar, so it repeats without a seam.
"""

import instruments as ins
import soundkit as sk

LOOP = True
BITRATE = 128
MIN_SECONDS = 30

STEP = 7000  # samples a sixteenth: 94.5 beats a minute, whole samples on the grid
BAR = 16

CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm", "G",
          "F", "G", "Em", "Am", "F", "G", "C", "G7"]

MELODY = [
    "G4/2 C5/2 E5/2 G5/2 E5/4 C5/4",
    "A4/2 C5/2 E5/2 A5/2 G5/4 E5/4",
    "F5/4 E5/2 D5/2 C5/4 A4/4",
    "B4/4 D5/4 G5/8",
    "G4/2 C5/2 E5/2 G5/2 E5/4 C5/4",
    "A4/2 C5/2 E5/2 A5/2 C6/4 A5/4",
    "F5/4 E5/2 D5/2 A4/4 D5/4",
    "B4/2 C5/2 D5/4 G4/8",
    "A5/6 G5/2 F5/4 C5/4",
    "B4/6 C5/2 D5/8",
    "G5/6 E5/2 B4/4 E5/4",
    "C5/6 B4/2 A4/8",
    "F5/4 A5/4 G5/4 F5/4",
    "D5/4 G5/4 F5/4 D5/4",
    "E5/4 G5/4 C6/8",
    "B5/2 A5/2 G5/2 F5/2 D5/4 B4/4",
]


def arpeggio(symbol):
    r, t, f = sk.chord(symbol, 3)[:3]
    r4, t4, f4 = sk.chord(symbol, 4)[:3]
    return " ".join(n + "/2" for n in [r, f, r4, t4, f4, t4, r4, f])


def bassline(symbol):
    r, _, f = sk.chord(symbol, 2)[:3]
    return "%s/6 %s/2 %s/4 %s/4" % (r, r, f, sk.chord(symbol, 3)[0])


def render():
    song = sk.Song(STEP, BAR, len(CHORDS))
    for bar, (symbol, tune) in enumerate(zip(CHORDS, MELODY)):
        song.line(ins.bell, tune, bar, gain=0.55, pan=0.15, hold=1.6)
        song.line(ins.pluck, arpeggio(symbol), bar, gain=0.22, pan=-0.35, hold=2.0)
        song.line(ins.bass, bassline(symbol), bar, gain=0.5)
    kick, shaker, clap = ins.kick(), ins.shaker(), ins.clap()
    song.pattern(kick, "x.......x.......", 16, gain=0.45)
    song.pattern(clap, "....o.......o...", 16, gain=0.35, pan=0.1)
    song.pattern(shaker, "o.x.o.x.o.x.o.x.", 16, gain=0.12, pan=0.4)
    left, right = sk.process_loop(*song.stereo(), "reverb", "25", "50", "60", "100", "10")
    sk.normalize(left, -6, right)
    return left, right
