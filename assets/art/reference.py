#!/usr/bin/env python3
"""Writes the style reference picture, reference.svg, from the drawing kit itself:

    python3 -B assets/art/reference.py > assets/art/reference.svg

It shows the palette (each tone as fill, light, shade and outline) and a few pictures of the game
in their hand, so a new image can be matched against it.
"""
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "lib"))
import artkit as k  # noqa: E402
import buttons  # noqa: E402
import car  # noqa: E402
import clouds  # noqa: E402
import stone  # noqa: E402
import trees  # noqa: E402

W, H = 1200, 800


def embed(svg, x, y, prefix):
    """Place a whole picture at (x, y), its ids renamed so several can share one document."""
    svg = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', svg)
    svg = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', svg)
    return svg.replace("<svg ", f'<svg x="{x}" y="{y}" ', 1)


def main():
    parts = [k.rect(0, 0, W, H, fill="#f4f8fb"),
             k.text(30, 44, "Knotwork: art reference", 28, fill=k.INK, anchor="start"),
             k.text(30, 72, "flat fills, one light from the top left, soft outlines in a darker shade of the fill "
                    "(3 units; inner lines 2)", 15, fill="#5a6675", anchor="start")]
    # Palette: one row of four chips per tone.
    x0, y0 = 30, 100
    for i, (name, tone) in enumerate(k.TONES.items()):
        col, row = divmod(i, 11)
        x, y = x0 + col * 250, y0 + row * 34
        for j, colour in enumerate(tone):
            parts.append(k.rect(x + j * 30, y, 26, 26, rx=6, fill=colour, line="#c5d0da", width=1))
        parts.append(k.text(x + 128, y + 18, name, 14, fill=k.INK, anchor="start"))
    for j, (label, colour) in enumerate((("sky top", k.SKY_TOP), ("sky low", k.SKY_LOW), ("hill far", k.HILL_FAR),
                                         ("hill mid", k.HILL_MID), ("hill near", k.HILL_NEAR), ("sun", k.SUN),
                                         ("ink", k.INK), ("blush", k.BLUSH))):
        x, y = x0 + 750 + (j // 4) * 200, y0 + (j % 4) * 34
        parts.append(k.rect(x, y, 26, 26, rx=6, fill=colour, line="#c5d0da", width=1))
        parts.append(k.text(x + 36, y + 18, f"{label} {colour}", 14, fill=k.INK, anchor="start"))
    parts.append(k.text(780, 270, "fill · light · shade · outline", 14, fill="#5a6675", anchor="start"))

    # Pictures in the hand of the game.
    y = 548
    parts.append(embed(car.draw(), 30, y, "a"))
    parts.append(embed(stone.draw(), 270, y - 10, "b"))
    parts.append(embed(clouds.cloud(151, 93, "raincloud", "rc", mood="calm"), 420, y - 10, "c"))
    parts.append(embed(trees.fir(196, 252, 238, "fir"), 590, y - 140, "d"))
    parts.append(embed(buttons.button(116, 56, "green", ("text", "去商城", "zh"), False, "bn"), 810, y, "e"))
    parts.append(embed(buttons.button(116, 56, "green", ("text", "去商城", "zh"), True, "bp"), 940, y, "f"))
    parts.append(embed(buttons.button(116, 56, "orange", ("text", "Next", "en"), False, "en"), 810, y + 70, "g"))
    parts.append(embed(buttons.button(116, 56, "orange", ("text", "Next", "en"), True, "ep"), 940, y + 70, "h"))
    parts.append(k.text(868, y + 150, "normal", 14, fill="#5a6675"))
    parts.append(k.text(998, y + 150, "pressed", 14, fill="#5a6675"))
    parts.append(k.text(30, 766, "中文用楷体", 28, lang="zh", fill=k.INK, anchor="start"))
    parts.append(k.text(180, 766, "(AR PL UKai CN)", 18, fill="#5a6675", anchor="start"))
    parts.append(k.text(420, 766, "English: Quicksand Bold", 28, fill=k.INK, anchor="start"))
    sys.stdout.write(k.document(W, H, "".join(parts)))


main()
