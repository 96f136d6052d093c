"""Level won: a quick rising arpeggio that opens into a ringing major chord."""
import instruments as ins
import soundkit as sk


def render():
    out = sk.silence(1.9)
    for i, note in enumerate(["C5", "E5", "G5", "C6"]):
        at = sk.seconds(0.085 * i)
        sk.add(out, ins.bell(sk.freq(note), 0.5), at, gain=0.8)
        sk.add(out, ins.chip(sk.freq(note), 0.12), at, gain=0.35)
    for note in ["G5", "C6", "E6"]:
        sk.add(out, ins.bell(sk.freq(note), 1.45), sk.seconds(0.38), gain=0.55)
        sk.add(out, ins.pluck(sk.freq(note), 1.2), sk.seconds(0.38), gain=0.3)
    for i, note in enumerate(["E6", "G6", "C7"]):  # sparkle on top
        sk.add(out, ins.bell(sk.freq(note), 0.4), sk.seconds(0.5 + 0.06 * i), gain=0.18)
    sk.normalize(out, -12)  # headroom for the reverb
    out = sk.process(out, "reverb", "30", "50", "50", "100", "5", "fade", "t", "0", "1.9", "0.4")
    sk.normalize(out, -6)
    return out
