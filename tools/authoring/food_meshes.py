"""The foods' meshes. A food's Model holds three layers that cook apart: the front at the
bottom (it lies on the grill first), a band between, the back on top; turning the Model over
brings the front up. Each layer here is the slice of the food between two heights, in the
Model's own frame (x along the food, y up, metres), so the layers sit at the Model's origin.
Sub-mesh 0 of a layer is the food's own material; sub-mesh 1, where there is one, its second
(the fat of a steak, the cut face of a halved vegetable)."""
import functools
import math

from mesh_builder import Bevel, MeshBuilder, ellipse_loop, smooth_loop, stroke_loop

LAYERS = ("front", "mid", "back", "ghost")
# The band stands back a little from the faces' walls and reaches into them, so no seam shows.
BAND_RECESS = 0.0003
BAND_OVERLAP = 0.001


class Food:
    """The layers of one food as they are built, and the heights (thirds) that part them."""

    def __init__(self, kind, thickness):
        self.kind = kind
        self.layers = {name: MeshBuilder("food_%s_%s" % (kind, name)) for name in LAYERS}
        h = thickness / 2
        self.ys = (-h, -h / 3, h / 3, h)

    def stack(self, loop, bottom, top, sub=0, front_face=None, grow=0.0, hole=None):
        """The outline as a solid through all three layers, `grow` taller at each face, with a
        `hole` (a loop as long as `loop`) through it if given. front_face = (width, sub): the
        front face keeps a rim of `width` and draws its middle with that sub-mesh."""
        y0, y1, y2, y3 = self.ys
        y0, y3 = y0 - grow, y3 + grow
        if bottom.down > y1 - y0 or top.down > y3 - y2:
            raise ValueError("food_%s: a bevel is taller than its layer" % self.kind)
        f, m, b, g = (self.layers[n] for n in LAYERS)
        band = dict(caps=(False, False), side_inset=BAND_RECESS, sub=sub)
        if hole:
            f.ring_slab(loop, hole, y0, y1, bottom=bottom, sub=sub)
            m.ring_slab(loop, hole, y1 - BAND_OVERLAP, y2 + BAND_OVERLAP, **band)
            b.ring_slab(loop, hole, y2, y3, top=top, sub=sub)
            g.ring_slab(loop, hole, y0, y3, bottom=bottom, top=top, sub=sub)
        else:
            f.slab(loop, y0, y1, bottom=bottom, sub=sub, bottom_inner=front_face)
            m.slab(loop, y1 - BAND_OVERLAP, y2 + BAND_OVERLAP, **band)
            b.slab(loop, y2, y3, top=top, sub=sub)
            g.slab(loop, y0, y3, bottom=bottom, top=top, sub=sub)

    def fin(self, loop, thickness, bevel):
        """A thin piece about y = 0, its lower half in the front layer and its upper half in the
        back layer (thin enough to stay clear of the band)."""
        h = thickness / 2
        self.layers["front"].slab(loop, -h, 0.0, bottom=bevel)
        self.layers["back"].slab(loop, 0.0, h, top=bevel)
        self.layers["ghost"].slab(loop, -h, h, bottom=bevel, top=bevel)


# Meat: an irregular steak with a band of fat along one edge ------------------------------------

MEAT_THICKNESS = 0.05
# The fat runs along the near (-z) edge, where the cameras see it.
STEAK = [(-0.098, -0.03), (-0.094, 0.02), (-0.07, 0.054), (-0.03, 0.066), (0.02, 0.062), (0.062, 0.05),
         (0.092, 0.022), (0.098, -0.012), (0.08, -0.034), (0.04, -0.041), (-0.01, -0.043), (-0.06, -0.043),
         (-0.088, -0.04)]
STEAK_FAT = [(0.086, -0.029), (0.05, -0.046), (-0.01, -0.049), (-0.062, -0.048), (-0.092, -0.035)]
# Patches of mould on a spoiled steak's faces: (x, z, size, turn).
MOULD = [(0.042, 0.024, 0.05, 0.3), (-0.04, -0.004, 0.036, 1.9), (-0.006, 0.042, 0.024, 4.0),
         (0.06, -0.018, 0.02, 2.6)]


MOULD_BLOB = [(1.0, 0.0), (0.55, 0.7), (-0.2, 0.9), (-0.85, 0.45), (-0.7, -0.4), (-0.1, -0.75), (0.6, -0.6)]


def steak_outline():
    return smooth_loop(STEAK, 48)


def steak_fat_outline():
    return stroke_loop(STEAK_FAT, lambda t: 0.013 + 0.008 * math.sin(math.pi * t), 32)


def mould_outlines():
    out = []
    for x, z, size, turn in MOULD:
        c, s = math.cos(turn), math.sin(turn)
        out.append(smooth_loop([(x + size / 2 * (px * c - pz * s), z + size / 2 * (px * s + pz * c))
                                for px, pz in MOULD_BLOB], 18))
    return out


def meat():
    food = Food("meat", MEAT_THICKNESS)
    food.stack(steak_outline(), Bevel(0.01, 0.009, 3), Bevel(0.01, 0.009, 3))
    food.stack(steak_fat_outline(), Bevel(0.0035, 0.005, 2), Bevel(0.0035, 0.005, 2), sub=1, grow=0.0015)
    return food


def mould():
    """Flat blotches just proud of both faces of a steak."""
    mesh = MeshBuilder("food_spoiledMeat_mould")
    h = MEAT_THICKNESS / 2
    for loop in mould_outlines():
        mesh.slab(loop, h - 0.001, h + 0.002, top=Bevel(0.002, 0.002, 1), caps=(False, True))
        mesh.slab(loop, -h - 0.002, -h + 0.001, bottom=Bevel(0.002, 0.002, 1), caps=(True, False))
    return mesh


# Fish: a whole fish on its side, head at +x, forked tail at -x ---------------------------------

FISH_THICKNESS = 0.044
FISH_BODY = [(0.128, 0.0), (0.116, 0.021), (0.084, 0.037), (0.034, 0.043), (-0.02, 0.035), (-0.058, 0.022),
             (-0.078, 0.012), (-0.084, 0.0), (-0.078, -0.012), (-0.058, -0.022), (-0.02, -0.034), (0.034, -0.042),
             (0.084, -0.036), (0.116, -0.02)]
FISH_TAIL = [(-0.066, 0.011), (-0.098, 0.03), (-0.13, 0.052), (-0.128, 0.024), (-0.112, 0.0), (-0.128, -0.024),
             (-0.13, -0.052), (-0.098, -0.03), (-0.066, -0.011)]
FISH_DORSAL = [(0.052, 0.03), (0.03, 0.054), (-0.012, 0.052), (-0.042, 0.036), (-0.03, 0.024), (0.01, 0.026)]
FISH_BELLY = [(-0.008, -0.028), (-0.03, -0.048), (-0.05, -0.042), (-0.05, -0.02)]
FISH_EYE = (0.096, 0.012)
FISH_EYE_DIAMETER, FISH_PUPIL_DIAMETER = 0.024, 0.013


def fish_body_outline():
    return smooth_loop(FISH_BODY, 44)


# The tail and the fins: (control points, points round, thickness, bevel).
FISH_FINS = [(FISH_TAIL, 36, 0.012, 0.003), (FISH_DORSAL, 20, 0.01, 0.0025), (FISH_BELLY, 14, 0.01, 0.0025)]


def fish_fin_outlines():
    return [smooth_loop(points, n) for points, n, _, _ in FISH_FINS]


def fish():
    food = Food("fish", FISH_THICKNESS)
    food.stack(fish_body_outline(), Bevel(0.012, 0.012, 3), Bevel(0.012, 0.012, 3))
    for loop, (_, _, thickness, bevel) in zip(fish_fin_outlines(), FISH_FINS):
        food.fin(loop, thickness, Bevel(bevel, bevel, 1))
    return food


# Sausage: a gently bent tube, each end tied off in a little knot ---------------------------------

SAUSAGE_RADIUS = 0.026
SAUSAGE_LENGTH = 0.2  # end to end of the round body, knots not counted
SAUSAGE_BEND = 0.014  # how far the middle stands off the line between the ends


def sausage_axis():
    """The axis' (x, z) points from one knot to the other, and the sausage's radius at each."""
    r = SAUSAGE_RADIUS
    half = SAUSAGE_LENGTH / 2 - r
    # From the knot's tip over its neck, then round the end to the full body.
    end = [(-half - r - 0.012, 0.0), (-half - r - 0.011, 0.0035), (-half - r - 0.006, 0.0055),
           (-half - r - 0.001, 0.004)]
    end += [(-half - r * math.sin(a), r * math.cos(a)) for a in (math.pi / 12 * k for k in range(5, 0, -1))]
    body = [(-half + 2 * half * i / 10, r) for i in range(11)]
    profile = end + body + [(-s, rr) for s, rr in reversed(end)]
    # The axis bends along a circular arc in the xz plane, centred on z = 0; s is the distance
    # along it.
    span = -end[0][0]
    radius = (span * span + SAUSAGE_BEND * SAUSAGE_BEND) / (2 * SAUSAGE_BEND)
    points = [(radius * math.sin(s / radius), SAUSAGE_BEND / 2 - radius * (1 - math.cos(s / radius)))
              for s, _ in profile]
    return points, [rr for _, rr in profile]


def sausage():
    food = Food("sausage", 2 * SAUSAGE_RADIUS)
    axis, radii = sausage_axis()
    side = math.radians(35)  # the band's half-height on the sausage's flank
    f, m, b, g = (food.layers[n] for n in LAYERS)
    b.tube(axis, radii, (side, math.pi - side), 4)
    f.tube(axis, radii, (math.pi + side, 2 * math.pi - side), 4)
    m.tube(axis, radii, (-side, side), 3)
    m.tube(axis, radii, (math.pi - side, math.pi + side), 3)
    g.tube(axis, radii, (0, 2 * math.pi), 16)
    return food


# Chicken: a drumstick, the meaty end at -x, the bone out of the narrow end ---------------------------

CHICKEN_THICKNESS = 0.054
DRUMSTICK = [(-0.11, 0.0), (-0.098, 0.038), (-0.06, 0.059), (-0.014, 0.052), (0.026, 0.032), (0.058, 0.02),
             (0.07, 0.0), (0.058, -0.02), (0.026, -0.031), (-0.014, -0.05), (-0.06, -0.057), (-0.098, -0.036)]
BONE_START, BONE_END = 0.05, 0.112
BONE_DIAMETER = 0.016
# The bone's knobbly end: (x, z, diameters along x, y, z) of each knuckle.
BONE_KNUCKLES = [(BONE_END, 0.007, (0.022, 0.02, 0.02)), (BONE_END + 0.002, -0.007, (0.02, 0.018, 0.018))]


def drumstick_outline():
    return smooth_loop(DRUMSTICK, 44)


def chicken():
    food = Food("chicken", CHICKEN_THICKNESS)
    food.stack(drumstick_outline(), Bevel(0.013, 0.015, 3), Bevel(0.013, 0.015, 3))
    return food


# Pepper: half a bell pepper, cut face down, its lobes at -x and the stalk at +x ---------------------

PEPPER_THICKNESS = 0.046
PEPPER = [(0.056, 0.0), (0.066, 0.022), (0.062, 0.044), (0.038, 0.054), (-0.004, 0.052), (-0.046, 0.048),
          (-0.072, 0.036), (-0.086, 0.018), (-0.074, 0.0), (-0.088, -0.02), (-0.074, -0.04), (-0.044, -0.05),
          (0.0, -0.053), (0.038, -0.054), (0.062, -0.042), (0.066, -0.02)]
PEPPER_STALK = 0.06
# The calyx, a round pad along x over the stalk's root: (from x, to x, diameter).
PEPPER_CALYX = (PEPPER_STALK - 0.004, PEPPER_STALK + 0.006, 0.028)
# The stalk out of it: (centre x, length, diameter, tilt from upright in degrees).
PEPPER_STEM = (PEPPER_STALK + 0.018, 0.03, 0.011, 80)


def pepper_outline():
    return smooth_loop(PEPPER, 52)


def pepper():
    food = Food("pepper", PEPPER_THICKNESS)
    food.stack(pepper_outline(), Bevel(0.003, 0.003, 1), Bevel(0.009, 0.014, 3), front_face=(0.006, 1))
    return food


# Eggplant: half an eggplant, cut face down, round end at -x, its green cap at +x ---------------------

EGGPLANT_THICKNESS = 0.046
EGGPLANT = [(-0.106, 0.0), (-0.096, 0.031), (-0.062, 0.046), (-0.02, 0.043), (0.02, 0.034), (0.055, 0.026),
            (0.082, 0.021), (0.092, 0.0), (0.082, -0.021), (0.055, -0.026), (0.02, -0.034), (-0.02, -0.043),
            (-0.062, -0.046), (-0.096, -0.031)]
# The cap: a collar round the neck, and leaves reaching from it over the skin.
EGGPLANT_COLLAR = [(0.095, 0.0), (0.09, 0.0145), (0.078, 0.024), (0.062, 0.0275), (0.05, 0.019), (0.045, 0.0),
                   (0.05, -0.019), (0.062, -0.0275), (0.078, -0.024), (0.09, -0.0145)]
# (root x, root z, tip x, tip z) of each leaf
EGGPLANT_LEAVES = [(0.054, 0.0, 0.024, 0.0), (0.056, 0.01, 0.03, 0.016), (0.056, -0.01, 0.03, -0.016)]
EGGPLANT_STEM = 0.095
EGGPLANT_STEM_LENGTH, EGGPLANT_STEM_DIAMETER = 0.03, 0.012


def eggplant_outline():
    return smooth_loop(EGGPLANT, 48)


def eggplant_collar_outline():
    return smooth_loop(EGGPLANT_COLLAR, 40)


def eggplant_leaf_outlines():
    out = []
    for x0, z0, x1, z1 in EGGPLANT_LEAVES:
        along = (x1 - x0, z1 - z0)
        side = (-along[1] * 0.14, along[0] * 0.14)
        leaf = [(x0 + along[0] * t + side[0] * w, z0 + along[1] * t + side[1] * w)
                for t, w in ((0, 1), (0.45, 1.1), (1, 0), (0.45, -1.1), (0, -1))]
        out.append(smooth_loop(leaf, 16))
    return out


def eggplant():
    food = Food("eggplant", EGGPLANT_THICKNESS)
    food.stack(eggplant_outline(), Bevel(0.003, 0.003, 1), Bevel(0.012, 0.014, 3), front_face=(0.004, 1))
    return food


def eggplant_cap():
    """The cap, a little proud of the eggplant: the collar rounded like the skin on top and flat
    like the cut face below, the leaves lying on the skin."""
    cap = MeshBuilder("food_eggplant_cap")
    h = EGGPLANT_THICKNESS / 2
    cap.slab(eggplant_collar_outline(), -h - 0.0015, h + 0.0025, Bevel(0.003, 0.003, 1), Bevel(0.01, 0.016, 3))
    for leaf in eggplant_leaf_outlines():
        cap.slab(leaf, h - 0.001, h + 0.0035, top=Bevel(0.0012, 0.0015, 1), caps=(False, True))
    return cap


# Onion: a thick slice of rings around a small core ------------------------------------------------

ONION_THICKNESS = 0.044
# (outer radius, inner radius or 0 for a disc, points round)
ONION_RINGS = [(0.068, 0.052, 24), (0.049, 0.035, 20), (0.032, 0.019, 16), (0.016, 0.0, 10)]
ONION_SHAPE = ((0.025, 2, 0.6), (0.015, 3, 2.1))


def onion_ring_outlines():
    """(outer, hole or None) of each ring, the outermost first."""
    return [(ellipse_loop(outer, outer * 0.94, n, ONION_SHAPE),
             ellipse_loop(inner, inner * 0.94, n, ONION_SHAPE) if inner else None) for outer, inner, n in ONION_RINGS]


def onion():
    food = Food("onion", ONION_THICKNESS)
    bevel = Bevel(0.004, 0.005, 1)
    for loop, hole in onion_ring_outlines():
        food.stack(loop, bevel, bevel, hole=hole)
    return food


# The shapes a food record can name, each drawn by its builder.
BUILDERS = {"meat": meat, "fish": fish, "sausage": sausage, "chicken": chicken, "pepper": pepper,
            "eggplant": eggplant, "onion": onion}


@functools.lru_cache(maxsize=None)
def built(shape):
    return BUILDERS[shape]()


def mesh_path(shape, layer):
    return "meshes/food_%s_%s.json" % (shape, layer)


def sub_mesh_count(shape, layer):
    return built(shape).layers[layer].sub_mesh_count()


def mesh_files():
    """Every food mesh file: path under assets/ -> the file's fields."""
    out = {}
    for shape in BUILDERS:
        for layer, mesh in built(shape).layers.items():
            out[mesh_path(shape, layer)] = mesh.data()
    out["meshes/food_eggplant_cap.json"] = eggplant_cap().data()
    out["meshes/food_spoiledMeat_mould.json"] = mould().data()
    return out
