"""The road and the earth under it, drawn in world coordinates so that every picture that shows a
piece of it (the two ground halves, the sides of the background, the sunken road and the tunnel)
joins the others without a seam.

World coordinates are the level's offsets from the window centre, y up. The road surface is the
line y = ROAD_Y: the top edge of "groundLeft.png" where it stands at (-176, -244); the right half
stands 2 higher, so its picture starts 4 rows of air above the line.

Both halves are an odd number of rows high and centred on whole units, so their edges fall on half
pixels and the renderer draws them half a pixel higher, on whole rows: their road line lands at
SHOWN_ROAD_Y. A picture centred on whole units with an even height (the backdrop) draws its road
there too, and every edge of the road is a whole number of rows below the line, so the pieces meet
row for row.
"""

import math

import artkit as k

ROAD_Y = -167.5
SHOWN_ROAD_Y = ROAD_Y + 0.5
BOTTOM_Y = -330.0     # a little below the screen's bottom edge (-320)

ASPHALT = 22          # thickness of the asphalt band below the road line
GRAVEL = 8            # the light base course under it
DASH_PERIOD = 64
DASH_LENGTH = 30

# Each piece: its centre and its size. The stone sits over the halves' seam at x 69.5; the tunnel
# earth replaces both halves in the tunnel level.
GROUND_LEFT = {"pos": (-176, -244), "size": (492, 153)}
# Where the halves meet. The split-the-road level slides them apart: near this line the earth's
# layers run level and no pebble crosses it, so the two cut faces match wherever they stand.
SEAM_X = 69.5
SEAM_CALM = 36
GROUND_RIGHT = {"pos": (255, -242), "size": (372, 157)}
TUNNEL = {"pos": (10, -242), "size": (864, 157)}


def span(piece):
    (cx, cy), (w, h) = piece["pos"], piece["size"]
    return cx - w / 2, cx + w / 2, cy + h / 2  # left, right, top


def _wave(x, base, amp, seed):
    amp *= min(1.0, abs(x - SEAM_X) / SEAM_CALM)
    return (base + amp * math.sin(x / 41.0 + seed) + amp * 0.6 * math.sin(x / 17.0 + 2 * seed)
            + amp * 0.3 * math.sin(x / 7.3 + 3 * seed))


def _band(x0, x1, top_fn, bottom, tx, ty):
    """Path data of the area between a wavy top line and a bottom y."""
    pts = [(tx(x), ty(top_fn(x))) for x in _samples(x0, x1)]
    pts += [(tx(x1), ty(bottom)), (tx(x0), ty(bottom))]
    return k.poly(pts).d()


def _samples(x0, x1, step=6.0):
    n = max(1, int(math.ceil((x1 - x0) / step)))
    return [x0 + (x1 - x0) * i / n for i in range(n + 1)]


def earth(x0, x1, ox, oy, ident, chasm=None):
    """SVG for the road cross-section between world x0 and x1.

    (ox, oy) place it in the picture: image x = world x + ox, image y = oy - world y.
    `chasm` = (cx0, cx1) leaves that world span as a dark pit below the road line instead
    (the background shows it where the ground halves part).
    """
    def tx(x):
        return x + ox

    def ty(y):
        return oy - y

    soil, _, soil_shade, soil_line = k.tone("soil")
    deep = k.tone("deep")
    asphalt = k.tone("asphalt")
    gravel = k.tone("gravel")
    pebble = k.tone("pebble")
    top = ROAD_Y
    parts = []

    # Soil in three layers, darker with depth.
    parts.append(k.rect(tx(x0), ty(top), x1 - x0, top - BOTTOM_Y, fill=soil))
    for base, amp, seed, fill in ((top - 62, 5, 0.7, soil_shade), (top - 112, 6, 2.1, deep[0])):
        d = _band(x0, x1, lambda x, b=base, a=amp, s=seed: _wave(x, b, a, s), BOTTOM_Y, tx, ty)
        parts.append(k.path(d, fill=fill))
        edge = [(tx(x), ty(_wave(x, base, amp, seed))) for x in _samples(x0, x1)]
        parts.append(k.path(k.poly(edge, closed=False).d(), line=soil_line, width=1.5, opacity="0.35"))

    # Pebbles, placed by a hash of their world cell so neighbouring pictures agree.
    cell = 30
    for cx in range(int(math.floor(x0 / cell)) - 1, int(math.ceil(x1 / cell)) + 1):
        for row in range(5):
            h = k.hash01(cx, row, 7)
            if h > 0.3:
                continue
            px = (cx + k.hash01(cx, row, 1)) * cell
            py = top - 40 - row * 26 - k.hash01(cx, row, 2) * 18
            rx = 4 + k.hash01(cx, row, 3) * 7
            ry = rx * (0.55 + 0.25 * k.hash01(cx, row, 4))
            if abs(px - SEAM_X) < rx + 3:
                continue  # it would be cut in two where the halves part
            colour = pebble if row < 3 else deep
            parts.append(k.ellipse(tx(px), ty(py), rx, ry, fill=colour[0], line=colour[3], width=1.5))
            parts.append(k.ellipse(tx(px - rx * 0.3), ty(py + ry * 0.35), rx * 0.35, ry * 0.3,
                                   fill=colour[1]))

    # Base course, asphalt and its lit top rim.
    g_top = top - ASPHALT
    gravel_pts = [(tx(x), ty(g_top)) for x in (x0, x1)]
    gravel_pts += [(tx(x), ty(_wave(x, g_top - GRAVEL, 1.6, 4.2))) for x in reversed(_samples(x0, x1))]
    parts.append(k.path(k.poly(gravel_pts).d(), fill=gravel[0]))
    low = [(tx(x), ty(_wave(x, g_top - GRAVEL, 1.6, 4.2))) for x in _samples(x0, x1)]
    parts.append(k.path(k.poly(low, closed=False).d(), line=gravel[3], width=1.5, opacity="0.6"))
    # Whole rows only, so that no edge is smeared over two rows differently in two pictures.
    parts.append(k.rect(tx(x0), ty(top), x1 - x0, ASPHALT, fill=asphalt[0]))
    parts.append(k.rect(tx(x0), ty(top), x1 - x0, 5, fill=asphalt[1]))
    parts.append(k.rect(tx(x0), ty(top - ASPHALT), x1 - x0, 3, fill=asphalt[2]))
    parts.append(k.rect(tx(x0), ty(top), x1 - x0, 2, fill=asphalt[3]))

    # Lane dashes on the asphalt's face, phased in world x.
    first = int(math.floor(x0 / DASH_PERIOD)) - 1
    for i in range(first, int(math.ceil(x1 / DASH_PERIOD)) + 1):
        dx = i * DASH_PERIOD + 12
        parts.append(k.rect(tx(dx), ty(top - 10), DASH_LENGTH, 5, rx=2.5, fill="#f3efe2"))

    if chasm:
        cx0, cx1 = chasm
        parts.append(k.rect(tx(cx0), ty(top), cx1 - cx0, top - BOTTOM_Y, fill=deep[3]))
        parts.append(k.rect(tx(cx0), ty(top), cx1 - cx0, 26, fill=deep[2], opacity="0.6"))

    body = k.group(*parts, clip_path=f"url(#{ident})")
    defs = k.clip(ident, k.rect(tx(x0), ty(top) - 1, x1 - x0, top - BOTTOM_Y + 2))
    return defs, body


def piece(place, ident, hole=None, cavity=None, overlay=None):
    """A whole picture of the road for a piece placed as `place` (GROUND_LEFT, ...).

    hole: a world-space Path cut out of the picture (see-through, for the sunken road's pit).
    cavity: a world-space Path drawn as a dug-out hollow (the tunnel).
    overlay(tx, ty): extra SVG on top, given the world-to-picture maps.
    """
    (w, h) = place["size"]
    left, right, top = span(place)

    def tx(x):
        return x - left

    def ty(y):
        return top - y

    def to_picture(path):
        return path.mapped(lambda x, y: (tx(x), ty(y))).d()

    defs, body = earth(left, right, -left, top, ident)
    soil_line = k.tone("soil")[3]
    if cavity is not None:
        d = to_picture(cavity)
        deep = k.tone("deep")
        cid = ident + "Cavity"
        defs += k.clip(cid, k.path(d))
        body += k.path(d, fill=deep[2])
        body += k.group(k.path(d, fill=deep[3], transform="translate(0,-9)"), k.path(d, fill=deep[2],
                        transform="translate(0,6)"), clip_path=f"url(#{cid})")
        body += k.path(d, line=soil_line)
    if hole is not None:
        d = to_picture(hole)
        mid = ident + "Hole"
        defs += (f'<mask id="{mid}"><rect x="-10" y="-10" width="{w + 20}" height="{h + 20}" fill="#fff"/>'
                 f'{k.path(d, fill="#000")}</mask>')
        body = k.group(body, mask=f"url(#{mid})") + k.path(d, line=soil_line)
    if overlay is not None:
        body += overlay(tx, ty)
    return k.document(w, h, body, defs)


def jagged(points, amp, seed):
    """Points with every other one pushed out by up to amp: a broken edge."""
    out = []
    for i, (x, y) in enumerate(points):
        j = (k.hash01(i, seed) - 0.5) * 2 * amp
        out.append((x + j, y + (k.hash01(i, seed + 1) - 0.5) * amp))
    return out
