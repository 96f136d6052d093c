"""The car takes off: a springy boing rising into a whoosh."""
import soundkit as sk


def render():
    out = sk.silence(1.2)
    boing = sk.synth(0.55, "sine", "220/880", effects=["tremolo", "14", "35"])
    boing = sk.envelope(boing, [(0, 0), (0.01, 1), (0.3, 0.7), (0.55, 0)])
    whoosh = sk.process(sk.noise(1.1, seed=801), "bandpass", "1200", "0.7q", "lowpass", "3000")
    whoosh = sk.envelope(whoosh, [(0, 0), (0.35, 1), (0.6, 0.8), (1.1, 0)])
    sk.add(out, boing)
    sk.add(out, sk.process(boing, "pitch", "1200"), gain=0.25)  # an octave up, for sparkle
    sk.add(out, whoosh, sk.seconds(0.08), gain=1.4)
    sk.normalize(out, -6)
    return out
