"""The ending screen's backdrop ("background.png" of terminate_scene.plist): the end of the line
at sunset, warm sky over darker hills."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import backdrops as b  # noqa: E402


def background():
    defs, sky = b.sky("#f6a37b", "#ffe3b0")
    far = [(-760, 10), (-520, 40), (-260, 0), (0, 44), (260, 8), (520, 36), (760, 6)]
    near = [(-760, -90), (-480, -60), (-200, -96), (80, -64), (360, -98), (620, -70), (760, -90)]
    body = (sky + b.rays(380, 30, 14, "#fff4d8", "0.22") + b.sun(380, 30, 64, fill="#ffd36b", line="#e99a3a")
            + b.hills(far, "#e8b58a", "#c88b62") + b.hills(near, "#b99b7a", "#8a6c52"))
    return k.document(b.W, b.H, body, defs)


k.main({"background.png": background})
