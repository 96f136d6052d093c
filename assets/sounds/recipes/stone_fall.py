"""The stone lands on the road: a deep thud and a little gravel."""
import random

import soundkit as sk


def render():
    out = sk.silence(0.75)
    thud = sk.decay(sk.synth(0.6, "sine", "80/34"), tau=0.16, attack=0.001)
    body = sk.decay(sk.process(sk.noise(0.4, seed=401), "lowpass", "450", "lowpass", "450"), tau=0.09, attack=0.001)
    sk.add(out, thud)
    sk.add(out, body, gain=2.5)
    rng = random.Random(402)
    for i in range(9):
        tick = sk.decay(sk.process(sk.noise(0.03, seed=410 + i), "bandpass", str(rng.randint(2500, 5000)), "2q"),
                        tau=0.006, attack=0.0003)
        sk.add(out, tick, sk.seconds(rng.uniform(0.03, 0.4)), gain=rng.uniform(0.3, 0.7))
    out = sk.process(out, "fade", "t", "0", "0.75", "0.2")
    sk.normalize(out, -6)
    return out
