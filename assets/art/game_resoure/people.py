"""The lack-of-coins dialog's figure: the driver on foot, shrugging at his empty pockets. The game
plays "people_02.png", "people_03.png", "people_02.png", "people_01.png" round and round at
0.25 s a frame, so the three pictures are the rest, the middle and the top of one shrug, drawn
on one size with the feet in one place."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import figures  # noqa: E402

k.main({f"people_0{pose + 1}.png": (lambda pose=pose: figures.driver(pose, f"people{pose}")) for pose in range(3)})
