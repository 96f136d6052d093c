"""The title screen's backdrop ("background.png" of the launch atlas): a morning sky with a
rising sun over the hills; the title painting ("main-fg.png") goes on top of it."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import backdrops as b  # noqa: E402


def background():
    defs, sky = b.sky("#6cc2ee", "#e3f6fc")
    body = sky + b.rays(0, -60, 16, "#ffffff", "0.16") + b.sun(0, -60, 70) + b.rolling_hills(-200)
    return k.document(b.W, b.H, body, defs)


k.main({"background.png": background})
