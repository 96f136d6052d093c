"""Lettering for buttons, boards and pictures: text that is measured before it is set, so that it
is sized to fit its place instead of being guessed.

Widths are the fonts' own advances (in em) for the faces rsvg-convert finds by family name:
Quicksand Bold for English and numbers, LXGW WenKai for Chinese (every Han character and every
full-width mark is 1 em; its Latin letters and digits are half-width). Keeping the table here makes
a picture depend on nothing but the code.
"""

import artkit as k

# Quicksand Bold advances, in em, for the printable ASCII characters.
_QUICKSAND = {
    " ": 0.28, "!": 0.267, '"': 0.43, "#": 0.693, "$": 0.597, "%": 0.816, "&": 0.709, "'": 0.212,
    "(": 0.357, ")": 0.357, "*": 0.363, "+": 0.578, ",": 0.275, "-": 0.396, ".": 0.249, "/": 0.568,
    "0": 0.614, "1": 0.364, "2": 0.536, "3": 0.522, "4": 0.708, "5": 0.579, "6": 0.548, "7": 0.569,
    "8": 0.588, "9": 0.548, ":": 0.273, ";": 0.294, "<": 0.525, "=": 0.619, ">": 0.525, "?": 0.527,
    "@": 0.964, "A": 0.639, "B": 0.655, "C": 0.627, "D": 0.715, "E": 0.572, "F": 0.562, "G": 0.696,
    "H": 0.719, "I": 0.275, "J": 0.552, "K": 0.655, "L": 0.562, "M": 0.819, "N": 0.735, "O": 0.759,
    "P": 0.603, "Q": 0.755, "R": 0.687, "S": 0.597, "T": 0.626, "U": 0.705, "V": 0.678, "W": 0.943,
    "X": 0.655, "Y": 0.596, "Z": 0.648, "[": 0.407, "\\": 0.568, "]": 0.407, "^": 0.618, "_": 0.704,
    "`": 0.259, "a": 0.623, "b": 0.623, "c": 0.515, "d": 0.623, "e": 0.58, "f": 0.417, "g": 0.633,
    "h": 0.586, "i": 0.236, "j": 0.275, "k": 0.569, "l": 0.27, "m": 0.922, "n": 0.596, "o": 0.614,
    "p": 0.623, "q": 0.623, "r": 0.434, "s": 0.482, "t": 0.409, "u": 0.587, "v": 0.562, "w": 0.768,
    "x": 0.487, "y": 0.587, "z": 0.484, "{": 0.401, "|": 0.248, "}": 0.401, "~": 0.54,
}

# Where the middle of the ink sits above the baseline, in em: capitals and digits in Quicksand,
# the body of a Han character in Kai.
MIDDLE = {"en": 0.35, "zh": 0.37}
# Height of the ink (capitals, or a Han character), in em.
INK_HEIGHT = {"en": 0.70, "zh": 0.86}

# Kai has no bold face; a thin stroke of its own colour gives it the weight of the rounded face.
KAI_WEIGHT = 0.045


def width(text, lang, size=1.0):
    """Advance width of a line of text at the given size."""
    total = 0.0
    for ch in text:
        if lang == "zh":
            total += 0.5 if ord(ch) < 0x2E80 and ch not in "，！？：；、。" else 1.0
        else:
            total += _QUICKSAND.get(ch, 0.6)
    return total * size


def fit(text, lang, max_width, max_size, max_height=None):
    """The largest size, at most max_size, at which the text fits max_width (and max_height)."""
    w = width(text, lang)
    size = max_size if w == 0 else min(max_size, max_width / w)
    if max_height is not None:
        size = min(size, max_height / INK_HEIGHT[lang])
    return size


def line(cx, cy, text, size, lang, fill=k.WHITE, outline=None, outline_width=None, anchor="middle",
         **kw):
    """One line of text whose ink is centred vertically on cy. With an outline, the outline is drawn
    under the fill (a sticker edge that keeps the letters readable on any colour)."""
    baseline = cy + size * MIDDLE[lang]
    extra = {}
    if outline:
        extra.update(stroke=outline, stroke_width=outline_width or max(2.0, size * 0.16),
                     stroke_linejoin="round", paint_order="stroke")
    elif lang == "zh":
        extra.update(stroke=fill, stroke_width=size * KAI_WEIGHT, stroke_linejoin="round")
    extra.update(kw)
    return k.text(cx, baseline, text, size, lang, fill=fill, anchor=anchor, **extra)


def heavy(cx, cy, text, size, lang, fill, outline, outline_width=None, **kw):
    """A line for titles: a sticker outline, and Kai thickened with a stroke of its own colour
    drawn over the outline."""
    ow = outline_width or max(2.0, size * 0.18)
    under = line(cx, cy, text, size, lang, fill=fill, outline=outline, outline_width=ow, **kw)
    if lang != "zh":
        return under
    over = line(cx, cy, text, size, lang, fill=fill, stroke=fill, stroke_width=size * KAI_WEIGHT,
                stroke_linejoin="round", **kw)
    return under + over


def block(cx, cy, lines, size, lang, leading=1.25, **kw):
    """Several centred lines, the block centred on cy."""
    n = len(lines)
    out = []
    for i, text in enumerate(lines):
        y = cy + (i - (n - 1) / 2) * size * leading
        out.append(line(cx, y, text, size, lang, **kw))
    return "".join(out)


def fit_block(lines, lang, max_width, max_size, max_height=None, leading=1.25):
    size = min(fit(t, lang, max_width, max_size) for t in lines)
    if max_height is not None:
        n = len(lines)
        size = min(size, max_height / ((n - 1) * leading + INK_HEIGHT[lang]))
    return size
