"""An explosion: a sharp crack, a deep blast and a crackling tail."""
import random

import soundkit as sk


def render():
    out = sk.silence(1.8)
    crack = sk.decay(sk.noise(0.08, seed=601), tau=0.012, attack=0.0002)
    blast = sk.decay(sk.process(sk.noise(1.6, seed=602), "lowpass", "700", "overdrive", "10"), tau=0.3, attack=0.003)
    sub = sk.decay(sk.synth(1.4, "sine", "62/28"), tau=0.35, attack=0.002)
    sk.add(out, crack, gain=0.6)
    sk.add(out, blast, gain=1.3)
    sk.add(out, sub, gain=0.9)
    rng = random.Random(603)
    for i in range(14):
        at = rng.uniform(0.15, 1.1)
        pop = sk.decay(sk.process(sk.noise(0.04, seed=610 + i), "bandpass", str(rng.randint(900, 3000)), "1q"),
                       tau=0.01, attack=0.0005)
        sk.add(out, pop, sk.seconds(at), gain=0.35 * (1.2 - at))
    out = sk.process(out, "reverb", "40", "60", "70", "100", "10", "fade", "t", "0", "1.8", "0.5")
    sk.normalize(out, -6)
    return out
