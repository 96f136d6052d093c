"""Car meets stone: a heavy thump, a crunch of metal and a short clang."""
import soundkit as sk


def render():
    out = sk.silence(0.9)
    thump = sk.decay(sk.synth(0.5, "sine", "110/38"), tau=0.13, attack=0.001)
    crunch = sk.decay(sk.process(sk.noise(0.4, seed=301), "bandpass", "1500", "0.8q"), tau=0.07, attack=0.0005)
    grit = sk.decay(sk.process(sk.noise(0.3, seed=302), "highpass", "3500"), tau=0.03, attack=0.0005)
    sk.add(out, thump)
    sk.add(out, crunch, gain=1.6)
    sk.add(out, grit, sk.seconds(0.015), gain=0.7)
    # A bent panel rings at a few unrelated pitches.
    for f, g, tau in [(523, 0.25, 0.25), (1397, 0.18, 0.18), (2211, 0.12, 0.12)]:
        sk.add(out, sk.decay(sk.synth(0.8, "sine", str(f)), tau=tau, attack=0.001), sk.seconds(0.01), gain=g)
    out = sk.process(out, "fade", "t", "0", "0.9", "0.2")
    sk.normalize(out, -6)
    return out
