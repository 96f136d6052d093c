"""Pictures made of words: the store's titles, the lack-of-coins message, the blinking "+coins"
prompt of the share bar and the help caption drawn into the shared screenshot.

Every text is a row: the image, its lines, the language, and the box it must fit (the game scales
some of these pictures, so the box is the size before scaling).
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import controls  # noqa: E402
import icons  # noqa: E402
import lettering as t  # noqa: E402

TITLE_FILL = "#ff8a3d"
TITLE_LINE = "#7a3d0c"
BROWN = "#7a3d0c"


def price_pill(cx, cy, amount, unit, lang, size):
    """A gold pill: coin, amount, unit ("金币" / "coins")."""
    gold = controls.tone("gold")
    num = str(amount)
    nw = t.width(num, "en", size)
    uw = t.width(unit, lang, size * 0.72)
    r = size * 0.62
    gap = 6
    pw = 2 * r + gap + nw + gap + uw + 22
    ph = size * 1.45
    x0 = cx - pw / 2
    body = (k.rect(x0 + 2, cy - ph / 2 + 3, pw, ph, rx=ph / 2, fill="#1c2330", opacity="0.18")
            + k.rect(x0, cy - ph / 2, pw, ph, rx=ph / 2, fill=gold[0], line=gold[3], width=2.6)
            + k.rect(x0 + 6, cy - ph / 2 + 3, pw - 12, ph * 0.34, rx=ph * 0.17, fill=gold[1], opacity="0.85")
            + icons.coin(x0 + 8 + r, cy, r)
            + t.line(x0 + 8 + 2 * r + gap + nw / 2, cy, num, size, "en", fill=BROWN)
            + t.line(x0 + 8 + 2 * r + gap + nw + gap + uw / 2, cy + size * 0.06, unit, size * 0.72, lang, fill=BROWN))
    return body


def title_with_price(w, h, title, lang, amount, unit):
    """The remove-ads form's title: what you get, and what it costs."""
    size = t.fit(title, lang, w - 16, 34 if lang == "zh" else 30)
    body = t.heavy(w / 2, 24, title, size, lang, fill=TITLE_FILL, outline=TITLE_LINE, outline_width=5)
    body += price_pill(w / 2, h - 24, amount, unit, lang, 22)
    return k.document(w, h, body)


def title_line(w, h, lines, lang, max_size):
    size = t.fit_block(lines, lang, w - 12, max_size, h - 10, leading=1.2)
    body = "".join(t.heavy(w / 2, h / 2 + (i - (len(lines) - 1) / 2) * size * 1.2, text, size, lang,
                           fill=TITLE_FILL, outline=TITLE_LINE, outline_width=max(4.0, size * 0.17))
                   for i, text in enumerate(lines))
    return k.document(w, h, body)


def message(w, h, head, tail, lang):
    """The lack-of-coins message: a big line, then a friendlier small one."""
    hs = t.fit(head, lang, w - 12, 36 if lang == "zh" else 32)
    ts = t.fit(tail, lang, w - 12, 24 if lang == "zh" else 22)
    body = (t.heavy(w / 2, h * 0.33, head, hs, lang, fill=TITLE_FILL, outline=TITLE_LINE, outline_width=5)
            + t.line(w / 2, h * 0.76, tail, ts, lang, fill=BROWN))
    return k.document(w, h, body)


def prompt(w, h, text, lang):
    """The "+coins" prompt that blinks under the share button and under the coin count: a red tag
    with a notch pointing up at what it is about."""
    red = k.tone("red")
    notch = max(4.0, h * 0.2)
    top = notch + 1.5
    body_h = h - top - 2.5
    x0, x1 = 2, w - 2
    d = (f"M{k.num(x0 + body_h / 2)},{k.num(top)} H{k.num(w / 2 - notch)} L{k.num(w / 2)},{k.num(1.5)} "
         f"L{k.num(w / 2 + notch)},{k.num(top)} H{k.num(x1 - body_h / 2)} "
         f"A{k.num(body_h / 2)},{k.num(body_h / 2)} 0 0 1 {k.num(x1 - body_h / 2)},{k.num(top + body_h)} "
         f"H{k.num(x0 + body_h / 2)} "
         f"A{k.num(body_h / 2)},{k.num(body_h / 2)} 0 0 1 {k.num(x0 + body_h / 2)},{k.num(top)} Z")
    size = t.fit(text, lang, w - 14, body_h * (0.78 if lang == "zh" else 0.7))
    body = (k.path(d, fill=red[0], line=red[3], width=2.2)
            + k.rect(x0 + 5, top + 2, w - 14, body_h * 0.3, rx=body_h * 0.15, fill=red[1], opacity="0.7")
            + t.heavy(w / 2, top + body_h / 2, text, size, lang, fill=k.WHITE, outline=red[3], outline_width=2.6))
    return k.document(w, h, body)


def help_caption(w, h, lines, lang):
    """The caption the help button writes into the shared screenshot: a speech bubble asking
    friends for a hand, its tail pointing down at the level."""
    card = k.tone("card")
    bx, by, bw, bh = 4, 4, w - 8, h - 26
    tail = (f"M{k.num(bx + bw * 0.22)},{k.num(by + bh - 2)} L{k.num(bx + bw * 0.14)},{k.num(h - 3)} "
            f"L{k.num(bx + bw * 0.38)},{k.num(by + bh - 2)} Z")
    size = t.fit_block(lines, lang, bw - 28, 28 if lang == "zh" else 24, bh - 20, leading=1.3)
    body = (k.rect(bx + 3, by + 5, bw, bh, rx=22, fill="#1c2330", opacity="0.2")
            + k.path(tail, fill=card[0], line=card[3], width=3)
            + k.rect(bx, by, bw, bh, rx=22, fill=card[0], line=card[3], width=3)
            + k.path(tail.replace(" Z", ""), fill=card[0])
            + k.rect(bx + 8, by + 6, bw * 0.3, 5, rx=2.5, fill=k.WHITE))
    for i, text in enumerate(lines):
        y = by + bh / 2 + (i - (len(lines) - 1) / 2) * size * 1.3
        colour = "#e0453a" if i == len(lines) - 1 else BROWN
        body += t.line(bx + bw / 2, y, text, size, lang, fill=colour)
    # A hand waving for attention at the bubble's corner.
    body += k.text(bx + bw - 20, by + 26, "!", 26, "en", fill="#e0453a", stroke=k.WHITE, stroke_width=4,
                   paint_order="stroke")
    return k.document(w, h, body)


k.main({
    "cost.png": lambda: title_with_price(280, 96, "永久去除广告", "zh", 400, "金币"),
    "cost_en.png": lambda: title_with_price(280, 96, "Remove all ads", "en", 400, "coins"),
    "ad_video_word.png": lambda: title_line(226, 56, ["看视频，领金币！"], "zh", 30),
    "word_2.png": lambda: title_line(268, 76, ["Watch a video,", "win free coins!"], "en", 28),
    "lack_coin_word.png": lambda: message(264, 96, "金币不够啦！", "去商城逛逛吧？", "zh"),
    "lack_coin_word_en.png": lambda: message(264, 96, "Not enough coins!", "Visit the shop?", "en"),
    # Lettered in the sky of the success board's little road scene (it has no text of its own).
    "win_word.png": lambda: title_line(220, 48, ["过关啦！"], "zh", 36),
    "win_word_en.png": lambda: title_line(250, 48, ["Level complete!"], "en", 32),
    "add_coin_c.png": lambda: prompt(66, 26, "+金币", "zh"),
    "add_coin_e.png": lambda: prompt(66, 26, "+Coins", "en"),
    "helpText.png": lambda: help_caption(290, 124, ["这关怎么过？", "快来帮帮我！"], "zh"),
    "helpText_en.png": lambda: help_caption(290, 124, ["How do I beat this?", "Friends, help me!"], "en"),
})
