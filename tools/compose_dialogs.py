#!/usr/bin/env python3
"""Renders the in-level panel and every dialog as the game lays them out, for looking at the art.

    tools/compose_dialogs.py build/resources build/dialogs            # every screen, both languages
    tools/compose_dialogs.py build/resources build/dialogs --only pause store_ads
    tools/compose_dialogs.py build/resources build/dialogs --width 1024   # a 16:10 screen

Each screen is the bare road world of a level (drawn by tools/compose_road.py), the panel across
its top, and the dialog over a dark veil (black at alpha 200): images are taken from the sprite
sheets in the resource folder by frame name and centred at the window centre plus their offset,
scaled as the game scales them, in the game's draw order. Texts the game writes (coin count,
guide caption, hint card) are set in the game's faces by family name. One PNG a screen and a
language: NAME_zh.png and NAME_en.png.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

import imagetools
from imagetools import EN_FACE, HEIGHT as H, ZH_FACE

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
COIN_BROWN = "rgb(96,42,5)"


def read_strings(path):
    """{section: {entry: text}} of a language table."""
    root = ET.parse(path).getroot().find("dict")
    out = {}
    items = list(root)
    for i in range(0, len(items), 2):
        sec = list(items[i + 1])
        out[items[i].text] = {sec[j].text: sec[j + 1].text or "" for j in range(0, len(sec), 2)}
    return out


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class Screen:
    """Draws images and texts at window-centre offsets (y up) on a W x 640 picture."""

    def __init__(self, resources, width, zh):
        self.W, self.zh = width, zh
        self.frames = {}
        self.textures = {}
        for sheet in ("game_resoure", "game_scene"):
            texture, frames = imagetools.load_sheet(os.path.join(resources, sheet + ".plist"))
            self.textures[sheet] = imagetools.data_uri(os.path.join(resources, texture))
            for name, rect in frames.items():
                # The launch atlas is loaded first and keeps its frames (the title backdrop).
                self.frames.setdefault(name, (sheet, rect))
        self.body = []
        self.missing = []

    def image(self, name, dx, dy, sx=1.0, sy=None):
        sy = sx if sy is None else sy
        if name not in self.frames:
            self.missing.append(name)
            return
        sheet, rect = self.frames[name]
        w, h = rect[2], rect[3]
        cx, cy = imagetools.window_point(self.W, (dx, dy))
        crop = imagetools.frame_svg(sheet, rect)
        self.body.append(f'<g transform="translate({cx},{cy}) scale({sx},{sy}) translate({-w / 2},{-h / 2})">'
                         f'{crop}</g>')

    def text(self, s, dx, dy, size, colour="black", face=None, scale=1.0):
        face = face or (ZH_FACE if self.zh else EN_FACE)
        weight = "normal" if face == ZH_FACE else "bold"
        cx, cy = imagetools.window_point(self.W, (dx, dy))
        self.body.append(f'<g transform="translate({cx},{cy}) scale({scale})"><text x="0" y="{0.36 * size}" '
                         f'text-anchor="middle" font-family="{face}" font-weight="{weight}" font-size="{size}" '
                         f'fill="{colour}">{esc(s)}</text></g>')

    def box_text(self, s, dx, dy, w, h, size):
        """A label with dimensions: lines wrapped to the box by the game; here, by words."""
        face = ZH_FACE if self.zh else EN_FACE
        lines = wrap(s, w, size, self.zh)
        n = len(lines)
        for i, line in enumerate(lines):
            self.text(line, dx, dy + ((n - 1) / 2 - i) * size * 1.15, size, face=face)

    def dim(self):
        self.body.append(f'<rect width="{self.W}" height="{H}" fill="black" fill-opacity="{200 / 255:.4f}"/>')

    def absolute_image(self, name, x, y):
        self.image(name, x - self.W / 2, y - H / 2)

    def render(self, backdrop, out):
        defs = "".join(f'<image id="{k}" href="{v}"/>' for k, v in self.textures.items())
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.W}" height="{H}" viewBox="0 0 {self.W} {H}">'
               f'<defs>{defs}</defs><image width="{self.W}" height="{H}" href="{imagetools.data_uri(backdrop)}"/>'
               f'{"".join(self.body)}</svg>')
        imagetools.rasterise(svg, out)


def wrap(s, w, size, zh):
    per = size if zh else size * 0.56
    if zh:
        n = max(1, int(w // per))
        return [s[i:i + n] for i in range(0, len(s), n)]
    lines, cur = [], ""
    for word in s.split():
        trial = (cur + " " + word).strip()
        if len(trial) * per > w and cur:
            lines.append(cur)
            cur = word
        else:
            cur = trial
    return lines + ([cur] if cur else [])


# --- what each screen shows -------------------------------------------------------------------

def panel(s, coins=128, hidden=False, ads_removed=False, row_open=False, prompts=True, card=None):
    """The in-level panel and its share bar (placement code 2)."""
    zh = s.zh
    if card:
        s.image("tip-bg.png", -340, 160)
        s.box_text(card, -340, 160, 200, 100, 24)
    s.image("shopping-1.png", -387, 272)
    s.image("tip-40-money-1.png" if zh else "tip_40_money_1_en.png", -303, 272.3)
    if not hidden:
        if not ads_removed:
            s.image("AD_delete_01.png" if zh else "AD_en_03.png", -138, 273)
        else:
            s.image("add_coin_00.png" if zh else "add_coin_en.png", -138, 273)
    else:
        s.image("guide_c_1.png" if zh else "guide_e_1.png", -138, 271.3, 1.04, 1.0276)
    s.image("pass-100-money-1.png" if zh else "pass_100_money_1_en.png", -219, 273.5)
    s.image("pause-1.png", 359, 195)
    s.text(str(coins), -387, 262 if hidden else 268, 25, COIN_BROWN)
    # The share bar over it all.
    if row_open:
        first, last = ("qZone-1.png", "qWeibo-1.png") if zh else ("face_book_01.png", "Twitter_01.png")
        for name, x in ((first, 30), ("weixin-1.png", 115), ("sinaWeibo-1.png", 196), (last, 277)):
            s.image(name, x, 279)
    s.image("help-1.png" if zh else "help-1_en.png", -55, 272)
    if prompts:
        prompt = "add_coin_c.png" if zh else "add_coin_e.png"
        s.image(prompt, -53, 246.5, 1.2)
        if not hidden:
            s.image(prompt, -387, 246.5, 1.2)


def level(s, strings):
    panel(s, card=strings["Level_DifferentLayer"]["prompt"])


def level_variants(s, strings):
    panel(s, coins=2460, hidden=True, row_open=True, prompts=False)


def level_ads_removed(s, strings):
    panel(s, coins=39, ads_removed=True, prompts=True, row_open=True)


def pause(s, strings, sound_off=False):
    panel(s, prompts=False)
    s.dim()
    s.image("pause-bg.png", 35, -14)
    s.image("pause-home-1.png", -63, 10)
    s.image("pause-list-1.png", 45, 10)
    s.image("resume-1.png" if s.zh else "resume-1_en.png", -124, -111)
    s.image("pause-music.png", 152, 10)
    if sound_off:
        s.image("pause-close-music.png", 152, 10)
    s.image("hang2.png" if s.zh else "hang_en2.png", 265, 92)


def pause_muted(s, strings):
    pause(s, strings, sound_off=True)


def success(s, strings, lit=False):
    panel(s, prompts=False)
    s.dim()
    s.image("win-bg.png", 35, -14)
    s.image("level-list-1.png", -114, 50)
    s.image("restart-1.png", -15, 50)
    s.image("next-1.png", 84, 50)
    s.image("win_weixin_01.png" if s.zh else "win_weixin_01_en.png", 183, 50)
    s.image(("hang1.png" if s.zh else "hang_en1.png") if not lit else ("hang2.png" if s.zh else "hang_en2.png"),
            265, 92)


def failure(s, strings):
    panel(s, prompts=False)
    s.dim()
    s.image("over-bg.png", 35, -14)
    s.image("level-list-1.png", -104, 50)
    s.image("restart-1.png", 37, 50)
    s.image("over_skip_01.png" if s.zh else "over_skip_01_en_1.png", 181, 50)
    s.image("hang2.png" if s.zh else "hang_en2.png", 265, 92)


def store_ads(s, strings):
    panel(s, prompts=False)
    s.dim()
    s.image("shop_bg.png", 0, -5)
    s.image("cost.png" if s.zh else "cost_en.png", -31, 120, 1.08)
    s.image("off_01.png" if s.zh else "go_01_en.png", -91, -170)
    s.image("earn_01.png" if s.zh else "add_coins_01.png", 39, -170)
    s.image("AD_animation_1.png", -31, -25)
    s.image("back-1.png", -188, -214)


def store_video(s, strings):
    panel(s, prompts=False)
    s.dim()
    s.image("shop_bg.png", 0, -5)
    s.image("ad_video_word.png" if s.zh else "word_2.png", -31, 110, 1.3 if s.zh else 1.1)
    s.image("ad_video_1.png" if s.zh else "nei_1.png", -31, -80)
    s.image("back-1.png", -188, -214)


def lack_coins(s, strings, frame="people_01.png"):
    panel(s, coins=12, prompts=False)
    s.dim()
    s.image("background_1.png", 0, 0)
    s.image("lack_coin_word.png" if s.zh else "lack_coin_word_en.png", 65, 35)
    s.image(frame, -135, 15)
    s.image("go_01.png" if s.zh else "go_01_en.png", 18, -80)
    s.image("no_01.png" if s.zh else "no_01_en.png", 127, -80)


def lack_coins_frame3(s, strings):
    lack_coins(s, strings, "people_03.png")


def guide(s, strings):
    panel(s, prompts=False)
    s.dim()
    s.image("guidance_c.png" if s.zh else "guidance_e.png", 0, -10, 1.1)
    s.text(strings["Guide"]["guideWord1"], 49, -255, 28)
    s.image("back-1.png", -280, -250)


def share_picture(s, strings):
    """The picture the help button saves: the level with the caption, the row still folded."""
    panel(s)
    s.absolute_image("helpText.png" if s.zh else "helpText_en.png", 0.85 * s.W, 180)


SCREENS = {
    "level": level,
    "level_hidden_row_open": level_variants,
    "level_ads_removed": level_ads_removed,
    "pause": pause,
    "pause_muted": pause_muted,
    "success": success,
    "failure": failure,
    "store_ads": store_ads,
    "store_video": store_video,
    "lack_coins": lack_coins,
    "lack_coins_frame3": lack_coins_frame3,
    "guide": guide,
    "share_picture": share_picture,
}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("resources")
    ap.add_argument("out")
    ap.add_argument("--width", type=int, default=1340, help="visible width at height 640")
    ap.add_argument("--only", nargs="*", help="screens to draw (default: all)")
    ap.add_argument("--lang", default=os.path.join(REPO, "assets", "lang"), help="folder of the language tables")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    names = args.only or list(SCREENS)
    missing = set()
    with tempfile.TemporaryDirectory() as tmp:
        for zh in (True, False):
            lang = "zh" if zh else "en"
            strings = read_strings(os.path.join(args.lang, "zh_Language.plist" if zh else "english_Language.plist"))
            backdrop = os.path.join(tmp, f"road_{lang}.png")
            road = [sys.executable, os.path.join(HERE, "compose_road.py"), args.resources, backdrop,
                    "--width", str(args.width), "--level", "1",
                    "--title", strings["Level_DifferentLayer"]["scene"]]
            subprocess.run(road + (["--zh"] if zh else []), check=True)
            for name in names:
                s = Screen(args.resources, args.width, zh)
                SCREENS[name](s, strings)
                s.render(backdrop, os.path.join(args.out, f"{name}_{lang}.png"))
                missing.update(s.missing)
    if missing:
        sys.exit("compose_dialogs: not in the sheets: " + ", ".join(sorted(missing)))


if __name__ == "__main__":
    main()
