"""The about screen's backdrop ("background.png" of about_scene.plist): a calm afternoon sky with
the sun at the top right, a few far clouds and birds, hills with small trees along the bottom.
The middle is left quiet for the credits board, the top left for the row of buttons and the
little car on its cloud (-310, 122). 1440 x 640."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import backdrops as b  # noqa: E402
import clouds  # noqa: E402

FAR = [(16, 40, 14), (34, 28, 18), (56, 24, 20), (76, 32, 15), (50, 42, 14)]


def far_cloud(x, y, w, h, ident, opacity):
    circles = clouds.fit(FAR, w, h)
    sx, sy = b.at(x, y)
    circles = [(sx - w / 2 + cx, sy - h / 2 + cy, r) for cx, cy, r in circles]
    defs, body = k.blob(circles, "cloud", ident, light=False, width=2.5)
    return defs, k.group(body, opacity=opacity)


def bird(x, y, s):
    sx, sy = b.at(x, y)
    return k.path(f"M{k.num(sx - 9 * s)},{k.num(sy)} Q{k.num(sx - 4 * s)},{k.num(sy - 6 * s)} {k.num(sx)},{k.num(sy)} "
                  f"Q{k.num(sx + 4 * s)},{k.num(sy - 6 * s)} {k.num(sx + 9 * s)},{k.num(sy)}", line="#5a7a99", width=2.2)


def little_tree(x, y, sc, tone_name):
    fill, hi, shade, line = k.tone(tone_name)
    tx, ty = b.at(x, y)
    trunk = k.tone("trunk")
    return (k.rect(tx - 2.5 * sc, ty - 6 * sc, 5 * sc, 12 * sc, rx=2 * sc, fill=trunk[0], line=trunk[3], width=1.5)
            + k.circle(tx, ty - 15 * sc, 11 * sc, fill=fill, line=line, width=2)
            + k.circle(tx - 3.5 * sc, ty - 19 * sc, 3.5 * sc, fill=hi))


def background():
    defs, sky = b.sky("#86cff2", "#eaf8fe")
    parts = [sky, b.rays(470, 200, 14, "#ffffff", "0.14"), b.sun(470, 200, 46)]
    for i, (x, y, w, h, op) in enumerate(((-620, 40, 150, 64, "0.9"), (560, 40, 170, 70, "0.85"),
                                          (-560, -40, 110, 48, "0.7"), (640, 130, 110, 46, "0.7"),
                                          (380, 120, 90, 38, "0.6"))):
        d, p = far_cloud(x, y, w, h, f"aboutFar{i}", op)
        defs += d
        parts.append(p)
    for x, y, s in ((-470, 190, 1.0), (-440, 206, 0.8), (520, 40, 0.9), (560, 56, 0.7)):
        parts.append(bird(x, y, s))
    parts.append(b.rolling_hills(-240))
    for x, y, sc, t in ((-620, -150, 1.2, "leaf"), (-590, -156, 0.9, "lime"), (-470, -170, 1.0, "leaf"),
                        (460, -160, 1.1, "lime"), (520, -150, 1.2, "leaf"), (640, -170, 0.9, "lime")):
        parts.append(little_tree(x, y, sc, t))
    return k.document(b.W, b.H, "".join(parts), defs)


k.main({"background.png": background})
