"""The ending's backdrop ("background.png" of terminate_scene.plist), behind both of its pages:
the end of the line at sunset, a warm sky over far purple hills and a meadow with the road along
the bottom (the information page shows it under its board; the closing page covers it with the
rift valley). 1440 x 640."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import backdrops as b  # noqa: E402


def road_strip(y):
    """The road along the bottom seen from the side: asphalt band, dashes, a verge above it."""
    asphalt = k.tone("asphalt")
    grass = k.tone("grass")
    _, top = b.at(0, y)
    parts = [k.rect(0, top - 10, b.W, 12, fill=grass[2]),
             k.rect(0, top, b.W, b.H - top, fill=k.tone("soil")[0]),
             k.rect(0, top, b.W, 22, fill=asphalt[0]),
             k.rect(0, top, b.W, 5, fill=asphalt[1]),
             k.rect(0, top + 22, b.W, 8, fill=k.tone("gravel")[0]),
             k.rect(0, top - 0.5, b.W, 2, fill=asphalt[3])]
    for i in range(0, b.W, 64):
        parts.append(k.rect(i + 12, top + 9, 30, 4.5, rx=2.25, fill="#f3efe2"))
    for i in range(0, b.W, 26):
        h = 4 + 5 * k.hash01(i, 5)
        parts.append(k.path(f"M{k.num(i - 4)},{k.num(top - 9)} Q{k.num(i)},{k.num(top - 10 - h)} {k.num(i + 4)},{k.num(top - 9)} Z",
                            fill=grass[2]))
    return "".join(parts)


def background():
    defs, sky = b.sky("#f59a78", "#ffe6b8")
    far = [(-760, 30), (-540, 62), (-300, 22), (-60, 70), (200, 30), (460, 66), (760, 24)]
    mid = [(-760, -60), (-500, -30), (-220, -70), (60, -36), (330, -74), (600, -40), (760, -66)]
    near = [(-760, -170), (-480, -150), (-200, -176), (80, -150), (360, -178), (620, -152), (760, -170)]
    body = (sky + b.rays(470, 40, 14, "#fff4d8", "0.22") + b.sun(470, 40, 64, fill="#ffd36b", line="#e99a3a")
            + b.hills(far, "#e6b39a", "#c98f78") + b.hills(mid, "#c9a28c", "#a57d6a")
            + b.hills(near, "#b3c98a", "#7f9a5c") + road_strip(-250))
    return k.document(b.W, b.H, body, defs)


k.main({"background.png": background})
