"""The car starts: two turns of the starter, the engine catches and revs off."""
import soundkit as sk


def render():
    out = sk.silence(3.0)
    crank = sk.synth(0.11, "square", "38", effects=["lowpass", "500"])
    crank = sk.envelope(crank, [(0, 0), (0.01, 1), (0.08, 0.6), (0.11, 0)])
    for at in (0.0, 0.14, 0.28):
        sk.add(out, crank, sk.seconds(at), gain=0.7)
    # The engine: a low sawtooth that climbs as the revs rise, chopped by the
    # cylinders' firing and a little rough with exhaust noise.
    engine = sk.synth(2.55, "sawtooth", "48/96", effects=["tremolo", "28", "55", "lowpass", "900", "overdrive", "6"])
    engine = sk.envelope(engine, [(0, 0), (0.08, 1), (0.5, 0.85), (1.6, 1), (2.55, 0)])
    rumble = sk.process(sk.noise(2.55, seed=201), "lowpass", "300", "lowpass", "300")
    rumble = sk.envelope(rumble, [(0, 0), (0.1, 1), (1.6, 0.8), (2.55, 0)])
    sk.add(out, engine, sk.seconds(0.42))
    sk.add(out, rumble, sk.seconds(0.42), gain=0.8)
    sk.normalize(out, -6)
    return out
