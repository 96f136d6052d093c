"""The store's animated buttons: the advertisement button of the remove-ads form
("AD_animation_1.png" / "AD_animation_2.png", both languages) and the watch-a-video button of the
video form ("ad_video_1.png" / "ad_video_2.png" in Chinese, "nei_1.png" / "nei_2.png" in English).

Each is a screen with a big play button and coins tumbling out of it. The game flips between the
two frames every 0.2 s, so the second frame differs only in what should move: the play button
swells and glows, the coins hop, the sparkles trade places. The frames of a button share its size.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import controls  # noqa: E402
import icons  # noqa: E402
import lettering as t  # noqa: E402

SCREEN = ("#34466e", "#4f6aa0", "#26365a", "#1b2540")


def screen(x, y, w, h, frame, ident):
    """A video screen with a play button and coins, inside (x, y, w, h)."""
    fill, hi, shade, line = SCREEN
    defs = (f'<linearGradient id="{ident}Glass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{hi}"/>'
            f'<stop offset="1" stop-color="{fill}"/></linearGradient>' + k.clip(ident, k.rect(x, y, w, h, rx=14)))
    cx, cy = x + w / 2, y + h / 2
    parts = [k.rect(x, y, w, h, rx=14, fill=f"url(#{ident}Glass)", line=line, width=3)]
    inner = []
    # Rays behind the play button, turned a little between the frames.
    turn = 0 if frame == 1 else 15
    for i in range(12):
        inner.append(k.path(f"M{k.num(cx)},{k.num(cy)} L{k.num(cx + 400)},{k.num(cy - 34)} "
                            f"L{k.num(cx + 400)},{k.num(cy + 34)} Z",
                            fill=k.WHITE, opacity="0.08",
                            transform=f"rotate({k.num(turn + i * 30)} {k.num(cx)} {k.num(cy)})"))
    # Glare across the top of the glass.
    inner.append(k.path(f"M{k.num(x)},{k.num(y)} H{k.num(x + w * 0.6)} L{k.num(x + w * 0.42)},{k.num(y + h * 0.32)} "
                        f"H{k.num(x)} Z", fill=k.WHITE, opacity="0.1"))
    parts.append(k.group("".join(inner), clip_path=f"url(#{ident})"))
    # Coins tumbling out on both sides; on the second frame they hop.
    hop = 0 if frame == 1 else -6
    r = min(w, h) * 0.11
    for i, (fx, fy, rr) in enumerate(((0.16, 0.66, 1.0), (0.84, 0.62, 1.0), (0.26, 0.3, 0.75), (0.76, 0.28, 0.8),
                                      (0.1, 0.36, 0.6), (0.9, 0.4, 0.6))):
        lift = hop if i % 2 == 0 else -hop * 0.6
        parts.append(icons.coin(x + w * fx, y + h * fy + lift, r * rr))
    # The play button.
    pr = min(w, h) * (0.22 if frame == 1 else 0.24)
    red = k.tone("red")
    if frame == 2:
        parts.append(k.circle(cx, cy, pr + 8, fill=k.WHITE, opacity="0.3"))
    parts.append(k.circle(cx, cy + 3, pr, fill=red[3]))
    parts.append(k.circle(cx, cy, pr, fill=red[0], line=red[3], width=3))
    parts.append(k.ellipse(cx - pr * 0.3, cy - pr * 0.45, pr * 0.38, pr * 0.2, fill=red[1], opacity="0.9"))
    parts.append(icons.draw("play", cx + pr * 0.1, cy, pr * 1.0, k.WHITE))
    # Sparkles trade places between the frames.
    spots = ((0.36, 0.18, 7), (0.66, 0.8, 6), (0.92, 0.16, 5)) if frame == 1 else \
        ((0.58, 0.16, 7), (0.3, 0.82, 6), (0.06, 0.16, 5))
    for fx, fy, sr in spots:
        parts.append(controls.sparkle(x + w * fx, y + h * fy, sr, "#fff3a6"))
    return defs, "".join(parts)


def ad_button(frame):
    """The advertisement button: a screen in a bright bezel that stands on a lip like a button."""
    w, h = 250, 150
    f_defs, face, (cx, cy), fh = controls.face(w, h, "grape", False, f"adAnim{frame}", radius=22)
    top = cy - fh / 2
    s_defs, scr = screen(14, top + 12, w - 28, fh - 24, frame, f"adAnimScreen{frame}")
    return k.document(w, h, face + scr, f_defs + s_defs)


def video_button(frame, label, lang):
    """The watch-a-video button: the screen over a word, on a big button face."""
    w, h = 270, 200
    ident = f"video{lang}{frame}"
    f_defs, face, (cx, cy), fh = controls.face(w, h, "green", False, ident, radius=24)
    top = cy - fh / 2
    s_defs, scr = screen(16, top + 14, w - 32, fh - 74, frame, ident + "Screen")
    line = controls.tone("green")[3]
    size = t.fit(label, lang, w - 40, 32 if lang == "zh" else 28)
    word = t.heavy(w / 2, top + fh - 30, label, size, lang, fill=k.WHITE, outline=line, outline_width=5)
    return k.document(w, h, face + scr + word, f_defs + s_defs)


k.main({
    "AD_animation_1.png": lambda: ad_button(1),
    "AD_animation_2.png": lambda: ad_button(2),
    "ad_video_1.png": lambda: video_button(1, "免费看视频", "zh"),
    "ad_video_2.png": lambda: video_button(2, "免费看视频", "zh"),
    "nei_1.png": lambda: video_button(1, "Watch now", "en"),
    "nei_2.png": lambda: video_button(2, "Watch now", "en"),
})
