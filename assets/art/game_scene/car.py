"""The car standing ("car0.png") and its two drive frames ("car1.png", "car2.png"): the wheels turn
by 45 degrees and the body bobs by one unit between them."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import car  # noqa: E402

k.main({
    "car0.png": lambda: car.draw(angle=0),
    "car1.png": lambda: car.draw(angle=0),
    "car2.png": lambda: car.draw(angle=45, bob=1),
})
