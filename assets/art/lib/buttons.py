"""Buttons: every button has a normal and a pressed picture of the same size.

Normal: the face stands on a darker lip 5 units high, lit along its top. Pressed: the face sinks
onto the lip (the lip disappears), turns a shade darker and loses its glint, and its content moves
down with it, so a press reads at a glance even on a phone.

A button is a row of a table: (normal name, pressed name, width, height, tone, content), where the
content is ("text", "去商城", "zh"), ("text", "Go", "en") or ("icon", "play" | "back" | "pause").
"""

import artkit as k

LIP = 5


def icon(name, cx, cy, s, colour):
    if name == "play":
        return k.path(f"M{k.num(cx - 0.5 * s)},{k.num(cy - 0.62 * s)} L{k.num(cx + 0.62 * s)},{k.num(cy)} "
                      f"L{k.num(cx - 0.5 * s)},{k.num(cy + 0.62 * s)} Z", fill=colour, line=colour, width=s * 0.22)
    if name == "back":
        return k.path(f"M{k.num(cx + 0.5 * s)},{k.num(cy)} L{k.num(cx - 0.45 * s)},{k.num(cy)} "
                      f"M{k.num(cx - 0.05 * s)},{k.num(cy - 0.45 * s)} L{k.num(cx - 0.5 * s)},{k.num(cy)} "
                      f"L{k.num(cx - 0.05 * s)},{k.num(cy + 0.45 * s)}", line=colour, width=s * 0.22)
    if name == "pause":
        return (k.rect(cx - 0.42 * s, cy - 0.5 * s, 0.3 * s, s, rx=0.1 * s, fill=colour)
                + k.rect(cx + 0.12 * s, cy - 0.5 * s, 0.3 * s, s, rx=0.1 * s, fill=colour))
    raise ValueError(f"unknown icon {name}")


def button(w, h, tone_name, content, pressed, ident):
    fill, hi, shade, line = k.tone(tone_name)
    r = min(h * 0.42, 22)
    inset = k.LINE / 2 + 0.5
    face_h = h - 2 * inset - LIP
    top = inset + (LIP if pressed else 0)
    parts = []
    if not pressed:
        parts.append(k.rect(inset, inset + LIP, w - 2 * inset, face_h, rx=r, fill=shade, line=line))
    face_fill = shade if pressed else fill
    parts.append(k.rect(inset, top, w - 2 * inset, face_h, rx=r, fill=face_fill, line=line))
    if not pressed:
        parts.append(k.group(k.rect(inset, top, w - 2 * inset, face_h * 0.45, fill=hi, opacity="0.55"),
                             clip_path=f"url(#{ident})"))
        parts.append(k.rect(inset + r * 0.6, top + 4, w * 0.22, 4, rx=2, fill=k.WHITE, opacity="0.8"))
    cx, cy = w / 2, top + face_h / 2
    ink = k.WHITE
    kind = content[0]
    if kind == "icon":
        s = face_h * 0.5
        parts.append(k.group(icon(content[1], cx, cy + 1.5, s, line), opacity="0.35"))
        parts.append(icon(content[1], cx, cy, s, ink))
    else:
        text, lang = content[1], content[2]
        size = face_h * (0.52 if lang == "zh" else 0.48)
        # Fit the text in the face: a Kai character is about 1 em wide, a Quicksand letter 0.56 em.
        per_char = 1.0 if lang == "zh" else 0.56
        size = min(size, (w - 2 * inset - 16) / (len(text) * per_char))
        baseline = cy + size * (0.36 if lang == "zh" else 0.34)
        weight = "bold"
        parts.append(k.text(cx, baseline, text, size, lang, fill=ink, stroke=line, stroke_width=3.0,
                            stroke_linejoin="round", paint_order="stroke", font_weight=weight))
    defs = k.clip(ident, k.rect(inset, top, w - 2 * inset, face_h, rx=r))
    return k.document(w, h, "".join(parts), defs)


def table(rows):
    """Image functions for a table of button rows."""
    images = {}
    for normal, pressed, w, h, tone_name, content in rows:
        images[normal] = (lambda w=w, h=h, t=tone_name, c=content, n=normal:
                          button(w, h, t, c, False, n.replace(".", "_")))
        if pressed:
            images[pressed] = (lambda w=w, h=h, t=tone_name, c=content, n=pressed:
                               button(w, h, t, c, True, n.replace(".", "_")))
    return images
