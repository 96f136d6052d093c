"""A lightning strike close by: a tearing crack, then thunder rolling away."""
import random

import soundkit as sk


def render():
    out = sk.silence(2.9)
    rng = random.Random(701)
    for i in range(5):  # the bolt tears the air in a few quick rips
        rip = sk.decay(sk.process(sk.noise(0.06, seed=702 + i), "highpass", "900"), tau=0.012, attack=0.0005)
        sk.add(out, rip, sk.seconds(0.012 * i + rng.uniform(0, 0.008)), gain=0.9 - 0.12 * i)
    rumble = sk.process(sk.noise(2.8, seed=710), "lowpass", "220", "lowpass", "220")
    swells = [(0, 0), (0.05, 1)]
    t = 0.05
    while t < 2.5:  # the roll comes back in uneven waves, each weaker
        t += rng.uniform(0.18, 0.4)
        swells.append((t, rng.uniform(0.35, 0.75) * max(0.15, 1 - t / 2.8)))
    swells.append((2.8, 0))
    sk.add(out, sk.envelope(rumble, swells), sk.seconds(0.03), gain=3.0)
    sub = sk.decay(sk.synth(2.0, "sine", "48/30"), tau=0.6, attack=0.02)
    sk.add(out, sub, sk.seconds(0.03), gain=0.5)
    out = sk.process(out, "reverb", "60", "50", "100", "100", "20", "fade", "t", "0", "2.9", "0.6")
    sk.normalize(out, -6)
    return out
