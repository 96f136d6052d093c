"""The blow-up-stone level's bomb, loose files on one 160 x 160 canvas so that the frames line up
where the finger planted the bomb (on the stone, 127 x 131): "bomb.png" the round bomb with a
face and a fuse; "bombIgnite1.png" and "bombIgnite2.png" the fuse burning down, the spark growing
and the face alarmed; "bombBlast1.png" and "bombBlast2.png" the flash, then the fireball with
smoke, big enough (about 150 across) to swallow the stone behind it."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402

W = H = 160
CX, CY, R = 80, 96, 34
# The bomb's own tone (fill, light, shade, line): a dark iron ball, never black.
IRON = ("#4a5263", "#7a8499", "#353b48", "#1f232b")
FIRE = ("#ffb340", "#ffe28a", "#ff7a2e", "#c2521a")
FUSE_TIP = [(96, 64), (104, 50), (114, 44), (122, 34)]


def star(cx, cy, r_out, r_in, points, turn=0.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return k.poly(pts).d()


def spark(cx, cy, size):
    fill, hi, shade, line = FIRE
    return (k.path(star(cx, cy, size, size * 0.45, 8, 10), fill=fill, line=line, width=2) +
            k.path(star(cx, cy, size * 0.55, size * 0.25, 8, 30), fill=hi))


def face(mood):
    eyes = ""
    if mood == "calm":
        eyes = (k.path(f"M{CX - 16} {CY - 4} q5 -6 10 0", line=k.WHITE, width=2.6) +
                k.path(f"M{CX + 6} {CY - 4} q5 -6 10 0", line=k.WHITE, width=2.6))
        mouth = k.path(f"M{CX - 7} {CY + 10} q7 6 14 0", line=k.WHITE, width=2.6)
    else:
        eyes = (k.circle(CX - 11, CY - 4, 6, fill=k.WHITE) + k.circle(CX + 11, CY - 4, 6, fill=k.WHITE) +
                k.circle(CX - 10, CY - 3, 2.6, fill=k.INK) + k.circle(CX + 10, CY - 3, 2.6, fill=k.INK))
        mouth = k.ellipse(CX, CY + 13, 5, 6 if mood == "scared" else 4, fill=k.INK, line=k.WHITE, width=2)
    return eyes + mouth + k.circle(CX - 20, CY + 8, 4, fill=k.BLUSH, opacity="0.7") + k.circle(
        CX + 20, CY + 8, 4, fill=k.BLUSH, opacity="0.7")


def bomb(burnt=0, mood="calm"):
    """burnt: how many of the fuse's segments have burnt away (0 to 2)."""
    fill, hi, shade, line = IRON
    fuse = FUSE_TIP[:len(FUSE_TIP) - burnt]
    body = [
        k.path(k.smooth(fuse, closed=False).d(), line="#8a5a2b", width=5),
        k.path(k.smooth(fuse, closed=False).d(), line="#e6a866", width=2.4),
        k.rect(CX + 4, CY - R - 8, 18, 14, rx=3, fill="#aab4bf", line="#5a6270", width=2.4,
               transform=f"rotate(30 {CX + 13} {CY - R - 1})"),
        k.circle(CX, CY, R, fill=fill, line=line),
        k.group(k.circle(CX + 8, CY + 12, R * 0.95, fill=shade), k.circle(CX - 3, CY - 3, R * 0.85, fill=fill),
                k.ellipse(CX - 15, CY - 17, 9, 5, fill=hi, transform=f"rotate(-40 {CX - 15} {CY - 17})"),
                clip_path="url(#bombBody)"),
        k.circle(CX, CY, R, line=line),
        face(mood),
    ]
    if burnt or mood != "calm":
        tip = fuse[-1]
        body.append(spark(tip[0], tip[1], 10 + 5 * burnt))
    return k.document(W, H, "".join(body), k.clip("bombBody", k.circle(CX, CY, R)))


def blast(stage):
    fill, hi, shade, line = FIRE
    r = (58, 76)[stage - 1]
    parts = []
    defs = ""
    if stage == 2:
        lumps = [(CX - 44, CY - 6, 24), (CX - 20, CY - 36, 28), (CX + 18, CY - 40, 26), (CX + 46, CY - 8, 24),
                 (CX + 30, CY + 26, 24), (CX - 30, CY + 28, 24), (CX, CY + 8, 34)]
        defs, smoke = k.blob(lumps, "smoke", "blastSmoke", width=2.5)
        parts.append(k.group(smoke, opacity="0.95"))
    parts.append(k.path(star(CX, CY - 10 * (stage - 1), r, r * 0.62, 11, 7 * stage), fill=fill, line=line,
                        width=k.LINE))
    parts.append(k.path(star(CX, CY - 10 * (stage - 1), r * 0.66, r * 0.4, 9, 20), fill=shade))
    parts.append(k.path(star(CX, CY - 10 * (stage - 1), r * 0.42, r * 0.26, 7, 5), fill=hi))
    if stage == 1:
        parts.append(k.circle(CX, CY, 12, fill=k.WHITE))
    else:
        for i, (a, d) in enumerate(((-60, 70), (20, 66), (160, 64), (230, 68))):
            x = CX + d * math.cos(math.radians(a))
            y = CY - 10 + d * math.sin(math.radians(a))
            parts.append(k.path(star(x, y, 7, 3.5, 4, i * 20), fill=IRON[0], line=IRON[3], width=2))
    return k.document(W, H, "".join(parts), defs)


k.main({
    "bomb.png": lambda: bomb(),
    "bombIgnite1.png": lambda: bomb(1, "alarmed"),
    "bombIgnite2.png": lambda: bomb(2, "scared"),
    "bombBlast1.png": lambda: blast(1),
    "bombBlast2.png": lambda: blast(2),
})
