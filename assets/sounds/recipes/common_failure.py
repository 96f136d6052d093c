"""Level lost: a sad, friendly trombone "wah wah wah waaah" sliding down."""
import soundkit as sk


def horn(note, dur, wobble=False):
    f = sk.freq(note)
    fx = ["lowpass", "900", "lowpass", "1400"]
    if wobble:
        fx += ["tremolo", "5.5", "45"]
    a = sk.synth(dur, "sawtooth", "%.3f" % f, effects=fx)
    b = sk.synth(dur, "sawtooth", "%.3f" % (f * 1.004), effects=fx)  # a second horn, a hair sharp
    tone = sk.zeros(len(a))
    sk.add(tone, a)
    sk.add(tone, b)
    # Each note swells in and sags, like a player pushing air through a mute.
    return sk.envelope(tone, [(0, 0), (0.06, 1), (dur * 0.7, 0.8), (dur, 0)])


def render():
    out = sk.silence(2.0)
    at = 0.0
    for note, dur in [("G3", 0.32), ("F#3", 0.32), ("F3", 0.32), ("E3", 0.95)]:
        sk.add(out, horn(note, dur, wobble=dur > 0.5), sk.seconds(at))
        at += dur - 0.02
    out = sk.process(out, "reverb", "20", "50", "40", "100", "0", "fade", "t", "0", "2.0", "0.15")
    sk.normalize(out, -6)
    return out
