"""The about screen's backdrop: a calm afternoon sky over the hills, with room in the middle for
the credits picture."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import backdrops as b  # noqa: E402


def background():
    defs, sky = b.sky("#8fd3f4", "#eefaff")
    body = sky + b.sun(-470, 190, 46) + b.rolling_hills(-230)
    return k.document(b.W, b.H, body, defs)


k.main({"background.png": background})
