#!/usr/bin/env python3
"""Renders the bare road world of a level as the game lays it out, for looking at the art.

    tools/compose_road.py build/resources road.png                  # 1340 x 640, level 7
    tools/compose_road.py build/resources road.png --width 1138     # a 16:9 screen
    tools/compose_road.py build/resources road.png --crack --car carCrackUp1.png
    tools/compose_road.py build/resources road.png --left sunkenLeft2.png --right sunkenRight2.png --stone-y=-148
    tools/compose_road.py build/resources road.png --left tunnel3.png --left-at=10,-242 --right none \
        --car-at=-7,-263 --car-on-top

Reads "game_scene.plist" and its texture from the resource folder (and loose files for --car), places
every sprite at the window centre plus its offset with its anchor in the middle, in the game's draw
order, and rasterises the result with rsvg-convert. Texts use the game's fonts by family name.
"""

import argparse
import os

import imagetools
from imagetools import EN_FACE, HEIGHT as H, ZH_FACE


# The road world: (name, offset from the window centre, y up), in draw order: z -1, then z 0 in
# the order the level adds them, then z 1 (the ground is added after the car, so it covers it).
LAYOUT = [
    ("background.png", (0, 0)),
    ("cloud.png", (-233, 97)),
    ("cloudThunder.png", (174, 116)),
    ("cloudRain.png", (-17, 128)),
    ("tree0.png", (-82, -55)),
    ("tree1.png", (-267, -69)),
    ("tree2.png", (180, -97)),
    ("signpost.png", (381, -117)),
    ("stone.png", (69, -112)),
    ("tip-bg.png", (338, 60)),
    ("car0.png", (-316, -123)),
    ("groundRight.png", (255, -242)),
    ("groundLeft.png", (-176, -244)),
]
CRACK = {"groundLeft.png": (-241, -244), "groundRight.png": (320, -242)}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("resources")
    ap.add_argument("out")
    ap.add_argument("--width", type=int, default=1340, help="visible width at height 640")
    ap.add_argument("--level", default="7", help="number on the signpost")
    ap.add_argument("--title", default="Mind the stone!", help="text of the title card")
    ap.add_argument("--zh", action="store_true", help="set the texts in the Chinese face")
    ap.add_argument("--crack", action="store_true", help="ground halves pulled fully apart")
    ap.add_argument("--car", default="car0.png", help="car frame, or a loose crash frame file")
    ap.add_argument("--car-at", default="-316,-123", help="car offset x,y")
    ap.add_argument("--car-on-top", action="store_true", help="car drawn over the ground (z 2)")
    ap.add_argument("--mirror", action="store_true", help="car flipped horizontally (driving left)")
    ap.add_argument("--stone-y", type=float, default=-112, help="stone y offset")
    ap.add_argument("--left", default="groundLeft.png", help="left ground picture (frame or loose file)")
    ap.add_argument("--left-at", default=None, help="left ground offset x,y")
    ap.add_argument("--right", default="groundRight.png", help="right ground picture, or none")
    args = ap.parse_args()

    texture, frames = imagetools.load_sheet(os.path.join(args.resources, "game_scene.plist"))
    W = args.width
    cx, cy = W / 2, H / 2
    family = ZH_FACE if args.zh else EN_FACE
    weight = "normal" if args.zh else "bold"
    defs = [f'<image id="sheet" href="{imagetools.data_uri(os.path.join(args.resources, texture))}"/>']
    body = []

    def place(name, offset, extra="", flip=False):
        if name in frames:
            w, h = frames[name][2], frames[name][3]
            src = imagetools.frame_svg("sheet", frames[name])
        else:
            path = os.path.join(args.resources, name)
            w, h = imagetools.image_size(path)
            src = f'<image width="{w}" height="{h}" href="{imagetools.data_uri(path)}"/>'
        x, y = imagetools.window_point(W, offset)
        left, top = x - w / 2, y - h / 2
        mirror = f" translate({w},0) scale(-1,1)" if flip else ""
        body.append(f'<g transform="translate({left},{top}){mirror}">{src}</g>')
        if extra:
            body.append(f'<g transform="translate({left},{top})">{extra(w, h)}</g>')

    def signpost_number(w, h):
        # A label is centred by its line box; for these faces the ink then sits about 0.36 em
        # above the baseline through the point.
        return (f'<text x="30" y="{h - 85 + 0.36 * 50}" text-anchor="middle" '
                f'font-family="{family}" font-weight="{weight}" font-size="50">{args.level}</text>')

    def title(w, h):
        return (f'<text x="{w / 2}" y="{h / 2 + 0.36 * 24}" text-anchor="middle" '
                f'font-family="{family}" font-weight="{weight}" font-size="24">{args.title}</text>')

    def point(text):
        x, y = text.split(",")
        return float(x), float(y)

    car_at = point(args.car_at)
    for name, offset in LAYOUT:
        if args.crack and name in CRACK:
            offset = CRACK[name]
        if name == "car0.png":
            if not args.car_on_top:
                place(args.car, car_at, flip=args.mirror)
        elif name == "stone.png":
            place(name, (offset[0], args.stone_y))
        elif name == "groundLeft.png":
            place(args.left, point(args.left_at) if args.left_at else offset)
            if args.car_on_top:
                place(args.car, car_at, flip=args.mirror)
        elif name == "groundRight.png":
            if args.right != "none":
                place(args.right, offset)
        elif name == "signpost.png":
            place(name, offset, signpost_number)
        elif name == "tip-bg.png":
            place(name, offset, title)
        else:
            place(name, offset)
    body.append(f'<text x="{cx - 348}" y="{H - (cy + 175) + 0.36 * 30}" text-anchor="middle" '
                f'font-family="Quicksand" font-weight="bold" font-size="30">life: 0 </text>')

    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="0 0 {W} {H}">'
           f'<defs>{"".join(defs)}</defs><rect width="{W}" height="{H}" fill="#ff00ff"/>{"".join(body)}</svg>')
    imagetools.rasterise(svg, args.out)


if __name__ == "__main__":
    main()
