"""A monk chants: a low hummed "na-mo" drone over the steady tok of a wooden fish."""
import soundkit as sk

BEAT = 0.3


def voice(note, dur):
    """A hummed vowel: a sawtooth through two formant bands ("o")."""
    raw = sk.synth(dur, "sawtooth", "%.3f" % sk.freq(note))
    o1 = sk.process(raw, "bandpass", "500", "3q")
    o2 = sk.process(raw, "bandpass", "900", "4q")
    tone = sk.zeros(len(raw))
    sk.add(tone, o1)
    sk.add(tone, o2, gain=0.5)
    sk.add(tone, sk.process(raw, "lowpass", "300"), gain=0.5)
    return sk.envelope(tone, [(0, 0), (0.08, 1), (dur - 0.1, 0.9), (dur, 0)])


def render():
    out = sk.silence(2.1)
    at = 0.0
    for note, beats in [("A2", 2), ("A2", 2), ("G2", 1), ("A2", 2)]:
        sk.add(out, voice(note, BEAT * beats), sk.seconds(at), gain=0.9)
        at += BEAT * beats
    tok = sk.decay(sk.synth(0.12, "sine", "780/560"), tau=0.025, attack=0.0005)
    knock = sk.decay(sk.process(sk.noise(0.05, seed=901), "bandpass", "1300", "2q"), tau=0.008, attack=0.0003)
    sk.add(tok, knock, gain=0.8)
    for i in range(7):
        sk.add(out, tok, sk.seconds(BEAT * i), gain=0.9 if i % 2 == 0 else 0.7)
    out = sk.process(out, "reverb", "50", "50", "80", "100", "10", "fade", "t", "0", "2.1", "0.25")
    sk.normalize(out, -6)
    return out
