"""Flat shapes for the drawn pictures: signed distances (negative inside) to capsules, rounded
boxes and polygons, and Field, those distances sampled at a picture's pixel centres.

A Field is cheap to build from an outline of many points: the pixels inside come from one
scanline pass, and exact distances are only measured within a few pixels of the edge, where
they decide how much of a pixel the shape covers."""
import math


def capsule(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy) - r


def rounded_box(px, py, cx, cy, hx, hy, r):
    qx, qy = abs(px - cx) - hx + r, abs(py - cy) - hy + r
    return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r


def polygon(px, py, points):
    """Signed distance to a closed polygon: negative inside."""
    inside = False
    best = float("inf")
    for i, (ax, ay) in enumerate(points):
        bx, by = points[i - 1]
        best = min(best, capsule(px, py, ax, ay, bx, by, 0.0))
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -best if inside else best


class Field:
    """Signed distances in pixels at the pixel centres (x + 0.5, y + 0.5) of a size x size
    picture, y down. Exact within `band` pixels of the edge and clamped to +-band beyond;
    pixels outside `box` (x0, y0, x1, y1, ends excluded) are outside the shape."""

    def __init__(self, size, band, box, values):
        self.size, self.band, self.box, self.values = size, band, box, values

    @staticmethod
    def _box(size, xs, ys, margin):
        return (max(0, int(math.floor(min(xs) - margin))), max(0, int(math.floor(min(ys) - margin))),
                min(size, int(math.ceil(max(xs) + margin)) + 1), min(size, int(math.ceil(max(ys) + margin)) + 1))

    @classmethod
    def polygon(cls, size, points, band=3.0, holes=()):
        """The area inside `points` and outside every loop of `holes`, all in pixels."""
        loops = [points] + list(holes)
        box = cls._box(size, [p[0] for p in points], [p[1] for p in points], band)
        values = [band] * (size * size)
        x0, y0, x1, y1 = box
        edges = [(loop[i - 1], loop[i]) for loop in loops for i in range(len(loop))]
        # Even-odd fill: a hole's crossings cancel the outline's.
        for y in range(y0, y1):
            yc = y + 0.5
            xs = sorted(a[0] + (yc - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
                        for a, b in edges if (a[1] > yc) != (b[1] > yc))
            for xa, xb in zip(xs[::2], xs[1::2]):
                start, end = max(x0, math.ceil(xa - 0.5)), min(x1, math.ceil(xb - 0.5))
                row = y * size
                for x in range(start, end):
                    values[row + x] = -band
        for (ax, ay), (bx, by) in edges:
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy or 1e-12
            for y in range(max(y0, int(min(ay, by) - band)), min(y1, int(max(ay, by) + band) + 1)):
                py = y + 0.5
                row = y * size
                for x in range(max(x0, int(min(ax, bx) - band)), min(x1, int(max(ax, bx) + band) + 1)):
                    px = x + 0.5
                    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / length2))
                    d = math.hypot(px - ax - t * dx, py - ay - t * dy)
                    v = values[row + x]
                    if d < abs(v):
                        values[row + x] = -d if v < 0 else d
        return cls(size, band, box, values)

    @classmethod
    def function(cls, size, distance, box, band=3.0):
        """distance(px, py) in pixels, measured over box (x0, y0, x1, y1) only."""
        values = [band] * (size * size)
        x0, y0, x1, y1 = (max(0, box[0]), max(0, box[1]), min(size, box[2]), min(size, box[3]))
        for y in range(y0, y1):
            for x in range(x0, x1):
                values[y * size + x] = max(-band, min(band, distance(x + 0.5, y + 0.5)))
        return cls(size, band, (x0, y0, x1, y1), values)

    def _combine(self, other, box, op):
        values = [min(self.band, other.band)] * (self.size * self.size)
        x0, y0, x1, y1 = box
        for y in range(y0, y1):
            for i in range(y * self.size + x0, y * self.size + x1):
                values[i] = op(self.values[i], other.values[i])
        return Field(self.size, min(self.band, other.band), box, values)

    def union(self, other):
        a, b = self.box, other.box
        return self._combine(other, (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3])), min)

    def intersect(self, other):
        a, b = self.box, other.box
        return self._combine(other, (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3])), max)

    def grown(self, by):
        """The shape grown outward by `by` pixels (shrunk where negative), less than the band."""
        return Field(self.size, self.band, self.box, [v - by for v in self.values])

    def shifted(self, dx, dy):
        """The shape moved by whole pixels."""
        values = [self.band] * (self.size * self.size)
        x0, y0, x1, y1 = self.box
        box = (max(0, x0 + dx), max(0, y0 + dy), min(self.size, x1 + dx), min(self.size, y1 + dy))
        for y in range(box[1], box[3]):
            for x in range(box[0], box[2]):
                values[y * self.size + x] = self.values[(y - dy) * self.size + x - dx]
        return Field(self.size, self.band, box, values)

    def pixels(self):
        """(x, y, distance) of every pixel in the box."""
        x0, y0, x1, y1 = self.box
        for y in range(y0, y1):
            for x in range(x0, x1):
                yield x, y, self.values[y * self.size + x]

    def at(self, x, y):
        return self.values[y * self.size + x] if 0 <= x < self.size and 0 <= y < self.size else self.band
