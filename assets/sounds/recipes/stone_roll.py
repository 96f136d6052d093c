"""A stone rolling along the road: a grinding rumble with a bump at every turn.

Played looping while the stone sinks in one level, so it is a seamless loop of
eight turns. The seam falls between two bumps, where the rumble is lowest, so a
single play also ends quietly."""
import random

import soundkit as sk

LOOP = True

TURN = 0.4
TURNS = 8


def render():
    length = sk.seconds(TURN * TURNS)
    overlap = sk.seconds(0.2)
    grind = sk.process(sk.noise(TURN * TURNS + 0.3, seed=501), "lowpass", "260", "lowpass", "260")
    grind = sk.crossfade_loop(grind, length, overlap)
    # The rumble swells and eases once a turn, lowest where each turn starts.
    grind = sk.envelope(grind, [(TURN * (i + j / 2), (0.2, 1.0)[j]) for i in range(TURNS) for j in (0, 1)]
                        + [(TURN * TURNS, 0.2)])
    out = sk.circular(grind, length)
    bump = sk.decay(sk.synth(0.25, "sine", "70/45"), tau=0.05, attack=0.004)
    rng = random.Random(502)
    for i in range(TURNS):
        sk.add(out, bump, sk.seconds(TURN * i + TURN / 2), gain=rng.uniform(0.35, 0.5), wrap=True)
        for k in range(3):  # grit crunching under the stone
            grit = sk.decay(sk.process(sk.noise(0.03, seed=510 + 3 * i + k), "bandpass", "1800", "1.5q"),
                            tau=0.008, attack=0.0005)
            sk.add(out, grit, sk.seconds(TURN * i + rng.uniform(0.1, 0.3)), gain=rng.uniform(0.1, 0.2), wrap=True)
    sk.normalize(out, -6)
    return out
