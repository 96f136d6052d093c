"""The rain cloud's other faces, loose files shown in place of "cloudRain.png" (same 151 x 93):
"cloudMad1.png" and "cloudMad2.png" (angry, two frames that alternate: the brows and the cheeks
flare) and "cloudWeep.png" (weeping over the stone)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import clouds  # noqa: E402

k.main({
    "cloudMad1.png": lambda: clouds.cloud(151, 93, "madcloud", "cloudMad1", mood="mad"),
    "cloudMad2.png": lambda: clouds.cloud(151, 93, "madcloud", "cloudMad2", mood="mad2"),
    "cloudWeep.png": lambda: clouds.cloud(151, 93, "raincloud", "cloudWeep", mood="weep"),
})
