"""Something shrinks: a wobbly cartoon slide down, ending in a tiny pop."""
import soundkit as sk


def render():
    out = sk.silence(1.15)
    slide = sk.synth(0.9, "sine", "1100/180", effects=["tremolo", "11", "60"])
    slide = sk.envelope(slide, [(0, 0), (0.02, 1), (0.7, 0.8), (0.9, 0)])
    under = sk.synth(0.9, "triangle", "550/90", effects=["lowpass", "1500"])
    under = sk.envelope(under, [(0, 0), (0.02, 0.5), (0.9, 0)])
    pop = sk.decay(sk.synth(0.1, "sine", "1800/2600"), tau=0.02, attack=0.001)
    sk.add(out, slide)
    sk.add(out, under)
    sk.add(out, pop, sk.seconds(0.92), gain=0.5)
    sk.normalize(out, -6)
    return out
