"""The level map's 75 tiles: for each level N, "cloudStarN.png" (open: a white cloud with its
number and a star), "cloudLockN.png" (locked: a grey cloud with a padlock) and "cloudPressN.png"
(the pressed picture of both: the cloud sunk by 2 and a shade darker). 92 x 52, so that the closest
tiles on the map (8 apart across, 58 down) do not touch."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import clouds  # noqa: E402

W, H = 92, 52
LUMPS = [(14, 34, 12), (30, 22, 15), (50, 18, 16), (68, 26, 13), (80, 36, 9), (46, 36, 13), (26, 38, 10),
         (64, 38, 10)]
TONES = {"open": "cloud", "locked": "raincloud", "pressed": "raincloud"}


def padlock(cx, cy):
    ink = "#5f82a6"
    return (k.path(f"M{k.num(cx - 5)},{k.num(cy - 2)} V{k.num(cy - 6)} A5,5 0 0 1 {k.num(cx + 5)},{k.num(cy - 6)} "
                   f"V{k.num(cy - 2)}", line=ink, width=2.6)
            + k.rect(cx - 8, cy - 2, 16, 12, rx=3, fill="#ffd066", line="#9a6b12", width=2)
            + k.circle(cx, cy + 3.5, 1.8, fill="#9a6b12"))


def star(cx, cy, r):
    import math
    pts = []
    for i in range(10):
        a = math.radians(i * 36 - 90)
        rr = r if i % 2 == 0 else r * 0.48
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return k.path(k.poly(pts).d(), fill="#ffd447", line="#c98a12", width=1.8)


def tile(n, kind):
    drop = 2 if kind == "pressed" else 0
    lumps = [(x, y + drop, r) for x, y, r in LUMPS]
    circles = clouds.fit(lumps, W, H - 2, margin=0.5)
    circles = [(x, y + drop, r) for x, y, r in circles]
    defs, body = k.blob(circles, TONES[kind], f"tile{kind}{n}", width=2.5)
    cy = H / 2 + drop
    if kind == "locked":
        body += padlock(W / 2, cy)
    else:
        body += k.text(W / 2 + 6, cy + 8, str(n), 22, fill=k.INK)
        body += star(W / 2 - (16 if n >= 10 else 11), cy - 2, 7)
    return k.document(W, H, body, defs)


images = {}
for n in range(1, 26):
    images[f"cloudStar{n}.png"] = lambda n=n: tile(n, "open")
    images[f"cloudLock{n}.png"] = lambda n=n: tile(n, "locked")
    images[f"cloudPress{n}.png"] = lambda n=n: tile(n, "pressed")
k.main(images)
