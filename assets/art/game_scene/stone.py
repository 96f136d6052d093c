"""The stone on the road ("stone.png")."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import stone  # noqa: E402

k.main({"stone.png": stone.draw})
