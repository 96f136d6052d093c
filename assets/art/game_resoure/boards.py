"""The dialog boards: pause ("pause-bg.png"), success ("win-bg.png"), failure ("over-bg.png"), the
store ("shop_bg.png") and the lack-of-coins dialog ("background_1.png").

Each board is drawn around its dialog's buttons, in window offsets (see lib/boards.py): the frame
holds every button at the place the dialog puts it, and the pictures on the panel keep clear of
them. The boards carry no words, so both languages share them; a ribbon with a pictogram says what
the dialog is.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import boards as b  # noqa: E402
import car  # noqa: E402
import clouds  # noqa: E402
import controls  # noqa: E402
import icons  # noqa: E402
import stone  # noqa: E402


def the_car(ident, driver="happy", angle=0.0):
    defs, body = car.parts(angle=angle, driver=driver, ident=ident)
    return k.document(car.W, car.H, body, defs)


def star_shape(cx, cy, r, fill, line, width=3.0, turn=0.0, **kw):
    pts = []
    for i in range(10):
        a = math.radians(turn + i * 36 - 90)
        rr = r if i % 2 == 0 else r * 0.5
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return k.path(k.smooth(pts, tension=0.12).d(), fill=fill, line=line, width=width, **kw)


def big_star(cx, cy, r, turn=0.0):
    gold = controls.tone("gold")
    return (star_shape(cx + 2, cy + 4, r, "#1c2330", None, 0, turn, opacity="0.25")
            + star_shape(cx, cy, r, gold[0], gold[3], 3.2, turn)
            + star_shape(cx - r * 0.06, cy - r * 0.1, r * 0.62, gold[1], None, 0, turn)
            + k.ellipse(cx - r * 0.22, cy - r * 0.3, r * 0.14, r * 0.08, fill=k.WHITE, opacity="0.9",
                        transform=f"rotate(-35 {k.num(cx - r * 0.22)} {k.num(cy - r * 0.3)})"))


def scene_window(s, left, bottom, right, top, ident, sky=("#8fd6f7", "#e2f6fd")):
    """A little window onto the road world, drawn inside the panel: sky, hills, verge and road.
    Returns (defs, background, clip reference, (x, y, w, h), road row)."""
    x, y, w, h = s.box(left, bottom, right, top)
    defs = (f'<linearGradient id="{ident}Sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{sky[0]}"/>'
            f'<stop offset="1" stop-color="{sky[1]}"/></linearGradient>'
            + k.clip(ident, k.rect(x, y, w, h, rx=18)))
    road_y = y + h - 26
    hills = k.path(k.smooth([(x - 20, road_y - 30), (x + w * 0.2, road_y - 52), (x + w * 0.45, road_y - 34),
                             (x + w * 0.7, road_y - 58), (x + w + 20, road_y - 36)], closed=False).d()
                   + f" L{k.num(x + w + 20)},{k.num(road_y)} L{k.num(x - 20)},{k.num(road_y)} Z", fill=k.HILL_MID)
    near = k.path(k.smooth([(x - 20, road_y - 12), (x + w * 0.3, road_y - 22), (x + w * 0.62, road_y - 10),
                            (x + w + 20, road_y - 20)], closed=False).d()
                  + f" L{k.num(x + w + 20)},{k.num(road_y)} L{k.num(x - 20)},{k.num(road_y)} Z", fill=k.HILL_NEAR)
    asphalt = k.tone("asphalt")
    soil = k.tone("soil")
    road = (k.rect(x, road_y, w, 14, fill=asphalt[0]) + k.rect(x, road_y, w, 3, fill=asphalt[1])
            + "".join(k.rect(x + 10 + i * 40, road_y + 6, 20, 3, rx=1.5, fill=k.WHITE, opacity="0.9")
                      for i in range(int(w / 40) + 1))
            + k.rect(x, road_y + 14, w, h, fill=soil[0])
            + "".join(k.ellipse(x + 18 + i * 47 + 13 * k.hash01(i, 7), road_y + 20 + 3 * k.hash01(i, 8), 5, 3,
                                fill=soil[1]) for i in range(int(w / 47) + 1)))
    back = k.rect(x, y, w, h, fill=f"url(#{ident}Sky)") + hills + near + road
    return defs, back, f"url(#{ident})", (x, y, w, h), road_y


def window_rim(box, line):
    x, y, w, h = box
    return (k.rect(x, y, w, h, rx=18, line=line, width=3)
            + k.rect(x + 3, y + 3, w - 6, h - 6, rx=15, line=k.WHITE, width=2, opacity="0.5"))


def goal_post(x, road_y, s=1.0):
    """The goal signpost with a chequered flag on top."""
    wood = k.tone("wood")
    board = k.tone("board")
    post = k.rect(x - 3.5 * s, road_y - 70 * s, 7 * s, 72 * s, rx=2 * s, fill=wood[0], line=wood[3], width=2.2)
    flag_pole = k.path(f"M{k.num(x)},{k.num(road_y - 70 * s)} L{k.num(x)},{k.num(road_y - 104 * s)}",
                       line="#5a6270", width=2.6)
    cells = []
    fx, fy, cw = x + 1, road_y - 104 * s, 7 * s
    for i in range(4):
        for j in range(3):
            cells.append(k.rect(fx + i * cw, fy + j * cw, cw, cw, fill="#2a3340" if (i + j) % 2 == 0 else k.WHITE))
    flag = k.group("".join(cells), transform=f"skewY(-8) translate(0,{k.num(fx * math.tan(math.radians(8)))})")
    flag_outline = k.rect(fx, fy, 4 * cw, 3 * cw, line="#2a3340", width=1.6,
                          transform=f"skewY(-8) translate(0,{k.num(fx * math.tan(math.radians(8)))})")
    sign = k.path(f"M{k.num(x - 22 * s)},{k.num(road_y - 66 * s)} H{k.num(x + 14 * s)} L{k.num(x + 26 * s)},"
                  f"{k.num(road_y - 55 * s)} L{k.num(x + 14 * s)},{k.num(road_y - 44 * s)} H{k.num(x - 22 * s)} Z",
                  fill=board[0], line=board[3], width=2.4)
    return post + flag_pole + flag + flag_outline + sign


def pause_board():
    s = b.Sheet(480, 384, 35, -14)
    x, y, w, h = s.box(-195, -174, 265, 146)
    defs, body, panel = b.frame(x, y, w, h, "blue", "pauseFrame")
    parts = [body]
    # A tray under the home, level-list and music buttons.
    tx, ty, tw, th = s.box(-120, -46, 209, 62)
    parts.append(k.rect(tx, ty, tw, th, rx=26, fill=b.PANEL[2], opacity="0.9"))
    parts.append(k.rect(tx, ty + 2, tw, 6, rx=3, fill="#e9c995", opacity="0.8"))
    # The car, parked and asleep: the game is resting.
    cx, cy = s.at(150, -118)
    parts.append(k.ellipse(cx, cy + 34, 70, 7, fill="#e9c995"))
    parts.append(b.embed_centred(the_car("pauseCar", driver="dizzy"), cx, cy, 0.6))
    ink = controls.tone("blue")[2]
    for i, (dx, dy, size) in enumerate(((24, -40, 18), (42, -60, 24), (64, -86, 30))):
        zx, zy = cx + dx, cy + dy
        parts.append(k.text(zx, zy, "z" if i < 2 else "Z", size, "en", fill=ink, stroke=k.WHITE, stroke_width=4,
                            paint_order="stroke", stroke_linejoin="round"))
    r_defs, r_body = b.ribbon(*s.at(35, 148), 230, 50, "sky", "pauseRibbon")
    parts.append(r_body)
    rx_, ry_ = s.at(35, 150)
    parts.append(controls.sticker(lambda c: icons.draw("pause", rx_, ry_, 34, c), controls.tone("sky")[3]))
    return k.document(s.w, s.h, "".join(parts), defs + r_defs)


def win_board():
    s = b.Sheet(490, 438, 35, -14)
    x, y, w, h = s.box(-200, -172, 270, 144)
    defs, body, panel = b.frame(x, y, w, h, "green", "winFrame")
    parts = [body]
    w_defs, back, clip, box, road_y = scene_window(s, -174, -152, 244, -6, "winScene")
    defs += w_defs
    bx, by, bw, bh = box
    scene = [back]
    scene.append(b.confetti(bx + 10, by + 6, bw - 20, bh * 0.55, 26, 11))
    sun = k.circle(bx + 40, by + 34, 18, fill=k.SUN, line="#f2b84b", width=2.5)
    scene.append(sun)
    post_x = bx + bw - 70
    scene.append(goal_post(post_x, road_y + 2, 0.9))
    car_cx = post_x - 96
    scene.append(b.embed_centred(the_car("winCar"), car_cx, road_y - 26, 0.52))
    # Motion lines behind the car.
    for i, dy in enumerate((-38, -26, -14)):
        x0 = car_cx - 76 - 10 * i
        scene.append(k.path(f"M{k.num(x0)},{k.num(road_y + dy)} h-{26 - 6 * i}", line=k.WHITE, width=4))
    parts.append(k.group("".join(scene), clip_path=clip))
    parts.append(window_rim(box, controls.tone("green")[3]))
    r_defs, r_body = b.ribbon(*s.at(35, 142), 250, 50, "gold", "winRibbon")
    parts.append(r_body)
    # Three stars over the ribbon, the middle one highest.
    for dx, dy, r, turn in ((-62, 150, 21, -12), (0, 162, 28, 0), (62, 150, 21, 12)):
        parts.append(big_star(*s.at(35 + dx, dy), r, turn))
    for dx, dy, r in ((-118, 176, 7), (112, 182, 8), (-96, 196, 5), (130, 158, 5)):
        parts.append(controls.sparkle(*s.at(35 + dx, dy), r, k.WHITE))
    return k.document(s.w, s.h, "".join(parts), defs + r_defs)


def over_board():
    s = b.Sheet(490, 410, 35, -14)
    x, y, w, h = s.box(-200, -172, 270, 144)
    defs, body, panel = b.frame(x, y, w, h, "red", "overFrame")
    parts = [body]
    w_defs, back, clip, box, road_y = scene_window(s, -174, -152, 244, -6, "overScene",
                                                   sky=("#a9bfd6", "#e4edf5"))
    defs += w_defs
    bx, by, bw, bh = box
    scene = [back]
    # The grumpy rain cloud over a stone that did not move, and a dizzy car that bumped into it.
    cloud_doc = clouds.cloud(104, 64, "raincloud", "overCloud", mood="grumpy")
    cl_x, cl_y = bx + bw * 0.7, by + 36
    for i in range(7):
        rx_ = cl_x - 36 + i * 11
        ry_ = cl_y + 32 + 14 * k.hash01(i, 5)
        scene.append(k.path(f"M{k.num(rx_)},{k.num(ry_)} l-4,12", line="#6fa7d6", width=3))
    scene.append(b.embed_centred(cloud_doc, cl_x, cl_y, 1.0))
    st_x = bx + bw * 0.6
    scene.append(b.embed_centred(stone.draw(ident="overStone"), st_x, road_y - 30, 0.5))
    car_x = st_x - 100
    scene.append(b.embed_centred(the_car("overCar", driver="dizzy"), car_x, road_y - 24, 0.5, rotate=-6))
    # Bump stars and a puff where they met.
    for i, (dx, dy) in enumerate(((-8, -64), (12, -74), (30, -62))):
        scene.append(star_shape(car_x + 30 + dx, road_y + dy, 7, "#ffd23f", "#9a6412", 1.8, turn=20 * i))
    pf = k.tone("smoke")
    for dx, dy, r in ((-20, -12, 9), (-8, -22, 11), (6, -14, 8)):
        scene.append(k.circle(st_x - 32 + dx, road_y + dy, r, fill=pf[0], line=pf[3], width=1.6))
    parts.append(k.group("".join(scene), clip_path=clip))
    parts.append(window_rim(box, controls.tone("red")[3]))
    r_defs, r_body = b.ribbon(*s.at(35, 142), 230, 50, "orange", "overRibbon")
    parts.append(r_body)
    # A sad face on the ribbon, a tear running down.
    fx, fy = s.at(35, 146)
    ink = controls.tone("orange")[3]
    face = (k.ellipse(fx - 18, fy - 5, 4, 5, fill=ink) + k.ellipse(fx + 18, fy - 5, 4, 5, fill=ink)
            + k.path(f"M{k.num(fx - 27)},{k.num(fy - 11)} L{k.num(fx - 12)},{k.num(fy - 16)}", line=ink, width=3)
            + k.path(f"M{k.num(fx + 27)},{k.num(fy - 11)} L{k.num(fx + 12)},{k.num(fy - 16)}", line=ink, width=3)
            + k.path(f"M{k.num(fx - 14)},{k.num(fy + 14)} Q{k.num(fx)},{k.num(fy + 3)} "
                     f"{k.num(fx + 14)},{k.num(fy + 14)}",
                     line=ink, width=3.6)
            + k.path(f"M{k.num(fx + 19)},{k.num(fy + 2)} q5,9 0,12 q-5,-3 0,-12 Z", fill="#9fd8f5", line="#3f6f8c",
                     width=1.4))
    parts.append(face)
    return k.document(s.w, s.h, "".join(parts), defs + r_defs)


def coin_stack(x, y, n, r=16):
    """A stack of coins seen from the side, bottom coin centred at (x, y)."""
    gold = controls.tone("gold")
    out = []
    for i in range(n):
        cy = y - i * 7
        out.append(k.ellipse(x, cy + 3, r, r * 0.42, fill=gold[2], line=gold[3], width=2))
        out.append(k.ellipse(x, cy, r, r * 0.42, fill=gold[0], line=gold[3], width=2))
        out.append(k.ellipse(x - r * 0.2, cy - 1, r * 0.45, r * 0.14, fill=gold[1]))
    return "".join(out)


def shop_board():
    s = b.Sheet(430, 500, 0, -5)
    x, y, w, h = s.box(-201, -215, 201, 205)
    defs, body, panel = b.frame(x, y, w, h, "orange", "shopFrame")
    parts = [body]
    # The awning over the counter, wider than the board.
    ax0, ay0 = s.at(-213, 238)
    ax1, _ = s.at(213, 238)
    n = 8
    sw = (ax1 - ax0) / n
    depth = 32
    awning = []
    for i in range(n):
        colour = "#ff6b6b" if i % 2 == 0 else "#fffaf0"
        awning.append(k.path(f"M{k.num(ax0 + sw * i + 6)},{k.num(ay0)} L{k.num(ax0 + sw * (i + 1) - 6)},{k.num(ay0)} "
                             f"L{k.num(ax0 + sw * (i + 1))},{k.num(ay0 + depth)} "
                             f"L{k.num(ax0 + sw * i)},{k.num(ay0 + depth)} Z",
                             fill=colour))
        awning.append(k.path(f"M{k.num(ax0 + sw * i)},{k.num(ay0 + depth)} A{k.num(sw / 2)},{k.num(sw / 2.4)} 0 0 0 "
                             f"{k.num(ax0 + sw * (i + 1))},{k.num(ay0 + depth)} "
                             f"Z", fill=colour, line="#8e2a2a", width=2.4))
    top_bar = k.rect(ax0 + 2, ay0 - 8, ax1 - ax0 - 4, 12, rx=6, fill=controls.tone("red")[2], line="#8e2a2a", width=2.4)
    outline = k.path(f"M{k.num(ax0 + 6)},{k.num(ay0)} L{k.num(ax1 - 6)},{k.num(ay0)} "
                     f"L{k.num(ax1)},{k.num(ay0 + depth)} "
                     f"L{k.num(ax0)},{k.num(ay0 + depth)} Z", line="#8e2a2a", width=2.4)
    shade = k.rect(ax0, ay0 + depth + 4, ax1 - ax0, 10, fill="#1c2330", opacity="0.12")
    parts.append(shade + "".join(awning) + outline + top_bar)
    # The right-hand column of the counter: a stack of coins and a sparkle, beside the goods.
    cx_, cy_ = s.at(165, -184)
    parts.append(coin_stack(cx_, cy_, 5))
    parts.append(coin_stack(cx_ - 22, cy_ + 8, 3, 13))
    parts.append(icons.coin(*s.at(165, -98), 15))
    parts.append(controls.sparkle(*s.at(187, -72), 7, "#ffd23f"))
    parts.append(controls.sparkle(*s.at(143, -130), 5, "#ffd23f"))
    # A shelf line under the title.
    lx0, ly = s.at(-183, 72)
    lx1, _ = s.at(125, 72)
    parts.append(k.path(f"M{k.num(lx0)},{k.num(ly)} H{k.num(lx1)}", line="#f0cf98", width=3, stroke_dasharray="2 8"))
    return k.document(s.w, s.h, "".join(parts), defs)


def lack_board():
    s = b.Sheet(470, 344, 0, 0)
    x, y, w, h = s.box(-225, -140, 225, 130)
    defs, body, panel = b.frame(x, y, w, h, "orange", "lackFrame")
    parts = [body]
    # A sunken patch of floor under the figure.
    fx, fy = s.at(-135, -58)
    parts.append(k.ellipse(fx, fy, 62, 9, fill=b.PANEL[2]))
    r_defs, r_body = b.ribbon(*s.at(0, 128), 200, 46, "gold", "lackRibbon")
    parts.append(r_body)
    # A worried coin on the ribbon, sweating.
    px, py = s.at(0, 131)
    parts.append(icons.coin(px, py, 19, mark=False))
    ink = "#7a3d0c"
    parts.append(k.ellipse(px - 6, py - 2, 2.4, 3, fill=ink) + k.ellipse(px + 6, py - 2, 2.4, 3, fill=ink))
    parts.append(k.path(f"M{k.num(px - 11)},{k.num(py - 6)} L{k.num(px - 3)},{k.num(py - 9)}", line=ink, width=2))
    parts.append(k.path(f"M{k.num(px + 11)},{k.num(py - 6)} L{k.num(px + 3)},{k.num(py - 9)}", line=ink, width=2))
    parts.append(k.path(f"M{k.num(px - 6)},{k.num(py + 9)} Q{k.num(px)},{k.num(py + 4)} "
                        f"{k.num(px + 6)},{k.num(py + 9)}",
                        line=ink, width=2.2))
    parts.append(k.path(f"M{k.num(px + 22)},{k.num(py - 14)} q5,8 0,11 q-5,-3 0,-11 Z", fill="#9fd8f5", line="#3f6f8c",
                        width=1.3))
    parts.append(k.path(f"M{k.num(px - 24)},{k.num(py - 10)} q5,8 0,11 q-5,-3 0,-11 Z", fill="#9fd8f5", line="#3f6f8c",
                        width=1.3))
    return k.document(s.w, s.h, "".join(parts), defs + r_defs)


k.main({
    "pause-bg.png": pause_board,
    "win-bg.png": win_board,
    "over-bg.png": over_board,
    "shop_bg.png": shop_board,
    "background_1.png": lack_board,
})
