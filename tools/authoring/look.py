"""Materials, the pouch mesh and the animator controllers of the kitchen."""
import math

import foods

# Shaders: "standard" (colour), "food" (one colour per doneness band by _CookAmount, grill
# marks by _GrillTexOpacity, searing by _FrontChar / _BackChar), "coal" (glow by
# FireAmount.x), "transparent" (colour alpha), "particle" (unlit, additive where alpha is low).

PLAIN = {
    "wood": (0.55, 0.36, 0.2), "bark": (0.36, 0.22, 0.12), "board": (0.8, 0.62, 0.4),
    "metal_dark": (0.16, 0.16, 0.18), "metal_grid": (0.42, 0.42, 0.44), "metal_light": (0.72, 0.72, 0.75),
    "fridge": (0.93, 0.95, 0.96), "fridge_inner": (0.78, 0.86, 0.9), "box_tray": (0.62, 0.8, 0.92),
    "lock": (0.92, 0.74, 0.2), "plate": (0.97, 0.97, 0.95), "burlap": (0.7, 0.56, 0.36), "rope": (0.5, 0.38, 0.22),
    "matchbox": (0.82, 0.18, 0.14), "striker": (0.3, 0.2, 0.16), "match_stick": (0.94, 0.84, 0.6),
    "match_head": (0.78, 0.1, 0.08), "stem": (0.26, 0.5, 0.16), "bone": (0.96, 0.94, 0.88),
    "skin_light": (0.98, 0.82, 0.7), "skin_tan": (0.84, 0.62, 0.44), "skin_dark": (0.5, 0.33, 0.22),
    "cloth_red": (0.8, 0.22, 0.2), "cloth_blue": (0.2, 0.38, 0.78), "cloth_green": (0.22, 0.6, 0.32),
    "cloth_yellow": (0.95, 0.78, 0.2), "cloth_grey": (0.4, 0.42, 0.46), "apron": (0.95, 0.95, 0.92),
    "hair_brown": (0.36, 0.22, 0.12), "hair_black": (0.1, 0.09, 0.09), "hair_blond": (0.92, 0.78, 0.42),
    "eye": (0.06, 0.06, 0.08), "emoji_yellow": (1.0, 0.84, 0.2), "emoji_red": (0.9, 0.24, 0.2),
    "emoji_green": (0.5, 0.78, 0.3), "heart": (0.92, 0.16, 0.3), "counter": (0.86, 0.8, 0.7),
    "counter_top": (0.35, 0.35, 0.38), "grass": (0.36, 0.62, 0.3), "concrete": (0.6, 0.6, 0.62),
    "sand": (0.93, 0.84, 0.62), "fence": (0.88, 0.86, 0.8), "leaf": (0.2, 0.52, 0.24), "trunk": (0.45, 0.3, 0.18),
    "brick": (0.7, 0.34, 0.26), "umbrella_red": (0.9, 0.26, 0.22), "umbrella_white": (0.97, 0.96, 0.92),
    "water": (0.2, 0.55, 0.78), "chimney": (0.5, 0.46, 0.44), "railing": (0.25, 0.27, 0.3), "flower": (0.95, 0.45, 0.6),
    "mould": (0.82, 0.88, 0.68), "stalk": (0.42, 0.46, 0.2),
}

PARTICLES = {
    "particle_fire": (1.0, 0.55, 0.15, 0.9), "particle_smoke": (0.55, 0.55, 0.55, 0.5),
    "particle_spark": (1.0, 0.9, 0.4, 1.0), "particle_money": (0.4, 0.85, 0.35, 1.0),
    "particle_sparkle": (1.0, 0.96, 0.75, 1.0),
}


def rgba(c, a=1.0):
    return [round(c[0], 3), round(c[1], 3), round(c[2], 3), a]


# The rare and medium colours lie this far from raw towards well done, unless the food's
# record gives them: far enough apart that each band reads at a glance on the grill and on the plate.
RARE_AT, MEDIUM_AT = 0.4, 0.72
# A side far past well done is still judged well done: it sears to a deep brown, never black.
SEARED = (0.26, 0.13, 0.06)
GRILL_STRIPE = (0.17, 0.08, 0.04)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def food_material(raw, well_done, stops=None):
    rare, medium = stops or (mix(raw, well_done, RARE_AT), mix(raw, well_done, MEDIUM_AT))
    # BurnAmount 1 is no char: the cooking step lowers it past well done.
    return {"shader": "food", "color": rgba(raw), "floats": {"_CookAmount": 0, "_GrillTexOpacity": 0, "BurnAmount": 1},
            "vectors": {"rawColor": rgba(raw), "rareColor": rgba(rare), "mediumColor": rgba(medium),
                        "wellDoneColor": rgba(well_done), "searColor": rgba(SEARED),
                        "grillStripeColor": rgba(GRILL_STRIPE)}}


def materials():
    out = {}
    for kind, food in foods.KINDS.items():
        out["food_" + kind] = food_material(food.raw, food.well_done, food.doneness)
        if food.part:
            part, raw, cooked = food.part
            out["food_%s_%s" % (kind, part)] = food_material(raw, cooked)
    out["food_ghost"] = {"shader": "transparent", "color": [1, 1, 1, 0.35]}
    out["coal"] = {"shader": "coal", "color": [0.12, 0.11, 0.1, 1], "vectors": {"FireAmount": [0, 0, 0, 0]}}
    # A flame that is a mesh, not particles: the particle shader reads what only particles carry.
    out["match_flame"] = {"shader": "flame", "color": [1.0, 0.6, 0.2, 1]}
    for name, c in PLAIN.items():
        out[name] = {"shader": "standard", "color": rgba(c)}
    for name, c in PARTICLES.items():
        out[name] = {"shader": "particle", "color": list(c)}
    return out


def pouch_mesh():
    """A sack turned about y: bulging body, gathered neck. Blend shape 0 opens the mouth."""
    segments = 20
    # (height, closed radius, open radius) from the bottom up.
    profile = [(-0.2, 0.12, 0.12), (-0.17, 0.17, 0.17), (-0.1, 0.2, 0.2), (0.0, 0.2, 0.2), (0.08, 0.17, 0.175),
               (0.14, 0.1, 0.14), (0.18, 0.04, 0.15), (0.2, 0.05, 0.17), (0.22, 0.07, 0.19)]
    rise = [0, 0, 0, 0, 0, 0.005, 0.02, 0.03, 0.04]
    positions, deltas, uvs = [], [], []
    for ring, (y, r, r_open) in enumerate(profile):
        for j in range(segments):
            a = 2 * math.pi * j / segments
            c, s = math.cos(a), math.sin(a)
            positions.append([round(r * c, 5), y, round(r * s, 5)])
            grow = r_open - r
            deltas.append([round(grow * c, 5), rise[ring], round(grow * s, 5)])
            uvs.append([round(j / segments, 4), round(ring / (len(profile) - 1), 4)])
    indices = []
    for ring in range(len(profile) - 1):
        for j in range(segments):
            a = ring * segments + j
            b = ring * segments + (j + 1) % segments
            c = a + segments
            d = b + segments
            indices += [a, c, b, b, c, d]
    bottom = len(positions)
    positions.append([0, profile[0][0] - 0.01, 0])
    deltas.append([0, 0, 0])
    uvs.append([0.5, 0])
    for j in range(segments):
        indices += [bottom, j, (j + 1) % segments]
    return {"name": "pouch", "positions": positions, "uvs": uvs, "indices": indices,
            "blendShapes": [{"name": "open", "positionDeltas": deltas, "fullWeight": 180}]}


def key(t, v):
    return {"time": t, "value": v}


def food_controller():
    drop = lambda flip: {"length": 0.3, "curves": [
        {"path": "Model", "property": "position", "keys": [key(0, [0, 0.09, 0]), key(0.18, [0, -0.005, 0]),
                                                          key(0.3, [0, 0, 0])]},
        {"path": "Model", "property": "euler", "keys": [key(0, [0, 0, flip]), key(0.3, [0, 0, flip])]},
        {"path": "Model", "property": "scale", "keys": [key(0, [1.08, 1.08, 1.08]), key(0.18, [1.04, 0.9, 1.04]),
                                                       key(0.3, [1, 1, 1])]}]}
    no_self = {"canTransitionToSelf": False}
    return {
        "name": "food",
        "parameters": [{"name": "PickUp", "type": "bool"}, {"name": "DropFront", "type": "bool"},
                       {"name": "DropBack", "type": "bool"}],
        "clips": {
            "pickUp": {"length": 0.15, "curves": [
                {"path": "Model", "property": "position", "keys": [key(0, [0, 0, 0]), key(0.15, [0, 0.09, 0])]},
                {"path": "Model", "property": "scale", "keys": [key(0, [1, 1, 1]), key(0.15, [1.08, 1.08, 1.08])]}]},
            "dropFront": drop(0),
            "dropBack": drop(180),
        },
        "states": [{"name": "Idle"}, {"name": "PickUp", "clip": "pickUp"}, {"name": "DropFront", "clip": "dropFront"},
                   {"name": "DropBack", "clip": "dropBack"}],
        "defaultState": "Idle",
        "transitions": [
            dict({"from": "*", "to": "PickUp", "conditions": [{"bool": "PickUp"}]}, **no_self),
            dict({"from": "*", "to": "DropFront", "conditions": [{"bool": "DropFront"}, {"bool": "PickUp", "is": False}]},
                 **no_self),
            dict({"from": "*", "to": "DropBack", "conditions": [{"bool": "DropBack"}, {"bool": "PickUp", "is": False}]},
                 **no_self),
        ],
    }


# An emoji's size over the customer's head, once its pop has settled.
EMOJI_SCALE = 1.2

# The reactions end well before the customer turns away (2 s after the verdict), so each is
# seen whole and the customer is at rest again when it turns.
HAPPY_LENGTH = 1.3
SAD_LENGTH = 1.2


def customer_controller():
    swing = lambda path, amp, phase: {"path": path, "property": "euler", "keys": [
        key(0, [amp * phase, 0, 0]), key(0.25, [-amp * phase, 0, 0]), key(0.5, [amp * phase, 0, 0])]}
    # From holding the plate (-70) up over the head and waving outwards, and back.
    arms_up = lambda path, side: {"path": path, "property": "euler", "keys": [
        key(0, [-70, 0, 0]), key(0.2, [-165, 0, 12 * side]), key(0.4, [-150, 0, 28 * side]),
        key(0.6, [-165, 0, 12 * side]), key(0.8, [-150, 0, 28 * side]), key(1.0, [-165, 0, 12 * side]),
        key(HAPPY_LENGTH, [-70, 0, 0])]}
    no_self = {"canTransitionToSelf": False}
    return {
        "name": "customer",
        "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Sad", "type": "bool"},
                       {"name": "TakeMeat", "type": "bool"}, {"name": "Happy", "type": "bool"}],
        "clips": {
            "idle": {"length": 2, "loop": True, "curves": [
                {"path": "Body", "property": "position", "keys": [key(0, [0, 0, 0]), key(1, [0, 0.012, 0]),
                                                                 key(2, [0, 0, 0])]},
                {"path": "Body/Head", "property": "euler", "keys": [key(0, [0, 0, 0]), key(2, [0, 0, 0])]},
                {"path": "Body/ArmL", "property": "euler", "keys": [key(0, [0, 0, 0])]},
                {"path": "Body/ArmR", "property": "euler", "keys": [key(0, [0, 0, 0])]},
                {"path": "LegL", "property": "euler", "keys": [key(0, [0, 0, 0])]},
                {"path": "LegR", "property": "euler", "keys": [key(0, [0, 0, 0])]}]},
            "walk": {"length": 0.5, "loop": True, "curves": [
                {"path": "Body", "property": "position", "keys": [key(0, [0, 0, 0]), key(0.125, [0, 0.03, 0]),
                                                                 key(0.25, [0, 0, 0]), key(0.375, [0, 0.03, 0]),
                                                                 key(0.5, [0, 0, 0])]},
                swing("LegL", 25, 1), swing("LegR", 25, -1), swing("Body/ArmL", 20, -1), swing("Body/ArmR", 20, 1)]},
            "takeMeat": {"length": 0.4, "curves": [
                {"path": "Body/ArmL", "property": "euler", "keys": [key(0, [0, 0, 0]), key(0.4, [-70, 0, 0])]},
                {"path": "Body/ArmR", "property": "euler", "keys": [key(0, [0, 0, 0]), key(0.4, [-70, 0, 0])]},
                {"path": "Body/Head", "property": "euler", "keys": [key(0, [0, 0, 0]), key(0.4, [12, 0, 0])]}]},
            # A shake of the head while the arms drop from the plate, then the head hangs.
            "sad": {"length": SAD_LENGTH, "curves": [
                {"path": "Body/Head", "property": "euler", "keys": [
                    key(0, [12, 0, 0]), key(0.2, [10, -22, 0]), key(0.45, [10, 22, 0]), key(0.7, [12, -16, 0]),
                    key(0.95, [18, 6, 4]), key(SAD_LENGTH, [24, 0, 8])]},
                {"path": "Body/ArmL", "property": "euler", "keys": [key(0, [-70, 0, 0]), key(0.6, [0, 0, 6])]},
                {"path": "Body/ArmR", "property": "euler", "keys": [key(0, [-70, 0, 0]), key(0.6, [0, 0, -6])]},
                {"path": "Body", "property": "position", "keys": [key(0, [0, 0, 0]), key(0.6, [0, -0.03, 0])]}]},
            # Two hops with the arms flung up and waving, then back to holding the plate as before.
            "happy": {"length": HAPPY_LENGTH, "curves": [
                {"path": "Body", "property": "position", "keys": [
                    key(0, [0, 0, 0]), key(0.15, [0, 0.1, 0]), key(0.3, [0, 0, 0]), key(0.48, [0, 0.08, 0]),
                    key(0.64, [0, 0, 0]), key(HAPPY_LENGTH, [0, 0, 0])]},
                arms_up("Body/ArmL", -1), arms_up("Body/ArmR", 1),
                {"path": "Body/Head", "property": "euler", "keys": [
                    key(0, [12, 0, 0]), key(0.2, [-14, 0, 0]), key(1.0, [-14, 0, 0]), key(HAPPY_LENGTH, [12, 0, 0])]},
                {"path": "LegL", "property": "euler", "keys": [key(0, [0, 0, 0]), key(0.15, [-12, 0, 0]),
                                                              key(0.3, [0, 0, 0]), key(0.48, [-10, 0, 0]),
                                                              key(0.64, [0, 0, 0])]},
                {"path": "LegR", "property": "euler", "keys": [key(0, [0, 0, 0]), key(0.15, [12, 0, 0]),
                                                              key(0.3, [0, 0, 0]), key(0.48, [10, 0, 0]),
                                                              key(0.64, [0, 0, 0])]}]},
        },
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"},
                   {"name": "TakeMeat", "clip": "takeMeat"}, {"name": "Sad", "clip": "sad"},
                   {"name": "Happy", "clip": "happy"}],
        "defaultState": "Idle",
        "transitions": [
            dict({"from": "*", "to": "Walk", "conditions": [{"bool": "Walk"}]}, **no_self),
            dict({"from": "*", "to": "Sad", "conditions": [{"bool": "Sad"}, {"bool": "Walk", "is": False}]}, **no_self),
            dict({"from": "*", "to": "Happy", "conditions": [{"bool": "Happy"}, {"bool": "Walk", "is": False},
                                                            {"bool": "Sad", "is": False}]}, **no_self),
            dict({"from": "*", "to": "TakeMeat", "conditions": [{"bool": "TakeMeat"}, {"bool": "Walk", "is": False},
                                                               {"bool": "Sad", "is": False},
                                                               {"bool": "Happy", "is": False}]}, **no_self),
            {"from": "Walk", "to": "Idle", "conditions": [{"bool": "Walk", "is": False}]},
        ],
    }


def emoji_controller():
    """An emoji pops out of nothing past its size and settles, then bobs gently over the head."""
    size = EMOJI_SCALE
    return {
        "name": "emoji",
        "parameters": [],
        "clips": {
            "pop": {"length": 0.4, "curves": [
                {"path": "", "property": "scale", "keys": [key(0, [0, 0, 0]), key(0.18, [size * 1.35] * 3),
                                                           key(0.3, [size * 0.92] * 3), key(0.4, [size] * 3)]},
                {"path": "", "property": "euler", "keys": [key(0, [0, 0, -25]), key(0.18, [0, 0, 10]),
                                                           key(0.4, [0, 0, 0])]}]},
            "bob": {"length": 1.2, "loop": True, "curves": [
                {"path": "", "property": "position", "keys": [key(0, [0, 0, 0]), key(0.6, [0, 0.03, 0]),
                                                              key(1.2, [0, 0, 0])]}]},
        },
        "states": [{"name": "Pop", "clip": "pop"}, {"name": "Bob", "clip": "bob"}],
        "defaultState": "Pop",
        "transitions": [{"from": "Pop", "to": "Bob", "exitTime": 1}],
    }


def plate_controller():
    """The served plate swells past its size, dips and settles, then rests as authored."""
    return {
        "name": "plate",
        "parameters": [{"name": "Pop", "type": "trigger"}],
        "clips": {"pop": {"length": 0.4, "curves": [
            {"path": "", "property": "scale", "keys": [key(0, [1, 1, 1]), key(0.12, [1.28, 1.5, 1.28]),
                                                       key(0.26, [0.94, 0.9, 0.94]), key(0.4, [1, 1, 1])]}]}},
        "states": [{"name": "Rest"}, {"name": "Pop", "clip": "pop"}],
        "defaultState": "Rest",
        "transitions": [{"from": "*", "to": "Pop", "conditions": [{"trigger": "Pop"}], "canTransitionToSelf": True},
                        {"from": "Pop", "to": "Rest", "exitTime": 1}],
    }
