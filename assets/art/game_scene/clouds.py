"""The three clouds of the road world: "cloud.png" (plain), "cloudRain.png" (the rain cloud, calm
face, 151 x 93) and "cloudThunder.png" (the dark thunder cloud)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import clouds  # noqa: E402

PLAIN = [(18, 42, 15), (38, 28, 20), (62, 22, 22), (84, 34, 16), (52, 44, 15), (74, 46, 12), (30, 48, 10)]
THUNDER = [(16, 42, 16), (34, 26, 20), (58, 20, 23), (82, 28, 19), (94, 44, 13), (62, 44, 18),
           (36, 48, 14), (80, 48, 13)]

k.main({
    "cloud.png": lambda: clouds.cloud(164, 94, "cloud", "cloud", lumps=PLAIN),
    "cloudRain.png": lambda: clouds.cloud(151, 93, "raincloud", "cloudRain", mood="calm"),
    "cloudThunder.png": lambda: clouds.cloud(178, 104, "thundercloud", "cloudThunder", mood="grumpy",
                                             lumps=THUNDER),
})
