"""The title screen's backdrop as "background.png" of the title screen's sheet (drawn in lib/title_backdrop.py)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import title_backdrop  # noqa: E402

k.main({"background.png": title_backdrop.background})
