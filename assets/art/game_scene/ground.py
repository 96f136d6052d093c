"""The two halves of the road: "groundLeft.png" and "groundRight.png".

Their sizes are fixed by the game: the sunken-road pictures replace them whole (492 x 153 and
372 x 157), they meet under the stone at x 69..70, and they reach the screen's bottom edge.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import road  # noqa: E402

k.main({
    "groundLeft.png": lambda: road.piece(road.GROUND_LEFT, "groundLeft"),
    "groundRight.png": lambda: road.piece(road.GROUND_RIGHT, "groundRight"),
})
