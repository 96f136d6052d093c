"""The road world's trees: "tree0.png" (the big fir that hides the monk in the monkey level),
"tree1.png" and "tree2.png" (round leafy trees)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import trees  # noqa: E402

# Image row of the road line for each tree at its place (centre y -55, -69, -97; road at -167.5).
TREE1 = [(0.3, 0.55, 0.2), (0.5, 0.3, 0.26), (0.72, 0.5, 0.21), (0.5, 0.68, 0.22), (0.3, 0.78, 0.14),
         (0.72, 0.8, 0.15)]
TREE2 = [(0.32, 0.58, 0.22), (0.55, 0.36, 0.27), (0.74, 0.62, 0.2), (0.5, 0.78, 0.2)]

k.main({
    "tree0.png": lambda: trees.fir(196, 252, 252 / 2 + 112.5, "tree0"),
    "tree1.png": lambda: trees.round_tree(150, 212, 212 / 2 + 98.5, TREE1, "tree1", "leaf"),
    "tree2.png": lambda: trees.round_tree(124, 162, 162 / 2 + 70.5, TREE2, "tree2", "lime", trunk_w=18),
})
