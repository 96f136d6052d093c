#!/usr/bin/env python3
"""Renders the screens around the levels as the game lays them out, for looking at the art.

    tools/compose_screens.py build/resources build/screens                # every screen, both languages
    tools/compose_screens.py build/resources build/screens --frame 2      # the animations' next frames
    tools/compose_screens.py build/resources build/screens --width 1138   # a 16:9 screen

One PNG per screen and language: the title screen, the start show, the level map (all 25 tiles
open, only tile 1 open, hidden mode, and the furthest tile at the far end of its rocking), the
about screen and both pages of the ending. Every sprite is placed at the window centre plus its
offset, anchored in its middle, in the game's draw order (z-order, then the order it is added).
Frames are looked up in the screen's sheets in the order the screen sees them; a picture no sheet
holds yet is drawn as a dashed box with its name, so that the layout can still be judged. Texts
(the coin count, the ending's life count) use the game's fonts by family name.
"""

import argparse
import os

import imagetools
from imagetools import EN_FACE as EN_FONT, HEIGHT as H, ZH_FACE as ZH_FONT

COIN_COLOUR = "rgb(96,42,5)"

TILES = [(-318, 156), (-179, 160), (-82, 134), (55, 134), (199, 124), (345, 106), (227, 71), (93, 57),
         (-51, 65), (-187, 60), (-326, 49), (-334, -9), (-204, -28), (-75, -33), (50, -43), (174, -25),
         (234, -94), (109, -115), (-52, -115), (-228, -121), (-329, -194), (-224, -262), (-112, -261),
         (11, -236), (132, -203)]

# The frame loops of these screens: a sprite starts on the first name; --frame N shows the Nth.
LOOPS = [["exhaust1.png", "exhaust2.png"], ["gas-1.png", "gas-2.png", "gas-3.png"],
         ["thunderCloud-1.png", "thunderCloud-2.png"], ["level_more_0.png", "level_more_1.png"],
         ["level_more_0_en.png", "level_more_1_en.png"], ["about-1.png", "about-2.png"],
         ["cloud0_1.png", "cloud0_2.png", "cloud0_3.png"], ["carFlying1.png", "carFlying2.png"]]


class Canvas:
    def __init__(self, resources, sheets, width):
        self.resources = resources
        self.width = width
        self.frames = {}
        self.defs = []
        self.body = []
        self.missing = []
        for i, sheet in enumerate(sheets):
            texture, frames = imagetools.load_sheet(os.path.join(resources, sheet))
            self.defs.append(f'<image id="t{i}" href="{imagetools.data_uri(os.path.join(resources, texture))}"/>')
            for name, rect in frames.items():
                self.frames.setdefault(name, (i, rect))  # the first sheet that holds a name wins

    def has(self, name):
        return name in self.frames or os.path.exists(os.path.join(self.resources, name))

    def sprite(self, name, offset, scale=(1.0, 1.0), rotate=0.0, size_hint=(80, 60)):
        cx, cy = imagetools.window_point(self.width, offset)
        transform = f"translate({cx},{cy}) rotate({-rotate}) scale({scale[0]},{scale[1]})"
        if name in self.frames:
            i, rect = self.frames[name]
            w, h = rect[2], rect[3]
            src = imagetools.frame_svg(f"t{i}", rect, -w / 2, -h / 2)
        elif os.path.exists(os.path.join(self.resources, name)):
            path = os.path.join(self.resources, name)
            w, h = imagetools.image_size(path)
            src = f'<image x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}" href="{imagetools.data_uri(path)}"/>'
        else:
            self.missing.append(name)
            w, h = size_hint
            src = (f'<rect x="{-w / 2}" y="{-h / 2}" width="{w}" height="{h}" rx="8" fill="#ffffff" '
                   f'fill-opacity="0.35" stroke="#c0392b" stroke-width="2" stroke-dasharray="6 4"/>'
                   f'<text y="4" text-anchor="middle" font-family="{EN_FONT}" font-size="10" '
                   f'fill="#c0392b">{name}</text>')
        self.body.append(f'<g transform="{transform}">{src}</g>')

    def label(self, text, offset, size, zh=False, colour="black"):
        # A label is centred on its line box; for these faces the ink sits about 0.36 em above
        # the baseline through the point.
        x, y = imagetools.window_point(self.width, offset)
        y += 0.36 * size
        family, weight = (ZH_FONT, "normal") if zh else (EN_FONT, "bold")
        self.body.append(f'<text x="{x}" y="{y}" text-anchor="middle" font-family="{family}" '
                         f'font-weight="{weight}" font-size="{size}" fill="{colour}">{text}</text>')

    def write(self, out):
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{H}" '
               f'viewBox="0 0 {self.width} {H}"><defs>{"".join(self.defs)}</defs>'
               f'<rect width="{self.width}" height="{H}" fill="#ff00ff"/>{"".join(self.body)}</svg>')
        imagetools.rasterise(svg, out)


def framed(name, frame):
    for loop in LOOPS:
        if name in loop:
            return loop[min(frame, len(loop)) - 1]
    return name


def top_row(c, zh, hidden, ads_removed, guide_scale_x, ads_item=True):
    """The buttons along the top edge shared by the menu screens, in their menu's order."""
    c.sprite("feedback-1.png" if zh else "feedback-1_en.png", (-303, 273), (1.05, 1.015))
    c.sprite("shopping-1.png", (-387, 272))
    if ads_item and not hidden:
        if ads_removed:
            c.sprite("add_coin_00.png" if zh else "add_coin_en.png", (-220, 273))
        else:
            c.sprite("AD_delete_01.png" if zh else "AD_en_03.png", (-220, 273))
    else:
        c.sprite("guide_c_1.png" if zh else "guide_e_1.png", (-220, 271.8), (guide_scale_x, 1.0276))


def coin_count(c, zh, hidden):
    c.label("150", (-387, 262 if hidden or not zh else 268), 25, zh, COIN_COLOUR)


def share_bar(c, zh):
    c.sprite("share-1.png" if zh else "share_1_en.png", (-137, 272))


def title_screen(c, zh, frame):
    c.sprite("background.png", (0, 0))
    c.sprite("main-fg.png" if zh else "main-fg_en.png", (5, -81))
    c.sprite("car.png", (-160, -66))
    c.sprite(framed("exhaust1.png", frame), (-205, -112))
    c.sprite(framed("gas-1.png", frame), (90, 12))
    c.sprite(framed("thunderCloud-1.png", frame), (225, 10))
    c.sprite("play-1.png", (1, -196))
    c.sprite("information-1.png", (238, -275))
    c.sprite("comment-1.png", (128, -275))
    top_row(c, zh, hidden=False, ads_removed=False, guide_scale_x=1.04)
    c.sprite("music.png" if frame == 1 else "close-music.png", (340, -275))
    coin_count(c, zh, hidden=False)
    share_bar(c, zh)


def start_show(c, zh):
    c.sprite("activate_recommend_bg.jpg" if zh else "activate_recommend_bg_en.jpg", (0, 0))


def level_map(c, zh, frame, last, hidden=False, rocked=False):
    c.sprite("background.png", (0, 0))
    top_row(c, zh, hidden, ads_removed=False, guide_scale_x=1.04)
    if not hidden:
        c.sprite("level_add_coins.png" if zh else "level_add_coins_en.png", (-372, -115),
                 (1.2, 1.2) if rocked else (1.0, 1.0))
    for tag, pos in enumerate(TILES, start=1):
        name = f"cloudLock{tag}.png" if last < tag else f"cloudStar{tag}.png"
        if tag == last and rocked:
            c.sprite(name, pos, (1.02, 1.02), 5 if frame == 1 else -5, size_hint=(92, 52))
        else:
            c.sprite(name, pos, size_hint=(92, 52))
    if not hidden:
        c.sprite(framed("level_more_0.png" if zh else "level_more_0_en.png", frame), (311, -198))
    c.sprite("back-1.png", (-386, -280))
    if hidden:
        c.sprite("level_icon.png", (311, -198))
    coin_count(c, zh, hidden)
    share_bar(c, zh)


def pressed_map(c, zh, frame):
    """Every tile in its pressed picture, to compare with the open and locked ones."""
    c.sprite("background.png", (0, 0))
    for tag, pos in enumerate(TILES, start=1):
        c.sprite(f"cloudPress{tag}.png", pos, size_hint=(92, 52))


def about_screen(c, zh, frame):
    c.sprite("background.png", (0, 0))
    c.sprite("staffs.png" if zh else "staffs_en.png", (58, -51))
    c.sprite(framed("about-1.png", frame), (-310, 122))
    c.sprite("back-1.png", (-380, -275))
    c.sprite("guide_c_1.png" if zh else "guide_e_1.png", (-220, 271.8), (1.06, 1.0276))
    c.sprite("feedback-1.png" if zh else "feedback-1_en.png", (-303, 273), (1.05, 1.015))
    c.sprite("shopping-1.png", (-387, 272))
    coin_count(c, zh, hidden=False)
    share_bar(c, zh)


def ending(c, zh, frame, page, versions=True):
    c.sprite("background.png", (0, 0))
    c.sprite("feedback-1.png" if zh else "feedback-1_en.png", (-303, 273), (1.05, 1.015))
    c.sprite("shopping-1.png", (-387, 272))
    c.sprite("guide_c_1.png" if zh else "guide_e_1.png", (-220, 271.8), (1.06, 1.0276))
    c.label("150", (-387, 262 if not zh else 268), 25, zh, COIN_COLOUR)
    if page == "info":
        c.sprite("terminate-info.png" if zh else "terminate-info_en.png", (0, -10))
        c.sprite("nextStation-1.png" if zh else "nextStation_1_en.png", (200, -240))
        c.label("life: 3 ", (-348, 175), 20)
    else:
        c.sprite(framed("cloud0_1.png", frame), (-332, 156))
        for name, pos in (("cloud1.png", (-253, 119)), ("cloud2.png", (-17, 167)), ("cloud3.png", (145, 138)),
                          ("cloud4.png", (368, 139))):
            c.sprite(name, pos)
        c.sprite(framed("carFlying1.png", frame), (-122, 93))
        c.sprite("street_sign.png", (327, 29))
        c.sprite("rift_valley.png" if zh else "rift_valley_en.png", (7, -154))
        c.sprite("terminate-home-1.png", (-125, -248))
        c.sprite("terminate-list-1.png", (100, -248))
        c.sprite("recommend.png" if zh else "recommended_en.png", (245, -250))
        if versions:
            c.sprite("move-version.png" if zh else "move-version_en.png", (0, -185))
    share_bar(c, zh)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("resources")
    ap.add_argument("outdir")
    ap.add_argument("--width", type=int, default=1340, help="visible width at height 640")
    ap.add_argument("--frame", type=int, default=1, help="which frame of each loop to show")
    args = ap.parse_args()
    os.makedirs(args.outdir, exist_ok=True)
    # Lookup order: the sheet loaded last wins in the game's frame cache, so a screen's own sheet
    # comes first, then the launch atlases (level_select.plist was loaded after game_resoure.plist).
    # The title screen's backdrop is the one of the launch atlas, drawn in its batch.
    launch = ["level_select.plist", "game_resoure.plist"]
    screens = [("title", ["main_scene.plist", "game_resoure.plist", "level_select.plist"], title_screen),
               ("map_open", launch, lambda c, zh, f: level_map(c, zh, f, last=26)),
               ("map_first", launch, lambda c, zh, f: level_map(c, zh, f, last=1)),
               ("map_ninth_rocked", launch, lambda c, zh, f: level_map(c, zh, f, last=9, rocked=True)),
               ("map_hidden", launch, lambda c, zh, f: level_map(c, zh, f, last=12, hidden=True)),
               ("map_pressed", launch, pressed_map),
               ("about", ["about_scene.plist"] + launch, about_screen),
               ("ending_info", ["terminate_scene.plist"] + launch, lambda c, zh, f: ending(c, zh, f, "info")),
               ("ending_closing", ["terminate_scene.plist"] + launch,
                lambda c, zh, f: ending(c, zh, f, "closing")),
               ("ending_closing_no_versions", ["terminate_scene.plist"] + launch,
                lambda c, zh, f: ending(c, zh, f, "closing", versions=False))]
    suffix = "" if args.frame == 1 else f"_frame{args.frame}"
    missing = set()
    for name, sheets, build in screens:
        for zh in (True, False):
            c = Canvas(args.resources, sheets, args.width)
            build(c, zh, args.frame)
            out = os.path.join(args.outdir, f"{name}_{'zh' if zh else 'en'}{suffix}.png")
            c.write(out)
            missing.update(c.missing)
            print(out)
    for zh in (True, False):
        c = Canvas(args.resources, [], args.width)
        start_show(c, zh)
        c.write(os.path.join(args.outdir, f"start_show_{'zh' if zh else 'en'}.png"))
        missing.update(c.missing)
    if missing:
        print("not drawn yet (dashed boxes):", " ".join(sorted(missing)))


if __name__ == "__main__":
    main()
