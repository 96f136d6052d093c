"""A button click: a short wooden tick with a bright edge, over in 60 ms."""
import soundkit as sk


def render():
    body = sk.decay(sk.synth(0.06, "sine", "1400:900"), tau=0.012, attack=0.0005)
    edge = sk.decay(sk.process(sk.noise(0.015, seed=11), "highpass", "3000"), tau=0.003, attack=0.0002)
    click = sk.zeros(sk.seconds(0.06))
    sk.add(click, body)
    sk.add(click, edge, gain=0.5)
    click = sk.process(click, "fade", "t", "0", "0.06", "0.01")
    sk.normalize(click, -6)
    return click
