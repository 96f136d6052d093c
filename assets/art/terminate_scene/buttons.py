"""Buttons of the ending's closing page: home and level list (pictograms, one picture for both
languages), the other-versions button (its one picture serves as normal and pressed) and the
recommendation badge, which takes no touch. They stand in the row at y -248: home at -125, list
at 100, the badge at 245, and the other-versions button above them over the rift (0, -185), so
the three buttons are sized to keep apart."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import controls  # noqa: E402
import icons  # noqa: E402
import lettering as t  # noqa: E402
import screens as s  # noqa: E402

ROWS = [
    ("terminate-home-1.png", "terminate-home-2.png", 96, 72, "orange", ("icon", "home")),
    ("terminate-list-1.png", "terminate-list-2.png", 96, 72, "sky", ("icon", "levels")),
]


def versions(lang):
    label = "其他版本" if lang == "zh" else "More Versions"

    def cards(cx, cy, sz, c):
        return (k.rect(cx - sz * 0.42, cy - sz * 0.3, sz * 0.56, sz * 0.66, rx=sz * 0.08, line=c, width=sz * 0.09,
                       transform=f"rotate(-12 {k.num(cx)} {k.num(cy)})")
                + k.rect(cx - sz * 0.14, cy - sz * 0.36, sz * 0.56, sz * 0.66, rx=sz * 0.08, fill=c))
    return s.label_button(180, 52, "teal", label, lang, False, f"moveVersion{lang}", icon=cards)


def badge(lang):
    """A rosette: a gold medal with a big star, a red ribbon across it with the word."""
    w, h = 124, 120
    cx, cy, r = 62, 52, 44
    gold = controls.tone("gold")
    red = k.tone("red")
    parts = []
    # Tails under the medal.
    for side in (-1, 1):
        d = (f"M{k.num(cx + side * 10)},{k.num(cy + 20)} L{k.num(cx + side * 34)},{k.num(h - 6)} "
             f"L{k.num(cx + side * 20)},{k.num(h - 14)} L{k.num(cx + side * 10)},{k.num(h - 2)} L{k.num(cx - side * 6)},{k.num(cy + 24)} Z")
        parts.append(k.path(d, fill=k.tone("blue")[0], line=k.tone("blue")[3]))
    # The scalloped rim, the medal, the star.
    rim = []
    for i in range(36):
        a = math.radians(i * 10)
        rr = r + (4 if i % 2 == 0 else 0)
        rim.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    parts.append(k.path(k.smooth(rim, tension=0.3).d(), fill=gold[2], line=gold[3]))
    parts.append(k.circle(cx, cy, r - 6, fill=gold[0], line=gold[3], width=2.5))
    parts.append(k.circle(cx, cy, r - 13, line=gold[2], width=2, stroke_dasharray="3 4"))
    parts.append(s.star(cx, cy - 8, 20, width=2.4))
    # The ribbon with the word.
    word = "强烈推荐" if lang == "zh" else "Recommended"
    by = cy + 22
    d = (f"M6,{k.num(by - 12)} Q{k.num(cx)},{k.num(by - 20)} {w - 6},{k.num(by - 12)} L{w - 6},{k.num(by + 12)} "
         f"Q{k.num(cx)},{k.num(by + 4)} 6,{k.num(by + 12)} Z")
    parts.append(k.path(d, fill=red[2], line=red[3], transform="translate(0,3)"))
    parts.append(k.path(d, fill=red[0], line=red[3]))
    size = t.fit(word, lang, w - 26, 19 if lang == "zh" else 15)
    parts.append(t.heavy(cx, by - 3, word, size, lang, fill=k.WHITE, outline=red[3], outline_width=3))
    return k.document(w, h, "".join(parts))


images = controls.table(ROWS)
images.update({
    "move-version.png": lambda: versions("zh"),
    "move-version_en.png": lambda: versions("en"),
    "recommend.png": lambda: badge("zh"),
    "recommended_en.png": lambda: badge("en"),
})
k.main(images)
