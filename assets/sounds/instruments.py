"""The small band both music loops play with, and a few shared effect parts.

Pitched instruments take (frequency in Hz, seconds) and return a mono buffer at
about the same loudness, so the songs set their balance with plain gains.
"""

import soundkit as sk


def _ring(buf, dur, release=0.03):
    """Cuts a note to its length with a short fade, so no note ends in a click."""
    return sk.fade_edges(buf[: sk.seconds(dur)], fade_out=min(release, dur / 2))


def bell(f, dur):
    """A soft mallet: the fundamental rings, a fourth harmonic gives the strike."""
    body = sk.decay(sk.synth(dur, "sine", "%.3f" % f), tau=0.45, attack=0.003)
    strike = sk.decay(sk.synth(dur, "sine", "%.3f" % (4 * f)), tau=0.05, attack=0.001)
    tone = sk.zeros(len(body))
    sk.add(tone, body)
    sk.add(tone, strike, gain=0.3)
    return _ring(tone, dur, 0.05)


def pluck(f, dur):
    """A nylon-like plucked string, a little darkened."""
    tone = sk.synth(dur, "pluck", "%.3f" % f, effects=["lowpass", "3200"])
    return _ring(tone, dur, 0.04)


def bass(f, dur):
    """A round bass: triangle wave, low-passed, slowly dying."""
    tone = sk.synth(dur, "triangle", "%.3f" % f, effects=["lowpass", "700"])
    return _ring(sk.decay(tone, tau=0.6, attack=0.004), dur, 0.03)


def chip(f, dur):
    """A bright square lead with a short pluck envelope and a touch of vibrato."""
    tone = sk.synth(dur, "square", "%.3f" % f, effects=["lowpass", "2600", "tremolo", "6", "8"])
    return _ring(sk.decay(tone, tau=0.22, attack=0.003), dur, 0.02)


# ---------------------------------------------------------------- drums


def kick():
    thump = sk.decay(sk.synth(0.3, "sine", "140/42"), tau=0.09, attack=0.001)
    click = sk.decay(sk.process(sk.noise(0.01, seed=101), "lowpass", "3000"), tau=0.002, attack=0.0002)
    sk.add(thump, click, gain=0.4)
    return thump


def clap():
    burst = sk.process(sk.noise(0.25, seed=103), "bandpass", "1400", "1q")
    env = sk.envelope(burst, [(0, 0), (0.001, 1), (0.008, 0.2), (0.009, 1), (0.016, 0.2),
                              (0.017, 1), (0.03, 0.5), (0.2, 0.0)])
    return env


def hat():
    return sk.decay(sk.process(sk.noise(0.06, seed=104), "highpass", "7500"), tau=0.014, attack=0.0005)


def shaker():
    grains = sk.process(sk.noise(0.09, seed=105), "highpass", "5000", "lowpass", "11000")
    return sk.envelope(grains, [(0, 0), (0.025, 1), (0.09, 0)])
