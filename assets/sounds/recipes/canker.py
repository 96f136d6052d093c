"""Rain on the stone: a soft shower, drops ticking on rock, and the stone
crumbling away at the end."""
import random

import soundkit as sk


def render():
    out = sk.silence(2.8)
    shower = sk.process(sk.noise(2.6, seed=1001), "highpass", "1800", "lowpass", "7000")
    shower = sk.envelope(shower, [(0, 0), (0.25, 1), (1.7, 1), (2.6, 0)])
    sk.add(out, shower, gain=0.35)
    rng = random.Random(1002)
    drops = {}
    for _ in range(70):  # small drops: short high plinks
        at = rng.uniform(0.05, 2.0)
        f = rng.choice([2400, 2900, 3300, 3800, 4400])
        if f not in drops:
            drops[f] = sk.decay(sk.synth(0.05, "sine", "%d/%d" % (f, f * 0.8)), tau=0.008, attack=0.0005)
        sk.add(out, drops[f], sk.seconds(at), gain=rng.uniform(0.15, 0.4))
    for i in range(6):  # big drops splashing on the stone
        f = rng.randint(900, 1300)
        plip = sk.decay(sk.synth(0.1, "sine", "%d/%d" % (f, f * 1.5)), tau=0.02, attack=0.001)
        sk.add(out, plip, sk.seconds(0.2 + 0.3 * i + rng.uniform(0, 0.1)), gain=0.5)
    crumble = sk.process(sk.noise(0.9, seed=1003), "lowpass", "900", "lowpass", "900")
    for i in range(12):  # the worn stone giving way in grains
        at = rng.uniform(0.0, 0.7)
        grain = sk.decay(crumble[sk.seconds(at) :], tau=0.03, attack=0.002)[: sk.seconds(0.15)]
        sk.add(out, grain, sk.seconds(1.7 + at), gain=rng.uniform(0.8, 1.6))
    out = sk.process(out, "fade", "t", "0", "2.8", "0.3")
    sk.normalize(out, -6)
    return out
