"""Mesh files built from outlines: slabs (an outline in the xz plane swept along y, edges
rounded, flat faces with normals of exactly +-y), slabs with a hole, and tubes along a path.

An outline is a closed loop of (x, z) points, kept in "up" order: a face built on it in that
order has cross(b - a, c - a) along +y. Units are metres."""
import math


def _cross_y(u, v):
    """The y component of cross((u.x, 0, u.z), (v.x, 0, v.z))."""
    return u[1] * v[0] - u[0] * v[1]


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def _unit(v):
    length = math.hypot(v[0], v[1])
    return (v[0] / length, v[1] / length)


def area(loop):
    """Signed area, positive for a loop in up order."""
    return 0.5 * sum(_cross_y(loop[i], loop[(i + 1) % len(loop)]) for i in range(len(loop)))


def up_order(loop):
    return list(loop) if area(loop) > 0 else list(reversed(loop))


def _catmull_rom(p0, p1, p2, p3, t):
    t2, t3 = t * t, t * t * t
    return tuple(0.5 * (2 * p1[i] + (p2[i] - p0[i]) * t + (2 * p0[i] - 5 * p1[i] + 4 * p2[i] - p3[i]) * t2 +
                        (3 * p1[i] - p0[i] - 3 * p2[i] + p3[i]) * t3) for i in range(2))


def _resample(points, n, closed):
    """n points spread evenly by arc length along the polyline."""
    ring = points + [points[0]] if closed else points
    lengths = [0.0]
    for a, b in zip(ring, ring[1:]):
        lengths.append(lengths[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    total = lengths[-1]
    out, j = [], 0
    count = n if closed else n - 1
    for k in range(n):
        target = total * k / count
        while j < len(lengths) - 2 and lengths[j + 1] < target:
            j += 1
        span = lengths[j + 1] - lengths[j]
        t = 0.0 if span == 0 else (target - lengths[j]) / span
        a, b = ring[j], ring[j + 1]
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def smooth_loop(controls, n):
    """A smooth closed curve through the control points, as n evenly spaced points in up order."""
    m = len(controls)
    dense = [_catmull_rom(controls[i - 1], controls[i], controls[(i + 1) % m], controls[(i + 2) % m], s / 12)
             for i in range(m) for s in range(12)]
    return up_order(_resample(dense, n, True))


def ellipse_loop(rx, rz, n, wobble=()):
    """An ellipse, its radius scaled by 1 + sum(a * sin(k * angle + phase)) for (a, k, phase) in wobble."""
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        s = 1 + sum(a * math.sin(k * t + phase) for a, k, phase in wobble)
        pts.append((rx * s * math.cos(t), rz * s * math.sin(t)))
    return up_order(pts)


def stroke_loop(path, width, n):
    """The outline of a round-ended band of width(t), t in [0, 1], along a smooth open path."""
    ext = [path[0]] + list(path) + [path[-1]]
    centre = [_catmull_rom(ext[i - 1], ext[i], ext[i + 1], ext[i + 2], s / 12)
              for i in range(1, len(ext) - 2) for s in range(12)] + [path[-1]]
    centre = _resample(centre, 48, False)
    left, right = [], []
    for i, p in enumerate(centre):
        d = _unit(_sub(centre[min(i + 1, len(centre) - 1)], centre[max(i - 1, 0)]))
        h = width(i / (len(centre) - 1)) / 2
        left.append((p[0] - d[1] * h, p[1] + d[0] * h))
        right.append((p[0] + d[1] * h, p[1] - d[0] * h))

    def cap(p, d, h, steps=8):
        # Half a circle from the left side round the front to the right side.
        base = math.atan2(d[0], -d[1])
        return [(p[0] + h * math.cos(base - math.pi * k / steps), p[1] + h * math.sin(base - math.pi * k / steps))
                for k in range(1, steps)]

    d_end = _unit(_sub(centre[-1], centre[-2]))
    d_start = _unit(_sub(centre[0], centre[1]))
    loop = left + cap(centre[-1], d_end, width(1) / 2) + right[::-1] + cap(centre[0], d_start, width(0) / 2)
    return up_order(_resample(loop, n, True))


def outward_normals(loop):
    """Per point: the outward unit normal, and how far a point moves for a unit inset (the miter)."""
    out = []
    n = len(loop)
    for i in range(n):
        e0 = _unit(_sub(loop[i], loop[i - 1]))
        e1 = _unit(_sub(loop[(i + 1) % n], loop[i]))
        n0, n1 = (-e0[1], e0[0]), (-e1[1], e1[0])
        v = _unit((n0[0] + n1[0], n0[1] + n1[1]))
        out.append((v, 1.0 / max(0.5, v[0] * n0[0] + v[1] * n0[1])))
    return out


def _segments_cross(a, b, c, d):
    def side(p, q, r):
        return _cross_y(_sub(q, p), _sub(r, p))
    return side(a, b, c) * side(a, b, d) < 0 and side(c, d, a) * side(c, d, b) < 0


def check_simple(loop, what, sign=1):
    """Refuses a loop that crosses itself or whose turn is not `sign` (1: up order)."""
    n = len(loop)
    for i in range(n):
        for j in range(i + 2, n):
            if i == 0 and j == n - 1:
                continue
            if _segments_cross(loop[i], loop[(i + 1) % n], loop[j], loop[(j + 1) % n]):
                raise ValueError("%s: the outline crosses itself near %s; round it more or inset it less"
                                 % (what, loop[i]))
    if area(loop) * sign <= 0:
        raise ValueError("%s: the outline turned inside out; inset it less" % what)


def inset(loop, d, what="outline"):
    """The loop moved inward by d; refused when that makes it cross itself."""
    out = [(p[0] - v[0] * d * m, p[1] - v[1] * d * m) for p, (v, m) in zip(loop, outward_normals(loop))]
    if d > 0:
        check_simple(out, what, 1 if area(loop) > 0 else -1)
    return out


def triangulate(loop):
    """Ear clipping of a simple loop in up order; index triples in up order."""
    idx = list(range(len(loop)))
    tris = []

    def inside(p, a, b, c):
        return (_cross_y(_sub(b, a), _sub(p, a)) >= 0 and _cross_y(_sub(c, b), _sub(p, b)) >= 0 and
                _cross_y(_sub(a, c), _sub(p, c)) >= 0)

    while len(idx) > 3:
        best = None
        for k in range(len(idx)):
            ia, ib, ic = idx[k - 1], idx[k], idx[(k + 1) % len(idx)]
            a, b, c = loop[ia], loop[ib], loop[ic]
            turn = _cross_y(_sub(b, a), _sub(c, a))
            if turn <= 1e-12:
                continue
            if any(inside(loop[j], a, b, c) for j in idx if j not in (ia, ib, ic)):
                continue
            # Of the ears, the one least like a sliver keeps the faces even.
            quality = turn / (math.dist(a, b) ** 2 + math.dist(b, c) ** 2 + math.dist(c, a) ** 2)
            if best is None or quality > best[0] + 1e-12:
                best = (quality, k)
        if best is None:
            raise ValueError("outline could not be triangulated; it is not simple")
        k = best[1]
        tris.append((idx[k - 1], idx[k], idx[(k + 1) % len(idx)]))
        del idx[k]
    tris.append(tuple(idx))
    return tris


class Bevel:
    """A rounded edge: `across` into the face, `down` along the side, in `steps` facets."""

    def __init__(self, across, down, steps=2):
        self.across, self.down, self.steps = across, down, steps


class MeshBuilder:
    """Vertices and per-sub-mesh triangles; data() gives a mesh file's fields."""

    def __init__(self, name):
        self.name = name
        self.positions, self.normals = [], []
        self.triangles = {}

    def vertex(self, p, n):
        length = math.sqrt(sum(c * c for c in n))
        self.positions.append([round(c, 5) + 0.0 for c in p])
        self.normals.append([round(c / length, 4) + 0.0 for c in n])
        return len(self.positions) - 1

    def tri(self, sub, a, b, c):
        self.triangles.setdefault(sub, []).extend([a, b, c])

    def data(self):
        indices, subs = [], []
        for sub in sorted(self.triangles):
            subs.append({"indexStart": len(indices), "indexCount": len(self.triangles[sub])})
            indices += self.triangles[sub]
        out = {"name": self.name, "positions": self.positions, "normals": self.normals, "indices": indices}
        if len(subs) > 1:
            out["subMeshes"] = subs
        return out

    def sub_mesh_count(self):
        return max(1, len(self.triangles))

    # Slabs ---------------------------------------------------------------------------------

    def _rings(self, loop, profile, sub):
        """One vertex ring per (inset, y, horizontal, vertical) of the profile, bottom to top,
        joined by quads: they face outward for a loop in up order, into the hole for one walked
        the other way."""
        normals = outward_normals(loop)
        rings = []
        for d, y, nh, ny in profile:
            pts = inset(loop, d, self.name)
            rings.append([self.vertex((p[0], y, p[1]), (v[0] * nh, ny, v[1] * nh)) for p, (v, _) in zip(pts, normals)])
        n = len(loop)
        for lo, hi in zip(rings, rings[1:]):
            for j in range(n):
                a, b, c, d = lo[j], lo[(j + 1) % n], hi[(j + 1) % n], hi[j]
                self.tri(sub, a, b, c)
                self.tri(sub, a, c, d)
        return rings

    @staticmethod
    def _profile(y0, y1, bottom, top, side_inset=0.0):
        profile = []
        if bottom:
            for k in range(bottom.steps + 1):
                a = math.pi / 2 * (k / bottom.steps - 1)
                profile.append((bottom.across * (1 - math.cos(a)), y0 + bottom.down * (1 + math.sin(a)),
                                math.cos(a) / bottom.across, math.sin(a) / bottom.down))
        else:
            profile.append((side_inset, y0, 1, 0))
        if top:
            for k in range(top.steps + 1):
                a = math.pi / 2 * k / top.steps
                profile.append((top.across * (1 - math.cos(a)), y1 - top.down * (1 - math.sin(a)),
                                math.cos(a) / top.across, math.sin(a) / top.down))
        else:
            profile.append((side_inset, y1, 1, 0))
        return profile

    def _flat_cap(self, loop, ring, y, up, sub, inner):
        """A face over a ring's outline; with inner = (width, sub), a band of `width` along the
        edge stays `sub` and the rest is drawn with the inner sub-mesh."""
        def face(a, b, c, s):
            if up:
                self.tri(s, a, b, c)
            else:
                self.tri(s, a, c, b)
        if inner:
            width, inner_sub = inner
            inner_loop = inset(loop, width, self.name)
            inner_ring = [self.vertex((p[0], y, p[1]), (0, 1 if up else -1, 0)) for p in inner_loop]
            n = len(loop)
            for j in range(n):
                face(ring[j], ring[(j + 1) % n], inner_ring[(j + 1) % n], sub)
                face(ring[j], inner_ring[(j + 1) % n], inner_ring[j], sub)
            loop, ring, sub = inner_loop, inner_ring, inner_sub
        for a, b, c in triangulate(loop):
            face(ring[a], ring[b], ring[c], sub)

    def slab(self, loop, y0, y1, bottom=None, top=None, sub=0, caps=(True, True), bottom_inner=None, side_inset=0.0):
        """The outline swept from y0 to y1. A side with a Bevel is rounded and capped with a
        flat face; a side without one ends square, and is closed over its wall's last ring (a face
        meant to stay inside the food) or left open when `caps` says so. bottom_inner splits the
        bottom face (see _flat_cap); side_inset moves square-ended walls inward."""
        profile = self._profile(y0, y1, bottom, top, side_inset)
        rings = self._rings(loop, profile, sub)
        for end, ring, (d, y, _, _), up, inner in ((0, rings[0], profile[0], False, bottom_inner),
                                                   (1, rings[-1], profile[-1], True, None)):
            if caps[end]:
                self._flat_cap(inset(loop, d, self.name), ring, y, up, sub, inner)

    def ring_slab(self, outer, hole, y0, y1, bottom=None, top=None, sub=0, caps=(True, True), side_inset=0.0):
        """A slab with a hole: outer and hole are loops of the same length, point i of one
        facing point i of the other."""
        profile = self._profile(y0, y1, bottom, top, side_inset)
        outer_rings = self._rings(outer, profile, sub)
        # The hole's walls are the outline of the solid around it, walked the other way.
        hole_rings = [list(reversed(r)) for r in self._rings(list(reversed(hole)), profile, sub)]
        n = len(outer)
        for end, up in ((0, False), (-1, True)):
            if not caps[end]:
                continue
            o, h = outer_rings[end], hole_rings[end]
            for j in range(n):
                quad = (o[j], o[(j + 1) % n], h[(j + 1) % n], h[j])
                if up:
                    self.tri(sub, quad[0], quad[1], quad[2])
                    self.tri(sub, quad[0], quad[2], quad[3])
                else:
                    self.tri(sub, quad[0], quad[2], quad[1])
                    self.tri(sub, quad[0], quad[3], quad[2])

    # Tubes ---------------------------------------------------------------------------------

    def tube(self, axis, radii, arc, steps, sub=0):
        """The part of a round tube whose cross-section angles lie in arc = (a0, a1) radians:
        0 points along (t.z, 0, -t.x) for the path's direction t, pi/2 up. axis: (x, z) points
        of a path in the y = 0 plane; radii: the tube's radius at each, 0 where an end closes."""
        n = len(axis)
        along = []
        s = 0.0
        for i in range(n):
            if i:
                s += math.dist(axis[i], axis[i - 1])
            along.append(s)
        rows = []
        for i, (p, r) in enumerate(zip(axis, radii)):
            lo, hi = max(i - 1, 0), min(i + 1, n - 1)
            t = _unit(_sub(axis[hi], axis[lo]))
            side = (t[1], -t[0])
            # The profile's slope (ds, dr) turned a quarter gives the normal in the (along, out) plane.
            ds, dr = along[hi] - along[lo], radii[hi] - radii[lo]
            out_n, along_n = ds, -dr
            row = []
            for k in range(steps + 1):
                a = arc[0] + (arc[1] - arc[0]) * k / steps
                radial = (side[0] * math.cos(a), math.sin(a), side[1] * math.cos(a))
                pos = (p[0] + r * radial[0], r * radial[1], p[1] + r * radial[2])
                nrm = (radial[0] * out_n + t[0] * along_n, radial[1] * out_n, radial[2] * out_n + t[1] * along_n)
                row.append(self.vertex(pos, nrm))
            rows.append(row)
        for i, (lo, hi) in enumerate(zip(rows, rows[1:])):
            for k in range(steps):
                a, b, c, d = lo[k], lo[k + 1], hi[k + 1], hi[k]
                # Where an end closes to a point, half of each quad has no area.
                if radii[i] > 0:
                    self.tri(sub, a, b, c)
                if radii[i + 1] > 0:
                    self.tri(sub, a, c, d)
