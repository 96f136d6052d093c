"""The about screen's little animation, "about-1.png" and "about-2.png" at (-310, 122): the car
riding a smiling cloud. The game shows 2, 1, 2, 1 at a quarter second each, so the car bobs
on the cloud to a tune: in frame 2 it hops and tips back, the cloud squashes under it and a
note rises. 180 x 150, so it spans x -400..-220 and y 47..197, clear of the credits board and of
the top row of buttons."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "lib"))
import artkit as k  # noqa: E402
import car  # noqa: E402
import clouds  # noqa: E402
import icons  # noqa: E402
import screens as s  # noqa: E402

W, H = 180, 150
LUMPS = [(16, 44, 14), (32, 30, 18), (54, 26, 20), (76, 30, 17), (90, 44, 12), (62, 46, 15), (36, 48, 12)]
CAR_SCALE = 0.58


def note(cx, cy, sz, colour, line):
    return (k.group(icons.draw("music", cx, cy + 1.5, sz, line), opacity="0.4")
            + icons.draw("music", cx, cy, sz, colour))


def frame(n):
    hop = n == 2
    cw, ch = 164, 66 if not hop else 60
    circles = clouds.fit(LUMPS, cw, ch)
    ox, oy = (W - cw) / 2, H - ch - 4
    circles = [(x + ox, y + oy, r) for x, y, r in circles]
    defs, body = k.blob(circles, "cloud", f"aboutCloud{n}")
    parts = [body, clouds.face(W / 2 + 6, oy + ch * 0.6, "calm", s=0.8)]
    # The car stands on the cloud's top (its wheels sink a little into the fluff).
    cw_car, ch_car = car.W * CAR_SCALE, car.H * CAR_SCALE
    road_row = car.ROAD * CAR_SCALE
    x = (W - cw_car) / 2 - 4
    y = oy + 10 - road_row - (9 if hop else 0)
    parts.append(s.embed(car.draw(ident=f"aboutCar{n}"), x, y, f"ac{n}", scale=CAR_SCALE,
                            rotate=-5 if hop else 0))
    blue = k.tone("blue")
    if hop:
        parts.append(note(W - 22, 30, 24, blue[0], blue[3]))
        parts.append(k.path(f"M{k.num(x - 4)},{k.num(oy + 2)} q-8,-4 -14,0 M{k.num(x + cw_car + 2)},{k.num(oy + 4)} q8,-4 14,0",
                            line=k.tone("cloud")[3], width=2.2))
    else:
        parts.append(note(W - 30, 44, 18, k.tone("orange")[0], k.tone("orange")[3]))
    return k.document(W, H, "".join(parts), defs)


k.main({"about-1.png": lambda: frame(1), "about-2.png": lambda: frame(2)})
