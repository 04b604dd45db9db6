"""The orders' pictures: the dish on a plate seen from above. Each piece is drawn from its
food's own outlines (food_meshes.py) in the colour the grill gives it at the order's doneness,
outlined a shade darker, with the grill's bars across it once it is cooked. Edges are smoothed
from signed distances: a pixel takes as much of a shape as the shape covers of it."""
import math

import food_meshes as fm
import foods
import look
from mesh_builder import ellipse_loop, stroke_loop
from shapes2d import Field

SIZE = 128
# How far each doneness has cooked a food's faces: well inside the grill's band for it, so the
# pictures of one food part clearly.
COOK_AMOUNTS = {"notCooked": 0.0, "rare": 0.3, "medium": 0.6, "wellDone": 0.95}
# The grill's bars, as the food shader lays them: diagonal in the food's frame, one every
# 1/18 m, a quarter of that wide, as dark as the food is cooked.
BAR_PERIOD, BAR_WIDTH, BAR_COLOUR = 1 / 18, 0.24, (0.17, 0.08, 0.04)
# Light from the upper left.
LIGHT = (-0.6, -0.8)
OUTLINE = 1.3  # pixels
BAND = 5.0  # pixels of exact distance inside an edge: the depth of the shading along it

# Where the pieces lie, by (main foods, side foods): the box each is fitted into, the main
# foods' first, as (centre x, centre y, width, height) in parts of the picture and a turn in degrees.
LAYOUTS = {
    (1, 0): [(0.5, 0.5, 0.76, 0.58, -12)],
    (1, 1): [(0.42, 0.4, 0.64, 0.46, -14), (0.68, 0.72, 0.42, 0.34, -22)],
    (1, 2): [(0.5, 0.35, 0.64, 0.36, -8), (0.31, 0.69, 0.35, 0.28, 28), (0.69, 0.69, 0.35, 0.28, -28)],
    (1, 3): [(0.5, 0.32, 0.6, 0.32, -8), (0.26, 0.63, 0.28, 0.21, 35), (0.5, 0.78, 0.28, 0.2, 0),
             (0.74, 0.63, 0.28, 0.21, -35)],
    (2, 1): [(0.38, 0.33, 0.56, 0.34, -12), (0.6, 0.52, 0.56, 0.34, -12), (0.35, 0.76, 0.38, 0.26, 15)],
    (2, 2): [(0.4, 0.32, 0.52, 0.28, -12), (0.6, 0.5, 0.52, 0.28, -12), (0.3, 0.72, 0.3, 0.22, 20),
             (0.68, 0.77, 0.3, 0.22, -10)],
}


def _linear(c):
    return tuple(v ** 2.2 for v in c)


def _display(c):
    return tuple(max(0.0, min(1.0, v)) ** (1 / 2.2) for v in c)


def _mix(a, b, t):
    """a to b by t, mixed in linear light as the shaders do."""
    la, lb = _linear(a), _linear(b)
    return _display(tuple(x + (y - x) * t for x, y in zip(la, lb)))


def _shade(c, k):
    return tuple(min(1.0, v * k) for v in c)


class Part:
    """One flat piece of a food's picture, in the food's frame (x, z metres)."""

    def __init__(self, loop, colour, holes=(), outline=True, bars=False, gloss=0.0):
        self.loop, self.colour, self.holes = loop, colour, holes
        self.outline, self.bars, self.gloss = outline, bars, gloss


def _cooked(kind, amount):
    food = foods.KINDS[kind]
    return _mix(food.raw, food.well_done, amount)


def _second(kind, amount):
    _, raw, cooked = foods.KINDS[kind].part
    return _mix(raw, cooked, amount)


def _rod(x0, x1, diameter):
    """A round piece lying along x, seen from above: a rectangle with its corners rounded."""
    r, h = 0.25 * min(x1 - x0, diameter), diameter / 2
    corners = [(x1 - r, h - r), (x0 + r, h - r), (x0 + r, r - h), (x1 - r, r - h)]
    return [(cx + r * math.cos(math.pi / 2 * (i + k / 4)), cz + r * math.sin(math.pi / 2 * (i + k / 4)))
            for i, (cx, cz) in enumerate(corners) for k in range(5)]


def _circle(x, z, diameter_x, diameter_z=None):
    return [(x + px, z + pz) for px, pz in ellipse_loop(diameter_x / 2, (diameter_z or diameter_x) / 2, 20)]


def _meat(kind, amount):
    parts = [Part(fm.steak_outline(), _cooked(kind, amount), bars=True),
             Part(fm.steak_fat_outline(), _second(kind, amount), bars=True)]
    if kind == "spoiledMeat":
        parts += [Part(loop, look.PLAIN["mould"], outline=False) for loop in fm.mould_outlines()]
    return parts


def _fish(kind, amount):
    flesh = _cooked(kind, amount)
    eye_x, eye_z = fm.FISH_EYE
    # The gill cover's edge, behind the eye: not modelled, but it is what says "fish" from above.
    gill = stroke_loop([(0.07, 0.03), (0.079, 0.0), (0.07, -0.03)], lambda t: 0.004, 24)
    return ([Part(loop, _shade(flesh, 0.88)) for loop in fm.fish_fin_outlines()] +
            [Part(fm.fish_body_outline(), flesh, bars=True, gloss=0.3),
             Part(gill, _shade(flesh, 0.7), outline=False),
             Part(_circle(eye_x, eye_z, fm.FISH_EYE_DIAMETER), look.PLAIN["bone"]),
             Part(_circle(eye_x + 0.001, eye_z, fm.FISH_PUPIL_DIAMETER), look.PLAIN["eye"], outline=False)])


def _sausage(kind, amount):
    axis, radii = fm.sausage_axis()
    left, right = [], []
    for i, ((x, z), r) in enumerate(zip(axis, radii)):
        (ax, az), (bx, bz) = axis[max(i - 1, 0)], axis[min(i + 1, len(axis) - 1)]
        length = math.hypot(bx - ax, bz - az)
        nx, nz = -(bz - az) / length, (bx - ax) / length
        left.append((x + nx * r, z + nz * r))
        right.append((x - nx * r, z - nz * r))
    return [Part(left + right[::-1], _cooked(kind, amount), bars=True, gloss=0.5)]


def _chicken(kind, amount):
    bone = look.PLAIN["bone"]
    knuckles = [Part(_circle(x, z, size[0], size[2]), bone) for x, z, size in fm.BONE_KNUCKLES]
    return [Part(_rod(fm.BONE_START, fm.BONE_END, fm.BONE_DIAMETER), bone)] + knuckles + [
        Part(fm.drumstick_outline(), _cooked(kind, amount), bars=True, gloss=0.3)]


def _pepper(kind, amount):
    stalk = look.PLAIN["stalk"]
    x, length, diameter, tilt = fm.PEPPER_STEM
    reach = length / 2 * math.sin(math.radians(tilt))
    skin = _cooked(kind, amount)
    # The furrows between the lobes run from the dents of the outline towards the stalk.
    furrows = [stroke_loop([(-0.07, z), (-0.02, z * 0.8), (0.03, z * 0.45)], lambda t: 0.003 * (1 - t) + 0.001, 24)
               for z in (0.0, 0.03, -0.03)]
    return ([Part(fm.pepper_outline(), skin, bars=True, gloss=0.6)] +
            [Part(loop, _shade(skin, 0.78), outline=False) for loop in furrows] +
            [Part(_rod(*fm.PEPPER_CALYX), stalk), Part(_rod(x - reach, x + reach, diameter), stalk)])


def _eggplant(kind, amount):
    stem = look.PLAIN["stem"]
    return ([Part(fm.eggplant_outline(), _cooked(kind, amount), bars=True, gloss=0.6),
             Part(_rod(fm.EGGPLANT_STEM, fm.EGGPLANT_STEM + fm.EGGPLANT_STEM_LENGTH, fm.EGGPLANT_STEM_DIAMETER), stem),
             Part(fm.eggplant_collar_outline(), stem)] +
            [Part(loop, _shade(stem, 1.1)) for loop in fm.eggplant_leaf_outlines()])


def _onion(kind, amount):
    flesh = _cooked(kind, amount)
    rings = fm.onion_ring_outlines()
    # The rings sit on a darker disc, so the gaps between them read as lines; grill bars across
    # them would read as the grain of a log, so they go without.
    return [Part(rings[0][0], _shade(flesh, 0.68))] + [
        Part(loop, flesh, holes=[hole] if hole else (), outline=False, gloss=0.25) for loop, hole in rings]


# The picture of each shape a food record can name, drawn in that food's colours.
PARTS = {"meat": _meat, "fish": _fish, "sausage": _sausage, "chicken": _chicken, "pepper": _pepper,
         "eggplant": _eggplant, "onion": _onion}


class Placement:
    """Where a piece lies: its frame's origin in pixels, its turn, and pixels per metre. A food
    lies x to the right and z up the picture, so its near (-z) edge, the one the kitchen's
    cameras see (a steak's fat), is at the bottom."""

    def __init__(self, cx, cy, turn, scale):
        self.cx, self.cy, self.scale = cx, cy, scale
        self.c, self.s = math.cos(math.radians(turn)), math.sin(math.radians(turn))

    def to_picture(self, x, z):
        u, v = x * self.scale, -z * self.scale
        return (self.cx + u * self.c - v * self.s, self.cy + u * self.s + v * self.c)

    def to_food(self, px, py):
        du, dv = px - self.cx, py - self.cy
        u, v = du * self.c + dv * self.s, -du * self.s + dv * self.c
        return (u / self.scale, -v / self.scale)


def _place(parts, box):
    """Fits the turned piece into the box: centred on its bounds, as large as fits."""
    cx, cy, w, h, turn = box
    unit = Placement(0.0, 0.0, turn, 1.0)
    points = [unit.to_picture(x, z) for part in parts for x, z in part.loop]
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    scale = SIZE * min(w / (max(xs) - min(xs)), h / (max(ys) - min(ys)))
    mid_x, mid_y = (max(xs) + min(xs)) / 2 * scale, (max(ys) + min(ys)) / 2 * scale
    return Placement(cx * SIZE - mid_x, cy * SIZE - mid_y, turn, scale)


class Canvas:
    """Premultiplied RGBA in 0-1, painted back to front."""

    def __init__(self):
        self.rgba = [0.0] * (4 * SIZE * SIZE)

    def paint(self, field, colour, alpha=1.0, soft=1.0):
        """Covers the field's shape; colour is (r, g, b) or a function of (x, y, distance)."""
        for x, y, d in field.pixels():
            a = max(0.0, min(1.0, 0.5 - d / soft)) * alpha
            if a <= 0.0:
                continue
            r, g, b = colour(x, y, d) if callable(colour) else colour
            i = 4 * (y * SIZE + x)
            keep = 1.0 - a
            px = self.rgba
            px[i], px[i + 1], px[i + 2], px[i + 3] = (r * a + px[i] * keep, g * a + px[i + 1] * keep,
                                                      b * a + px[i + 2] * keep, a + px[i + 3] * keep)

    def pixel(self, x, y):
        i = 4 * (y * SIZE + x)
        r, g, b, a = self.rgba[i:i + 4]
        if a <= 0.0:
            return (0, 0, 0, 0)
        return tuple(round(255 * min(1.0, v / a)) for v in (r, g, b)) + (round(255 * a),)


def _lit(field, colour, gloss, place):
    """The colour lit from the upper left: edges that face the light brighter, the far ones
    darker, and on glossy skins a soft highlight up and left of the middle."""
    hx, hy = place.to_picture(0.0, 0.0)
    hx, hy = hx + LIGHT[0] * place.scale * 0.02, hy + LIGHT[1] * place.scale * 0.02
    spot = place.scale * 0.03

    def at(x, y, d):
        gx = field.at(x + 1, y) - field.at(x - 1, y)
        gy = field.at(x, y + 1) - field.at(x, y - 1)
        length = math.hypot(gx, gy)
        rim = max(0.0, 1.0 + d / field.band)
        k = 1.0 + (0.22 * (gx * LIGHT[0] + gy * LIGHT[1]) / length * rim if length > 0 else 0.0)
        c = _shade(colour, k)
        if gloss:
            g = gloss * max(0.0, 1.0 - math.hypot(x + 0.5 - hx, y + 0.5 - hy) / spot) ** 2
            c = tuple(v + (1.0 - v) * g for v in c)
        return c
    return at


def _bars(place):
    def distance(px, py):
        x, z = place.to_food(px, py)
        along = (x + z) * math.sqrt(0.5) / BAR_PERIOD
        return (abs(along - math.floor(along) - 0.5) - BAR_WIDTH / 2) * BAR_PERIOD * place.scale
    return distance


def _facing(x, y):
    """How much the pixel's direction from the plate's middle faces the light, -1 to 1."""
    dx, dy = x + 0.5 - SIZE / 2, y + 0.5 - SIZE / 2
    r = math.hypot(dx, dy) or 1.0
    return (dx * LIGHT[0] + dy * LIGHT[1]) / r


def _plate(canvas):
    c = SIZE / 2
    outer, well = 0.47 * SIZE, 0.37 * SIZE
    plate = look.PLAIN["plate"]
    everywhere = (0, 0, SIZE, SIZE)
    shadow = Field.function(SIZE, lambda x, y: math.hypot(x - c - 1.5, y - c - 3) - outer, everywhere, band=6)
    canvas.paint(shadow, (0.0, 0.0, 0.0), alpha=0.22, soft=5.0)
    disc = Field.function(SIZE, lambda x, y: math.hypot(x - c, y - c) - outer, everywhere)
    canvas.paint(disc, _shade(plate, 0.74))
    # The rim turns its upper left to the light; the well's wall, sloping the other way, darkens
    # the well's upper left.
    canvas.paint(disc.grown(-OUTLINE), lambda x, y, d: _shade(plate, 0.93 + 0.07 * _facing(x, y)))
    wall = Field.function(SIZE, lambda x, y: math.hypot(x - c, y - c) - well, everywhere)
    canvas.paint(wall, _shade(plate, 0.86))

    def floor(x, y, d):
        near_wall = max(0.0, 1.0 - (well - math.hypot(x + 0.5 - c, y + 0.5 - c)) / 6.0)
        return _shade(plate, 1.0 - 0.08 * near_wall * max(0.0, _facing(x, y)))
    canvas.paint(wall.grown(-1.0), floor)


def _piece(canvas, parts, place, amount, bar_opacity):
    fields = [Field.polygon(SIZE, [place.to_picture(x, z) for x, z in part.loop], BAND,
                            [[place.to_picture(x, z) for x, z in hole] for hole in part.holes]) for part in parts]
    whole = fields[0]
    for f in fields[1:]:
        whole = whole.union(f)
    canvas.paint(whole.shifted(1, 2), (0.2, 0.12, 0.08), alpha=0.3, soft=2.5)
    bars = Field.function(SIZE, _bars(place), whole.box, BAND) if amount > 0 else None
    for part, field in zip(parts, fields):
        if part.outline:
            canvas.paint(field, _shade(part.colour, 0.55))
            body = field.grown(-OUTLINE)
        else:
            body = field
        canvas.paint(body, _lit(field, part.colour, part.gloss, place))
        if part.bars and bars:
            canvas.paint(bars.intersect(body), BAR_COLOUR, alpha=amount * bar_opacity)


def picture(kinds, doneness):
    """The order's picture as a pixel function for author_assets.png()."""
    amount = COOK_AMOUNTS[doneness]
    mains = [k for k in kinds if foods.KINDS[k].main]
    sides = [k for k in kinds if not foods.KINDS[k].main]
    layout = (len(mains), len(sides))
    if layout not in LAYOUTS:
        raise ValueError("no order picture layout for %d main and %d side foods" % layout)
    canvas = Canvas()
    _plate(canvas)
    # Sides first, so a main food lies over them where they touch.
    boxes = LAYOUTS[layout]
    pieces = list(zip(mains, boxes)) + list(zip(sides, boxes[len(mains):]))
    for kind, box in pieces[len(mains):] + pieces[:len(mains)]:
        parts = PARTS[foods.KINDS[kind].shape](kind, amount)
        _piece(canvas, parts, _place(parts, box), amount, 1.0 if foods.KINDS[kind].main else 0.6)
    return canvas.pixel
