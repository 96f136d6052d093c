"""The stone's damage, loose files shown in place of "stone.png" (same 127 x 131, same outline):

  stoneCrack1..3    cracks from the first blows to deep splits
  stoneShatter1..3  the stone bursting apart: split, flying, scattered in dust
  stoneErode1..4    worn away from the top by the dripping rain, step by step
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import stone  # noqa: E402

CX, CY = 64, 70
CRACKS = [
    [(70, 8), (66, 24), (72, 38), (64, 54)],
    [(64, 54), (52, 66), (48, 86)], [(64, 54), (80, 70), (84, 92), (96, 104)],
    [(8, 70), (22, 72), (32, 82)], [(122, 56), (108, 60), (100, 72)],
    [(48, 86), (40, 104), (44, 122)], [(84, 92), (72, 108), (76, 126)],
    [(22, 34), (34, 44), (40, 40)], [(104, 18), (96, 30), (102, 40)],
]


def crack_paths(n):
    fill, hi, shade, line = k.tone("stone")
    out = []
    for pts in CRACKS[:n]:
        d = k.poly(pts, closed=False).d()
        out.append(k.path(d, line=hi, width=2.0, transform="translate(1.2,1.2)"))
        out.append(k.path(d, line=line, width=2.8))
    return "".join(out)


def crack(level):
    defs, body = stone.parts(f"crack{level}")
    extra = k.group(crack_paths((3, 6, 9)[level - 1]), clip_path=f"url(#crack{level})")
    if level == 3:
        extra += "".join(k.path(k.poly(c).d(), fill=k.tone("stone")[2], line=k.tone("stone")[3], width=2)
                         for c in ([(58, 128), (66, 122), (72, 130)], [(112, 116), (120, 110), (118, 122)]))
    return k.document(stone.W, stone.H, body + extra, defs)


def shards():
    """Pieces round the stone's middle that cover the whole picture, split along broken lines so
    that neighbours fit together."""
    angles = [-100, -40, 10, 70, 130, 190]
    radii = [0, 14, 28, 46, 70, 200]

    def edge(i):
        a = angles[i % len(angles)] + (360 if i >= len(angles) else 0)
        pts = []
        for j, r in enumerate(radii):
            t = math.radians(a + (k.hash01(i % len(angles), j, 3) - 0.5) * 22 * (j > 0))
            pts.append((CX + r * math.cos(t), CY + r * math.sin(t)))
        return pts

    out = []
    for i, a0 in enumerate(angles):
        a1 = angles[(i + 1) % len(angles)] + (360 if i == len(angles) - 1 else 0)
        outer = [(CX + 200 * math.cos(math.radians(a0 + (a1 - a0) * j / 4)),
                  CY + 200 * math.sin(math.radians(a0 + (a1 - a0) * j / 4))) for j in range(1, 4)]
        pts = edge(i) + outer + list(reversed(edge(i + 1)))[:-1]
        out.append((pts, math.radians((a0 + a1) / 2)))
    return out


def shatter(stage):
    spread, spin, scale = ((4, 3, 1.0), (14, 10, 0.86), (26, 22, 0.66))[stage - 1]
    ident = f"shatter{stage}"
    defs, body = stone.parts(ident)
    line = k.tone("stone")[3]
    pieces = []
    for i, (pts, mid) in enumerate(shards()):
        sid = f"{ident}Shard{i}"
        d = k.poly(pts).d()
        defs += k.clip(sid, k.path(d))
        dx, dy = spread * math.cos(mid), spread * math.sin(mid)
        turn = spin * (1 if i % 2 else -1)
        piece = k.group(body, k.group(k.path(d, line=line, width=2.6), clip_path=f"url(#{ident})"),
                        clip_path=f"url(#{sid})")
        pieces.append(k.group(piece, transform=f"translate({k.num(dx)},{k.num(dy)}) "
                                               f"rotate({turn} {CX} {CY})"))
    out = k.group(*pieces, transform=f"translate({k.num(CX * (1 - scale))},{k.num(CY * (1 - scale))}) "
                                     f"scale({scale})")
    if stage >= 2:
        lumps = ([(CX - 20, CY + 10, 14), (CX, CY, 18), (CX + 22, CY + 8, 13)] if stage == 2 else
                 [(CX - 30, CY + 36, 14), (CX - 6, CY + 26, 18), (CX + 20, CY + 32, 15), (CX + 40, CY + 44, 10),
                  (CX - 46, CY + 48, 9)])
        dust_defs, dust = k.blob(lumps, "smoke", ident + "Dust", width=2)
        defs += dust_defs
        out = k.group(dust, opacity="0.9") + out
    return k.document(stone.W, stone.H, out, defs)


def erode(step):
    """Worn from the top: only the part below a wavy line is left, pitted where the drops fall."""
    ident = f"erode{step}"
    defs, body = stone.parts(ident)
    cut = 10 + step * 24
    edge = [(x, cut + 5 * math.sin(x / 9.0 + step) + 3 * math.sin(x / 4.0)) for x in range(-4, 134, 6)]
    keep = k.poly(edge + [(134, 140), (-4, 140)]).d()
    defs += k.clip(ident + "Keep", k.path(keep))
    line = k.tone("stone")[3]
    top_line = k.poly(edge, closed=False).d()
    pits = "".join(k.ellipse(x, cut + 9 + (i % 2) * 6, 5 - (i % 2), 2.6, fill="#8fd0f5", line="#4f8fc0", width=1.4)
                   for i, x in enumerate(range(26, 110, 20)))
    wet = k.path(keep, fill="#5f9ccc", opacity="0.12")
    inner = k.group(body, wet, k.path(top_line, line=line), pits, clip_path=f"url(#{ident}Keep)")
    return k.document(stone.W, stone.H, k.group(inner, clip_path=f"url(#{ident})") + k.group(
        k.path(top_line, line=line), clip_path=f"url(#{ident})"), defs)


images = {}
for n in (1, 2, 3):
    images[f"stoneCrack{n}.png"] = lambda n=n: crack(n)
for n in (1, 2, 3):
    images[f"stoneShatter{n}.png"] = lambda n=n: shatter(n)
for n in (1, 2, 3, 4):
    images[f"stoneErode{n}.png"] = lambda n=n: erode(n)
k.main(images)
