"""Buttons of the title screen: play (on the grass under the road), and along the bottom edge rate
us, information and the sound switch. The switch's two states are one picture each ("music.png"
sound on, "close-music.png" sound off), the same when pressed; the other buttons have a normal and
a pressed picture. Bottom-row neighbours stand 102 to 110 apart, so those buttons are 84 wide; the
play button, 168 x 80, keeps clear of the rating button beside and below it."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import screens as s  # noqa: E402

ROWS = [
    # normal, pressed, width, height, tone, icon, icon scale
    ("play-1.png", "play-2.png", 168, 80, "green", s.icon_play, 0.64),
    ("comment-1.png", "comment-2.png", 84, 78, "orange", s.icon_star, 0.66),
    ("information-1.png", "information-2.png", 84, 78, "blue", s.icon_info, 0.66),
    ("music.png", None, 84, 78, "green", s.icon_sound, 0.62),
    ("close-music.png", None, 84, 78, "red", s.icon_sound_off, 0.62),
]


def table():
    images = {}
    for normal, pressed, w, h, tone, icon, scale in ROWS:
        for name, down in ((normal, False), (pressed, True)):
            if name:
                images[name] = (lambda w=w, h=h, t=tone, i=icon, sc=scale, d=down, n=name:
                                s.icon_button(w, h, t, i, d, n.replace(".", "_").replace("-", "_"), sc))
    return images


k.main(table())
