"""The game's icon, drawn with the same kit as its pictures: the car stopped by the stone on the
road, on a tile of sky. Two drawings: the whole scene for 48 pixels and up, and for the small sizes
(a menu's 16 to 32) the car alone, as large as the tile allows, so that it still reads.

    python3 icon.py --list | OUTDIR
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art", "lib"))
import artkit as k  # noqa: E402
import car  # noqa: E402
import stone  # noqa: E402

SIZE = 256
CORNER = 52
ROAD = 194           # the road line on the tile
CAR_SCALE = 0.72
STONE_SCALE = 0.74


def tile_defs():
    return (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{k.SKY_TOP}"/><stop offset="1" stop-color="{k.SKY_LOW}"/>'
            f'</linearGradient>'
            + k.clip("tile", k.rect(0, 0, SIZE, SIZE, CORNER)))


def tile(*body):
    """The rounded sky tile with `body` kept inside it and the tile's own soft outline on top."""
    _, _, _, line = k.tone("cloud")
    return (k.group(k.rect(0, 0, SIZE, SIZE, CORNER, fill="url(#sky)"), *body, clip_path="url(#tile)")
            + k.rect(1.5, 1.5, SIZE - 3, SIZE - 3, CORNER - 1.5, line=line))


def road():
    asphalt = k.tone("asphalt")
    soil = k.tone("soil")
    grass = k.tone("grass")
    hills = (k.ellipse(60, ROAD + 6, 120, 46, fill=k.HILL_FAR) + k.ellipse(214, ROAD + 10, 110, 56, fill=k.HILL_MID))
    return (hills
            + k.rect(-4, ROAD - 6, SIZE + 8, 10, fill=grass[0], line=grass[3])
            + k.rect(-4, ROAD, SIZE + 8, 34, fill=asphalt[0], line=asphalt[3])
            + "".join(k.rect(x, ROAD + 15, 26, 5, 2.5, fill=k.WHITE, opacity="0.85") for x in (14, 74, 134, 194))
            + k.rect(-4, ROAD + 34, SIZE + 8, 40, fill=soil[0], line=soil[3]))


def placed(parts, x, y, scale):
    defs, body = parts
    return defs, k.group(body, transform=f"translate({k.num(x)} {k.num(y)}) scale({k.num(scale)})")


def whole():
    car_defs, car_body = placed(car.parts(driver="shock"), 8, ROAD - car.ROAD * CAR_SCALE, CAR_SCALE)
    stone_defs, stone_body = placed(stone.parts(), 156, ROAD - 121 * STONE_SCALE, STONE_SCALE)
    cloud_defs, cloud_body = k.blob([(70, 62, 22), (98, 52, 28), (126, 64, 20)], "cloud", "iconCloud")
    sun = k.circle(204, 54, 24, fill=k.SUN, line="#f4c430")
    body = tile(sun, cloud_body, road(), stone_body, car_body)
    return k.document(SIZE, SIZE, body, tile_defs() + car_defs + stone_defs + cloud_defs)


def small():
    # The red car alone, filling the tile: at 16 to 32 pixels it still reads.
    scale = 1.08
    defs, body = placed(car.parts(ident="smallCar"), SIZE / 2 - 110 * scale, ROAD + 10 - car.ROAD * scale, scale)
    asphalt = k.tone("asphalt")
    ground = k.rect(-4, ROAD + 10, SIZE + 8, 80, fill=asphalt[0], line=asphalt[3], width=k.LINE * 2)
    return k.document(SIZE, SIZE, tile(ground, body), tile_defs() + defs)


k.main({"knotwork.svg": whole, "knotwork-small.svg": small})
