"""The level map's own buttons and pictures (the shared top row comes from the launch atlas):

- "level_more_0.png" / "level_more_1.png" (English "..._en"): the more-games button at
  (311, -198), a game pad over a word; the game loops the two frames (the pad hops and twinkles)
  and uses frame 0 as its pressed picture too, so both are faces standing on their lip.
- "level_icon.png": what stands there instead in hidden mode, a hot-air balloon drifting over the
  fields (a picture, not a button).
- "level_add_coins.png" (English "..._en"): the add-coins button at (-372, -115), gold, coins
  over a word; it pulses to 1.2, so at 100 x 80 it stays clear of tiles 20 and 21 even then.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import controls  # noqa: E402
import icons  # noqa: E402
import lettering as t  # noqa: E402
import screens as s  # noqa: E402

MORE_W, MORE_H = 124, 100
COINS_W, COINS_H = 100, 80
WORDS = {"zh": ("更多游戏", "领金币"), "en": ("More Games", "Get Coins")}


def icon_over_word(w, h, tone_name, ident, draw_icon, word, lang, icon_lift=0.0, extra=""):
    defs, body, (cx, cy), fh = controls.face(w, h, tone_name, False, ident)
    line = controls.tone(tone_name)[3]
    top = cy - fh / 2
    isz = fh * 0.5
    parts = [body, controls.sticker(lambda c: draw_icon(cx, top + fh * 0.36 - icon_lift, isz, c), line)]
    size = controls.text_fit(word, lang, w - 16, 19 if lang == "zh" else 17, ident)
    parts.append(t.heavy(cx, top + fh * 0.8, word, size, lang, fill=k.WHITE, outline=line, outline_width=3.4))
    parts.append(extra)
    return k.document(w, h, "".join(parts), defs)


def more_games(frame, lang):
    ident = f"levelMore{frame}{lang}"
    word = WORDS[lang][0]
    if frame == 0:
        return icon_over_word(MORE_W, MORE_H, "grape", ident, s.icon_gamepad, word, lang)
    # Frame 1: the pad hops, tilted, with a twinkle either side.
    def hop(cx, cy, sz, c):
        return k.group(s.icon_gamepad(cx, cy, sz, c), transform=f"rotate(-10 {k.num(cx)} {k.num(cy)})")
    extra = (controls.sparkle(22, 20, 8, k.WHITE) + controls.sparkle(MORE_W - 20, 34, 6, "#fff0a6")
             + controls.sparkle(MORE_W - 30, 14, 4, k.WHITE))
    return icon_over_word(MORE_W, MORE_H, "grape", ident, hop, word, lang, icon_lift=5, extra=extra)


def add_coins(lang):
    ident = f"levelAddCoins{lang}"
    word = WORDS[lang][1]

    def stack(cx, cy, sz, c):
        if c != k.WHITE:  # the shadow pass: the coins' own outline is enough
            return ""
        return (s.coin_stack(cx - sz * 0.12, cy + sz * 0.42, sz * 0.36, 3) + icons.coin(cx + sz * 0.26, cy + sz * 0.1, sz * 0.3)
                + k.circle(cx + sz * 0.52, cy - sz * 0.36, sz * 0.2, fill=k.tone("green")[0], line=k.tone("green")[3], width=2)
                + k.path(f"M{k.num(cx + sz * 0.42)},{k.num(cy - sz * 0.36)} H{k.num(cx + sz * 0.62)} "
                         f"M{k.num(cx + sz * 0.52)},{k.num(cy - sz * 0.46)} V{k.num(cy - sz * 0.26)}", line=k.WHITE, width=2.6))
    return icon_over_word(COINS_W, COINS_H, "orange", ident, stack, word, lang)


def balloon():
    """A hot-air balloon over the fields: striped envelope, basket, its shadow on the ground."""
    w, h = 112, 132
    red, gold, cream = k.tone("red"), icons.GOLD, controls.tone("cream")
    cx, cy, r = 56, 46, 38
    env = k.Path().M(cx, cy + r * 1.32)
    env.C((cx - r * 0.5, cy + r * 1.0), (cx - r * 1.02, cy + r * 0.5), (cx - r, cy))
    env.C((cx - r, cy - r * 0.62), (cx - r * 0.56, cy - r), (cx, cy - r))
    env.C((cx + r * 0.56, cy - r), (cx + r, cy - r * 0.62), (cx + r, cy))
    env.C((cx + r * 1.02, cy + r * 0.5), (cx + r * 0.5, cy + r * 1.0), (cx, cy + r * 1.32)).Z()
    stripes = "".join(
        k.ellipse(cx, cy + 4, r * f, r * 1.5, fill=colour)
        for f, colour in ((0.78, red[0]), (0.46, cream[0]), (0.16, red[0])))
    basket_y = cy + r * 1.32 + 14
    parts = [k.ellipse(cx + 14, h - 8, 26, 6, fill="#2f5a2b", opacity="0.22"),
             k.path(f"M{k.num(cx - 9)},{k.num(cy + r * 1.22)} L{k.num(cx - 8)},{k.num(basket_y)} "
                    f"M{k.num(cx + 9)},{k.num(cy + r * 1.22)} L{k.num(cx + 8)},{k.num(basket_y)}",
                    line=k.tone("wood")[3], width=2),
             k.rect(cx - 11, basket_y, 22, 16, rx=3, fill=k.tone("wood")[0], line=k.tone("wood")[3], width=2.4),
             k.rect(cx - 9, basket_y + 2, 18, 3, rx=1.5, fill=k.tone("wood")[1]),
             k.clip("balloonEnv", k.path(env.d())),
             k.path(env.d(), fill=gold[0]),
             k.group(stripes,
                     k.ellipse(cx + r * 0.7, cy + r * 0.5, r * 0.7, r * 1.2, fill="#2a3340", opacity="0.12"),
                     k.ellipse(cx - r * 0.5, cy - r * 0.55, r * 0.22, r * 0.12, fill=k.WHITE, opacity="0.8",
                               transform=f"rotate(-35 {k.num(cx - r * 0.5)} {k.num(cy - r * 0.55)})"),
                     clip_path="url(#balloonEnv)"),
             k.path(env.d(), line=red[3]),
             k.rect(cx - 10, cy + r * 1.2, 20, 6, rx=3, fill=gold[2], line=gold[3], width=2)]
    return k.document(w, h, "".join(parts))


k.main({
    "level_more_0.png": lambda: more_games(0, "zh"),
    "level_more_1.png": lambda: more_games(1, "zh"),
    "level_more_0_en.png": lambda: more_games(0, "en"),
    "level_more_1_en.png": lambda: more_games(1, "en"),
    "level_icon.png": balloon,
    "level_add_coins.png": lambda: add_coins("zh"),
    "level_add_coins_en.png": lambda: add_coins("en"),
})
