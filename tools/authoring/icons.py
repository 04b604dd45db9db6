"""The interface's drawn icons: the star of the end screen, the coin of the money panel, the
pointing hand of the hints and the tick of the order's checklist. Each is a pixel function for author_assets.png(), built from
signed distances in a unit square (y down) and smoothed by sampling each pixel 4 x 4 times.
The star, the coin and the tick are white-grey so that an Image's colour tints them."""
import math

from shapes2d import capsule, polygon, rounded_box

SAMPLES = 4

STAR_POINTS = [(0.5 + (0.47 if i % 2 == 0 else 0.2) * math.sin(math.pi * i / 5),
                0.53 - (0.47 if i % 2 == 0 else 0.2) * math.cos(math.pi * i / 5)) for i in range(10)]


def _star_colour(x, y):
    d = polygon(x, y, STAR_POINTS)
    if d > 0:
        return None
    # A pale rim and a faint light from the upper left give the flat star some body.
    shade = 0.78 if d > -0.035 else 1.0 - 0.12 * max(0.0, (x + y) - 1.0)
    return (shade, shade, shade)


def _coin_colour(x, y):
    d = math.hypot(x - 0.5, y - 0.5)
    if d > 0.47:
        return None
    if d > 0.4 or 0.3 < d < 0.34:
        return (0.78, 0.78, 0.78)
    return (1.0, 1.0, 1.0)


def _hand_distance(x, y):
    finger = capsule(x, y, 0.44, 0.12, 0.44, 0.5, 0.075)
    palm = rounded_box(x, y, 0.53, 0.64, 0.17, 0.16, 0.08)
    thumb = capsule(x, y, 0.37, 0.66, 0.27, 0.52, 0.06)
    return min(finger, palm, thumb)


def _hand_colour(x, y):
    cuff = rounded_box(x, y, 0.55, 0.88, 0.16, 0.07, 0.03)
    if cuff <= 0:
        return (0.2, 0.42, 0.75) if cuff < -0.025 else (0.1, 0.16, 0.3)
    d = _hand_distance(x, y)
    if d > 0.03:
        return None
    if d > 0:
        return (0.16, 0.12, 0.1)
    # Knuckle lines across the folded fingers.
    for ky in (0.6, 0.7):
        if x > 0.52 and abs(y - ky) < 0.008:
            return (0.55, 0.45, 0.4)
    return (1.0, 0.93, 0.86)


def _tick_colour(x, y):
    d = min(capsule(x, y, 0.16, 0.55, 0.4, 0.8, 0.09), capsule(x, y, 0.4, 0.8, 0.86, 0.22, 0.09))
    return (1.0, 1.0, 1.0) if d <= 0 else None


def _smooth(colour_at, size):
    def pixel(px, py):
        r = g = b = a = 0.0
        for i in range(SAMPLES):
            for j in range(SAMPLES):
                c = colour_at((px + (i + 0.5) / SAMPLES) / size, (py + (j + 0.5) / SAMPLES) / size)
                if c:
                    r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
        if a == 0:
            return (0, 0, 0, 0)
        return (round(255 * r / a), round(255 * g / a), round(255 * b / a), round(255 * a / SAMPLES ** 2))
    return pixel


ICONS = {"star": _star_colour, "coin": _coin_colour, "hand": _hand_colour, "tick": _tick_colour}
SIZE = 128


def pictures():
    """(path under assets/, size, pixel function) of every icon."""
    return [("textures/ui/%s.png" % name, SIZE, _smooth(colour, SIZE)) for name, colour in ICONS.items()]
