"""Buttons of the title screen."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import buttons  # noqa: E402

ROWS = [
    # normal, pressed, width, height, tone, content
    ("play-1.png", "play-2.png", 180, 84, "green", ("icon", "play")),
]

k.main(buttons.table(ROWS))
