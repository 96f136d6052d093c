"""The title screen's backdrop: a morning sky with a rising sun over the hills and a few far
clouds at the sides. The title painting ("main-fg.png") with the road, the title and the thunder
cloud goes on top of it, so the middle stays calm. Two sheets carry it as "background.png": the
launch atlas (for the title screen's sprite batch) and the title screen's own sheet, which is
loaded while the title screen is up and so wins over the level map's "background.png"."""
import artkit as k
import backdrops as b
import boards
import clouds

# Far clouds: (x, y) from the window centre, scale; away from the top row of buttons.
FAR_CLOUDS = [(-585, 150, 0.8), (560, 206, 0.75), (650, 130, 0.5)]


def background():
    defs, sky = b.sky("#6cc2ee", "#e3f6fc")
    body = sky + b.rays(0, -60, 16, "#ffffff", "0.16") + b.sun(0, -60, 70)
    for i, (x, y, s) in enumerate(FAR_CLOUDS):
        cx, cy = b.at(x, y)
        body += boards.embed_centred(clouds.cloud(164, 94, "cloud", f"farCloud{i}"), cx, cy, s, opacity="0.85")
    body += b.rolling_hills(-200)
    return k.document(b.W, b.H, body, defs)
