"""Buttons shared by every screen and dialog (the launch atlas). A button is a row: its normal
and pressed names, its size, its colour and its content, an icon or a text in Chinese (Kai) or
English (rounded bold)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import buttons  # noqa: E402

ROWS = [
    # normal, pressed, width, height, tone, content
    ("back-1.png", "back-2.png", 76, 62, "blue", ("icon", "back")),
    ("pause-1.png", "pause-2.png", 66, 62, "orange", ("icon", "pause")),
    ("go_01.png", "go_02.png", 116, 56, "green", ("text", "去商城", "zh")),
    ("go_01_en.png", "go_02_en.png", 116, 56, "green", ("text", "Go", "en")),
    ("no_01.png", "no_02.png", 116, 56, "red", ("text", "不用了", "zh")),
    ("no_01_en.png", "no_02_en.png", 116, 56, "red", ("text", "No, thanks", "en")),
]

k.main(buttons.table(ROWS))
