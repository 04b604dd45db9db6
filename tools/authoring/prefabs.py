"""The kitchen's shared prefabs: slots, foods, fridge boxes, grill, pouch, coals, firewood,
matchbox, hand, customers and their emojis, and the set dressing pieces."""
from model import obj, inst, comp, renderer, box, shape, static_box, rect, stretch, image, text, mat
from look import rgba, EMOJI_SCALE
import food_meshes
import foods

FOOD_MASKS = {"detectionMask": ["Slots"], "movementAreaMask": ["MovementArea"], "foodMask": ["Food"]}
SLOT_SIZE = [0.2, 0.03, 0.16]


def prefab(name, root):
    return {"prefab": name, "root": root}


def slot():
    return prefab("slot", obj("Slot", layer="Slots", comps=[
        comp("FoodPlacementPoint", {"isEmpty": True, "surface": "wood", "foodType": "none",
                                    "foodRotationGuide": "Guide"}),
        comp("BoxCollider", {"isTrigger": True, "size": SLOT_SIZE})], children=[obj("Guide")]))


def slot_at(name, pos, surface, kind="none", food=None, euler=None, size=None):
    fields = {"surface": surface, "foodType": kind}
    children = None
    if food:
        fields["isEmpty"] = False
        children = [inst("prefabs/food_" + food + ".json")]
    overrides = {"FoodPlacementPoint": fields}
    if size:
        overrides["BoxCollider"] = {"size": size}
    return inst("prefabs/slot.json", name, pos=pos, euler=euler, overrides=overrides, children=children)


# Foods -------------------------------------------------------------------------------------
# Each food's Model holds the three layers of its shape (food_meshes.py) and the parts that do
# not cook: a bone, a stalk, an eye. Its record's pick box is the trigger box the food is picked
# and placed by.


# A thin food's pick box is deeper than the food, so that a finger finds it in every view.
PICK_DEPTH, PICK_HEIGHT = 0.17, 0.1


def along_x(name, mesh, material, x0, x1, diameter, y=0.0, z=0.0):
    """A round piece lying along x from x0 to x1."""
    return shape(name, mesh, material, pos=[(x0 + x1) / 2, y, z], euler=[0, 0, 90], scale=[diameter, x1 - x0, diameter])


def food_parts(kind, form):
    """The parts of a food of `kind` drawn as the shape `form` that do not cook."""
    if kind == "spoiledMeat":
        return [shape("Mould", "meshes/food_spoiledMeat_mould.json", "mould")]
    if form == "fish":
        x, z = food_meshes.FISH_EYE
        h = food_meshes.FISH_THICKNESS
        eye, pupil = food_meshes.FISH_EYE_DIAMETER, food_meshes.FISH_PUPIL_DIAMETER
        return [shape("Eye", "sphere", "bone", pos=[x, 0, z], scale=[eye, h + 0.003, eye]),
                shape("Pupil", "sphere", "eye", pos=[x + 0.001, 0, z], scale=[pupil, h + 0.006, pupil])]
    if form == "chicken":
        bone = along_x("Bone", "cylinder", "bone", food_meshes.BONE_START, food_meshes.BONE_END,
                       food_meshes.BONE_DIAMETER)
        return [bone] + [shape(name, "sphere", "bone", pos=[x, 0, z], scale=list(size))
                         for name, (x, z, size) in zip(("KnuckleA", "KnuckleB"), food_meshes.BONE_KNUCKLES)]
    if form == "pepper":
        x, length, diameter, tilt = food_meshes.PEPPER_STEM
        calyx = {"primitive": "roundedCylinder", "edgeRadius": 0.3}
        return [along_x("Calyx", calyx, "stalk", *food_meshes.PEPPER_CALYX),
                shape("Stalk", "cylinder", "stalk", pos=[x, 0.003, 0], euler=[0, 0, tilt],
                      scale=[diameter, length, diameter])]
    if form == "eggplant":
        x = food_meshes.EGGPLANT_STEM
        return [shape("Cap", "meshes/food_eggplant_cap.json", "stem"),
                along_x("Stem", "cylinder", "stem", x, x + food_meshes.EGGPLANT_STEM_LENGTH,
                        food_meshes.EGGPLANT_STEM_DIAMETER)]
    return []


def food_layer(food, layer):
    materials = ["food_" + food.kind]
    if food_meshes.sub_mesh_count(food.shape, layer) > 1:
        materials.append("food_%s_%s" % (food.kind, food.part[0]))
    return comp("MeshRenderer", {"mesh": food_meshes.mesh_path(food.shape, layer),
                                 "materials": [mat(m) for m in materials]})


# The doneness bar: the judged class in words over the bar of four zones (the CookSlider lays them
# out from the cook thresholds) with the order's zone framed. The ticks are outlined so that both
# show on every zone: warm for the side on the grill (under), cool for the side facing up (top).
# Above a food it is small, narrower and lower than the slots stand apart, so that no bar covers
# another's; each side's band and the order's doneness in words are the readout's on the screen
# (doneness_readout, DonenessFocus), which frames the bar it speaks of.
DONENESS_ZONES = (("RawZone", (0.86, 0.82, 0.8)), ("RareZone", (0.82, 0.1, 0.1)),
                  ("MediumZone", (0.93, 0.5, 0.32)), ("WellDoneZone", (0.38, 0.2, 0.08)))
WANTED_FRAME = (1.0, 0.84, 0.1)
UNDER_TICK = (1.0, 0.66, 0.18)
TOP_TICK = (0.5, 0.84, 1.0)
TICK_OUTLINE = (0.05, 0.04, 0.04)
FOCUS_FRAME = (1.0, 1.0, 1.0, 0.95)


def tick(name, size, color):
    inner = rect((0, 0), (-6, -6), (0, 0), (0.5, 0.5), (1, 1))
    return obj(name, comps=[rect((0, 0.5), size), image(rgba(TICK_OUTLINE), raycast=False)],
               children=[obj("Fill", comps=[inner, image(rgba(color), raycast=False)])])


def doneness_track(inset, bottom):
    """The bar of zones with the order's frame and the two ticks, `inset` narrower than its
    parent, `bottom` above its lower edge."""
    span = dict(anchor=(0, 0), size=(0, 0), anchor_max=(1, 1))
    return obj("Track", comps=[rect((0, 0), (-inset, 44), (0, bottom), (0.5, 0), (1, 0))], children=[
        obj("Wanted", active=False, comps=[rect((0, 0), (16, 20), anchor_max=(1, 1)),
                                           image(rgba(WANTED_FRAME), raycast=False)])] +
        [obj(name, comps=[rect(**span), image(rgba(color), raycast=False)]) for name, color in DONENESS_ZONES] + [
        obj("Bar", comps=[stretch(), comp("Slider", {"minValue": 0, "maxValue": 1, "value": 0,
                                                      "backgroundColor": [0, 0, 0, 0], "fillColor": [0, 0, 0, 0]})]),
        tick("UpMark", (14, 52), TOP_TICK), tick("CookMark", (16, 60), UNDER_TICK)])


def doneness_fields(prefix, words):
    """The CookSlider's references below `prefix`; `words` lists the texts it has."""
    fields = {"cookSlider": prefix + "Track/Bar#Slider", "wantedMark": prefix + "Track/Wanted#UiRect",
              "cookMark": prefix + "Track/CookMark#UiRect", "upMark": prefix + "Track/UpMark#UiRect",
              "wantedMarkMargin": [10, 10]}
    for field, name in (("classText", "Word"), ("topText", "Top"), ("underText", "Under"), ("wantedText", "Order")):
        if name in words:
            fields[field] = prefix + name + "#Text"
    for name, _ in DONENESS_ZONES:
        fields[name[0].lower() + name[1:]] = prefix + "Track/%s#UiRect" % name
    return fields


def cook_slider():
    # Small enough that the longest class words ("Not done yet") stay on one line.
    word = obj("Word", comps=[rect((0.5, 1), (230, 50), (0, -4), (0.5, 1)), text("Raw", 38)])
    fields = dict(doneness_fields("", ("Word",)), focusMark="Focus")
    return obj("CookSlider", pos=[0, 0.26, 0], scale=[0.0013] * 3, active=False, comps=[
        comp("Canvas", {"renderMode": "worldSpace"}), rect(size=(230, 112)), comp("UILookAt"),
        comp("CookSlider", fields)], children=[
        obj("Focus", active=False, comps=[rect((0, 0), (14, 14), anchor_max=(1, 1)), image(list(FOCUS_FRAME), raycast=False)]),
        obj("Background", comps=[stretch(), image([0.08, 0.06, 0.05, 0.8], raycast=False)]),
        word, doneness_track(20, 10)])


def doneness_readout(name, anchor, size, pos, pivot, color):
    """The readout on the screen: the judged class, each side's band, the bar and the order's
    doneness, at a size a phone's player reads."""
    prefix = "/Overlay/%s/" % name
    return obj(name, active=False, comps=[rect(anchor, size, pos, pivot), image(color, raycast=False),
                                          comp("CookSlider", doneness_fields(prefix, ("Word", "Top", "Under", "Order")))],
               children=[obj("Word", comps=[rect((0.5, 1), (size[0] - 20, 64), (0, -8), (0.5, 1)), text("Raw", 52)]),
                         obj("Top", comps=[rect((0, 1), (size[0] - 40, 44), (24, -70), (0, 1)),
                                           text("Top: Raw", 38, rgba(TOP_TICK), "middleLeft")]),
                         obj("Under", comps=[rect((0, 1), (size[0] - 40, 44), (24, -114), (0, 1)),
                                             text("Under: Raw", 38, rgba(UNDER_TICK), "middleLeft")]),
                         doneness_track(48, 60),
                         obj("Order", comps=[rect((0.5, 0), (size[0] - 40, 40), (0, 10), (0.5, 0)),
                                             text("Order: any", 34, rgba(WANTED_FRAME))])])


def food(kind):
    record = foods.KINDS[kind]
    size = record.pick_box
    name = kind[0].upper() + kind[1:]
    layers = [obj(layer.capitalize(), comps=[food_layer(record, layer)]) for layer in ("front", "mid", "back")]
    ghost = obj("Transparent", active=False, comps=[
        comp("MeshRenderer", {"mesh": food_meshes.mesh_path(record.shape, "ghost"), "materials": [mat("food_ghost")]})])
    slider = cook_slider()
    smoke = obj("Smoke", pos=[0, 0.03, 0], active=False, comps=[comp("ParticleSystem", {
        "emissionRate": 8, "maxParticles": 40, "startLifetime": {"min": 0.8, "max": 1.4},
        "startSpeed": {"min": 0.15, "max": 0.3}, "startSize": {"min": 0.03, "max": 0.07},
        "startColorMin": [0.7, 0.7, 0.7, 0.4], "startColorMax": [0.9, 0.9, 0.9, 0.6], "coneAngle": 15,
        "shapeRadius": 0.05, "material": mat("particle_smoke")})])
    root = obj(name, layer="Food", comps=[
        comp("BoxCollider", {"isTrigger": True, "size": [max(size[0], PICK_DEPTH), PICK_HEIGHT, max(size[2], PICK_DEPTH)]}),
        comp("Animator", {"controller": "anim/food.json"}),
        comp("GrillFood", dict({
            "foodCategory": record.category, "foodType": kind, "transparentMeat": "Transparent",
            "cookSlider": "CookSlider", "backRenderer": "Model/Back#MeshRenderer",
            "midRenderer": "Model/Mid#MeshRenderer", "frontRenderer": "Model/Front#MeshRenderer",
            "foodAnimator": ".#Animator", "smokeParticle": "Smoke", "cookSpeed": record.cook_speed}, **FOOD_MASKS)),
        comp("FoodLook", {"smoke": "Smoke#ParticleSystem"})],
        children=[obj("Model", children=layers + food_parts(kind, record.shape)), ghost, slider, smoke])
    return prefab("food_" + kind, root)


# Fridge boxes ------------------------------------------------------------------------------

BOX_SIZE = [0.62, 0.3, 0.56]
BOX_SLOTS = [-0.19, 0.0, 0.19]


def fridge_box(kind, box_id):
    w, h, d = BOX_SIZE
    tray = [shape("Bottom", box([w, 0.02, d], 0.01), "box_tray", pos=[0, -h / 2 + 0.01, 0]),
            shape("FrontWall", box([w, 0.12, 0.02], 0.008), "box_tray", pos=[0, -h / 2 + 0.06, -d / 2]),
            shape("BackWall", box([w, 0.12, 0.02], 0.008), "box_tray", pos=[0, -h / 2 + 0.06, d / 2]),
            shape("LeftWall", box([0.02, 0.12, d], 0.008), "box_tray", pos=[-w / 2, -h / 2 + 0.06, 0]),
            shape("RightWall", box([0.02, 0.12, d], 0.008), "box_tray", pos=[w / 2, -h / 2 + 0.06, 0]),
            shape("Tag", box([0.16, 0.05, 0.01], 0.01), "food_" + kind, pos=[0, -h / 2 + 0.08, -d / 2 - 0.012])]
    lock = obj("Lock", pos=[0, -0.02, -d / 2 - 0.05], children=[
        shape("Body", box([0.12, 0.1, 0.04], 0.015), "lock"),
        shape("Shackle", {"primitive": "roundedCylinder", "edgeRadius": 0.3}, "metal_light", pos=[0, 0.07, 0],
              euler=[90, 0, 0], scale=[0.08, 0.02, 0.08]),
        shape("Keyhole", "cylinder", "eye", pos=[0, -0.01, -0.021], euler=[90, 0, 0], scale=[0.02, 0.005, 0.02])])
    # The slots lean their foods towards the camera, faces up over the tray's front wall.
    slots = [slot_at("Slot%d" % i, [x, -h / 2 + 0.075, 0.03], "fridgeBox", kind, food=kind, euler=[-35, 0, 0])
             for i, x in enumerate(BOX_SLOTS)]
    root = obj("Box", layer="FridgeBox", comps=[
        comp("BoxCollider", {"size": BOX_SIZE}),
        comp("FridgeBox", {"fridgeBoxID": box_id, "unlockCost": 0, "refillCost": 0, "isLocked": True,
                           "lockObject": "Lock", "productTemplate": "prefabs/food_" + kind + ".json",
                           "fppList": ["Slot%d#FoodPlacementPoint" % i for i in range(len(BOX_SLOTS))]})],
        children=tray + [lock] + slots)
    return prefab("fridge_box_" + kind, root)


def fridge_body():
    """The cabinet the boxes sit in; its side and top walls keep a chosen box out when tapped.
    The back wall takes no taps: it lies behind every box, and a tap on another box (whose
    collider is off while one is chosen) must hit nothing, so that it lets the chosen box go."""
    parts = [
        shape("Back", box([1.5, 2.1, 0.06]), "fridge", pos=[0, 1.05, 0.42]),
        static_box("Left", [-0.74, 1.05, 0], [0.06, 2.1, 0.9], "FridgeBody", material="fridge"),
        static_box("Right", [0.74, 1.05, 0], [0.06, 2.1, 0.9], "FridgeBody", material="fridge"),
        static_box("Top", [0, 2.08, 0], [1.5, 0.06, 0.9], "FridgeBody", material="fridge"),
        shape("Base", box([1.5, 0.12, 0.9], 0.03), "metal_dark", pos=[0, 0.06, 0]),
        shape("Inner", box([1.36, 1.9, 0.02]), "fridge_inner", pos=[0, 1.08, 0.38]),
        shape("Door", box([0.06, 2.0, 0.8], 0.02), "fridge", pos=[-0.95, 1.05, -0.7], euler=[0, -70, 0]),
        shape("Handle", box([0.03, 0.5, 0.04], 0.01), "metal_light", pos=[-1.05, 1.2, -1.05], euler=[0, -70, 0]),
    ]
    for i, y in enumerate((0.55, 1.0, 1.45, 1.9)):
        parts.append(shape("Shelf%d" % i, box([1.42, 0.015, 0.8]), "metal_light", pos=[0, y - 0.18, 0]))
    return prefab("fridge_body", obj("FridgeBody", children=parts))


# Board ---------------------------------------------------------------------------------------

BOARD_SLOTS = [(-0.19, -0.1), (0.19, -0.1), (-0.19, 0.1), (0.19, 0.1)]


def board_model():
    parts = [shape("Plank", box([0.86, 0.04, 0.46], 0.015), "board"),
             shape("Grain", box([0.8, 0.041, 0.01]), "wood", pos=[0, 0, 0.12]),
             shape("Handle", box([0.16, 0.035, 0.1], 0.03), "board", pos=[-0.5, 0, 0])]
    slots = [slot_at("Slot%d" % i, [x, 0.04, z], "wood") for i, (x, z) in enumerate(BOARD_SLOTS)]
    return prefab("board_model", obj("BoardModel", children=parts + slots))


# Grill ---------------------------------------------------------------------------------------
# Basin x in [-0.6, 0.6], z in [-0.35, 0.35], rim at y 1.0, coal bed at y 0.76: shallow enough
# that the grill view sees the sticks and the coals over the front wall. The grid hangs
# on a hinge along the back edge: the hinge object is turned so the grid's local z axis runs
# along world -x and its local -x runs to the front; the grid opens upward at -57 degrees.

GRID_SLOTS = [(-0.2, -0.36), (-0.2, 0.0), (-0.2, 0.36), (-0.5, -0.36), (-0.5, 0.0), (-0.5, 0.36)]


def flame(name, pos, rate, size):
    return obj(name, pos=pos, comps=[comp("ParticleSystem", {
        "emissionRate": rate, "maxParticles": 120, "startLifetime": {"min": 0.3, "max": 0.6},
        "startSpeed": {"min": 0.3, "max": 0.6}, "startSize": {"min": size * 0.6, "max": size},
        "startColorMin": [1, 0.4, 0.1, 0.9], "startColorMax": [1, 0.8, 0.2, 1], "coneAngle": 12,
        "shapeRadius": 0.18, "material": mat("particle_fire")})])


def grill():
    body = [
        static_box("Bed", [0, 0.73, 0], [1.24, 0.06, 0.74], "Grill", material="metal_dark", radius=0.01),
        static_box("FrontWall", [0, 0.82, -0.36], [1.24, 0.36, 0.03], "Grill", material="metal_dark"),
        static_box("BackWall", [0, 0.82, 0.36], [1.24, 0.36, 0.03], "Grill", material="metal_dark"),
        static_box("LeftWall", [-0.61, 0.82, 0], [0.03, 0.36, 0.74], "Grill", material="metal_dark"),
        static_box("RightWall", [0.61, 0.82, 0], [0.03, 0.36, 0.74], "Grill", material="metal_dark"),
        shape("Ash", box([1.18, 0.01, 0.68]), "metal_grid", pos=[0, 0.765, 0]),
    ]
    for i, (x, z) in enumerate(((-0.55, -0.3), (0.55, -0.3), (-0.55, 0.3), (0.55, 0.3))):
        body.append(shape("Leg%d" % i, "cylinder", "metal_dark", pos=[x, 0.3, z], scale=[0.05, 0.6, 0.05]))
    body.append(shape("Shelf", box([1.1, 0.02, 0.6]), "metal_grid", pos=[0, 0.18, 0]))
    # An open frame: the coals and the fire stay in sight between the bars.
    bars = [shape("FrameBack", box([0.03, 0.02, 1.2], 0.008), "metal_dark", pos=[-0.015, 0, 0]),
            shape("FrameFront", box([0.03, 0.02, 1.2], 0.008), "metal_dark", pos=[-0.685, 0, 0]),
            shape("FrameLeft", box([0.7, 0.02, 0.03], 0.008), "metal_dark", pos=[-0.35, 0, -0.585]),
            shape("FrameRight", box([0.7, 0.02, 0.03], 0.008), "metal_dark", pos=[-0.35, 0, 0.585])]
    for i in range(11):
        z = -0.5 + i * 0.1
        bars.append(shape("Bar%d" % i, "cylinder", "metal_light", pos=[-0.35, 0.006, z], euler=[0, 0, 90],
                          scale=[0.014, 0.68, 0.014]))
    bars.append(shape("Handle", box([0.05, 0.03, 0.3], 0.012), "bark", pos=[-0.72, 0.02, 0]))
    slots = [slot_at("Slot%d" % i, [x, 0.03, z], "grill", euler=[0, 90, 0]) for i, (x, z) in enumerate(GRID_SLOTS)]
    grid = obj("Grid", euler=[0, 0, -57], comps=[
        comp("Grid", {"openCloseSpeed": 45, "placementPoints": ["Slot%d#FoodPlacementPoint" % i
                                                                for i in range(len(GRID_SLOTS))]})],
        children=bars + slots)
    fire = obj("Fire", active=False, children=[
        flame("FlameLeft", [-0.3, 0.8, 0], 40, 0.12), flame("FlameMid", [0, 0.8, 0], 50, 0.14),
        flame("FlameRight", [0.3, 0.8, 0], 40, 0.12),
        obj("Glow", pos=[0, 0.9, 0], comps=[comp("Light", {"type": "point", "color": [1, 0.55, 0.2],
                                                             "intensity": 2, "range": 2.5})])])
    smoke = obj("Smoke", active=False, comps=[], children=[obj("Plume", pos=[0, 0.8, 0], comps=[
        comp("ParticleSystem", {"emissionRate": 12, "maxParticles": 80, "startLifetime": {"min": 1.5, "max": 2.5},
                                "startSpeed": {"min": 0.2, "max": 0.4}, "startSize": {"min": 0.08, "max": 0.16},
                                "startColorMin": [0.45, 0.45, 0.45, 0.4], "startColorMax": [0.7, 0.7, 0.7, 0.6],
                                "coneAngle": 10, "shapeRadius": 0.3, "material": mat("particle_smoke")})])])
    root = obj("Grill", comps=[comp("Grill", {"currentGrid": "GridHinge/Grid#Grid", "fireParticlesParent": "Fire",
                                              "smokeParticlesParent": "Smoke"})],
               children=[obj("Body", children=body), obj("GridHinge", pos=[0, 1.0, 0.35], euler=[0, -90, 0],
                                                         children=[grid]), fire, smoke])
    return prefab("grill", root)


# Coals and pouch -----------------------------------------------------------------------------

COALS = {"coal_chunk": ([0.075, 0.05, 0.06], 0.02, "box"), "coal_round": ([0.06, 0.058, 0.06], 0.028, "sphere"),
         "coal_flat": ([0.09, 0.036, 0.05], 0.015, "box")}


def coal(name):
    size, radius, collider = COALS[name]
    col = comp("SphereCollider", {"radius": size[0] / 2}) if collider == "sphere" else comp("BoxCollider", {"size": size})
    return prefab(name, obj("Coal", layer="Coal", comps=[
        renderer(box(size, radius), "coal"), comp("Rigidbody", {"mass": 0.05, "drag": 0.05, "angularDrag": 0.2}),
        col, comp("Coal")]))


def way(point, speed):
    return {"pointTransform": point, "moveSpeed": speed}


def pouch():
    pour = [0, 0, 118]
    base = obj("PouchBase", pos=[2.2, 2.1, -0.15], children=[
        obj("Sack", comps=[comp("SkinnedMeshRenderer", {"mesh": "meshes/pouch.json", "materials": [mat("burlap")],
                                                        "blendShapeWeights": [0]})]),
        shape("Tie", {"primitive": "roundedCylinder", "edgeRadius": 0.3}, "rope", pos=[0, 0.17, 0],
              scale=[0.11, 0.025, 0.11]),
        shape("Label", box([0.16, 0.1, 0.01], 0.01), "apron", pos=[0, -0.03, -0.2]),
        obj("DropPosition", pos=[0, 0.26, 0])])
    # It leaves up and to the left, out of every camera station's view (the fridge's included).
    points = [obj("StartPoint", pos=[2.2, 2.1, -0.15]), obj("OpeningPoint", pos=[0.25, 1.55, -0.25]),
              obj("DropStartPoint", pos=[0.55, 1.45, -0.1], euler=pour),
              obj("DropEndPoint", pos=[-0.2, 1.45, -0.1], euler=pour), obj("OutPoint", pos=[-1.8, 3.6, -0.12])]
    root = obj("Pouch", comps=[comp("Pouch", {
        "openingPart": "PouchBase/Sack#SkinnedMeshRenderer", "blendShapeMaxValue": 180, "pouchBaseObject": "PouchBase",
        "coalDropPosition": "PouchBase/DropPosition",
        "coalTemplates": ["prefabs/%s.json" % n for n in COALS], "coalParent": "Coals", "coalPoolCount": 40,
        "pouchStartPoint": way("StartPoint", 1), "pouchOpenningPoint": way("OpeningPoint", 1.4),
        "pouchDropStartPoint": way("DropStartPoint", 1.2), "pouchDropEndPoint": way("DropEndPoint", 0.6),
        "pouchOutOfScenePoint": way("OutPoint", 2.5)})],
        children=[base] + points + [obj("Coals", pos=[0, 0.9, 0])])
    return prefab("pouch", root)


# Firewood ------------------------------------------------------------------------------------
# The pile lies on the counter in front of the grill, to the right; each stick's path climbs
# over the front rim and ends on the coal bed.

PILE = [((0.42, 0.955, -0.6), 0.0), ((0.42, 0.955, -0.7), 0.0), ((0.42, 1.018, -0.65), 0.0)]
LANDINGS = [(-0.25, -0.12), (0.05, 0.08), (0.3, -0.05)]


def stick(i):
    (px, py, pz), _ = PILE[i]
    lx, lz = LANDINGS[i]
    points = [[px, py, pz], [px - 0.05, py + 0.25, pz + 0.12], [(px + lx) / 2, 1.3, -0.35], [lx, 1.15, lz - 0.1],
              [lx, 0.92, lz]]
    body = obj("Stick", pos=[px, py, pz], layer="Firewood", comps=[
        comp("Rigidbody", {"mass": 0.3, "isKinematic": True, "angularDrag": 0.3}),
        comp("CapsuleCollider", {"radius": 0.035, "height": 0.46, "direction": 0})], children=[
        shape("Log", "cylinder", "wood", euler=[0, 0, 90], scale=[0.07, 0.46, 0.07]),
        shape("BarkRing", "cylinder", "bark", pos=[0.2, 0, 0], euler=[0, 0, 90], scale=[0.072, 0.04, 0.072])])
    return obj("Wood%d" % i, comps=[comp("PathSpline", {"points": points}),
                                    comp("FireWood", {"moveSpeed": 0.2, "endOfPathInstruction": "stop"})],
               children=[body])


def firewood():
    root = obj("Firewood", layer="FirewoodPick", comps=[
        comp("BoxCollider", {"isTrigger": True, "center": [0.42, 0.99, -0.65], "size": [0.62, 0.22, 0.34]}),
        comp("FireWoodManager", {"fireWoods": ["Wood%d#FireWood" % i for i in range(3)],
                                 "ignoreLayer": ["Default", "Food", "Slots", "MovementArea", "FridgeBox", "FridgeBody",
                                                 "Board", "Coal", "Firewood", "Grill", "Customer"]})],
        children=[stick(i) for i in range(3)])
    return prefab("firewood", root)


# Matchbox and match ---------------------------------------------------------------------------
# The box rests out of view at the left and slides in front of the grill; the match lies in the
# box, is struck along its side and flies over the rim onto the coal bed.

BOX_IN = [0.12, 0.94, -0.88]


def matchbox():
    fire_point = [0.3 - BOX_IN[0], 0.78 - BOX_IN[1] - 0.03, -0.05 - BOX_IN[2]]
    sparks = obj("Sparks", pos=[0.07, 0, 0], active=False, comps=[comp("ParticleSystem", {
        "emissionRate": 60, "burstCount": 20, "maxParticles": 80, "startLifetime": {"min": 0.15, "max": 0.35},
        "startSpeed": {"min": 0.4, "max": 1.0}, "startSize": {"min": 0.006, "max": 0.012},
        "startColorMin": [1, 0.7, 0.2, 1], "startColorMax": [1, 1, 0.6, 1], "coneAngle": 60,
        "gravityModifier": 0.3, "material": mat("particle_spark")})])
    flame = obj("Flame", pos=[0.075, 0.01, 0], active=False, comps=[comp("ParticleSystem", {
        "emissionRate": 30, "maxParticles": 40, "startLifetime": {"min": 0.2, "max": 0.35},
        "startSpeed": {"min": 0.05, "max": 0.12}, "startSize": {"min": 0.012, "max": 0.025},
        "startColorMin": [1, 0.45, 0.1, 0.9], "startColorMax": [1, 0.85, 0.3, 1], "coneAngle": 8,
        "material": mat("particle_fire")})], children=[
        shape("Core", "sphere", "match_flame", pos=[0, 0.012, 0], scale=[0.018, 0.03, 0.018])])
    match_body = obj("MatchBody", children=[
        shape("Stick", box([0.13, 0.008, 0.008]), "match_stick"),
        shape("Head", "sphere", "match_head", pos=[0.068, 0, 0], scale=[0.016, 0.014, 0.014]), sparks, flame])
    match = obj("Match", pos=[0, 0.02, 0], comps=[comp("Match", {
        "matchBase": "MatchBody", "matchStartPoint": way("StartPoint", 1), "matchLightningPoint": way("StrikePoint", 1),
        "matchStartFirePoint": way("FirePoint", 1), "matchCurveTopPoint": way("CurveTopPoint", 1.1),
        "fireSparks": "MatchBody/Sparks", "matchFire": "MatchBody/Flame"})], children=[
        match_body, obj("StartPoint"), obj("StrikePoint", pos=[0.16, 0.01, -0.045]),
        obj("CurveTopPoint", pos=[fire_point[0] / 2, 0.45, fire_point[2] / 2]), obj("FirePoint", pos=fire_point)])
    base = obj("BoxBase", pos=[-1.6, 0.94, -0.88], children=[
        shape("Sleeve", box([0.16, 0.035, 0.1], 0.004), "matchbox"),
        shape("Striker", box([0.15, 0.028, 0.005]), "striker", pos=[0, 0, -0.051]),
        shape("Tray", box([0.15, 0.02, 0.09], 0.003), "match_stick", pos=[0.05, 0.01, 0]), match])
    root = obj("MatchBox", comps=[comp("MatchBox", {
        "matchBoxBase": "BoxBase", "match": "BoxBase/Match#Match", "matchBoxStartPoint": way("BoxStartPoint", 1),
        "matchBoxTargetPoint": way("BoxTargetPoint", 1.6)})],
        children=[base, obj("BoxStartPoint", pos=[-1.6, 0.94, -0.88]), obj("BoxTargetPoint", pos=BOX_IN)])
    return prefab("matchbox", root)


# Fan hand ------------------------------------------------------------------------------------

def hand():
    fingers = [shape("Finger%d" % i, {"primitive": "capsule", "height": 3.5}, "skin_light",
                     pos=[-0.045 + i * 0.03, 0.1, 0], scale=[0.026, 0.026, 0.026]) for i in range(4)]
    palm = obj("Palm", children=[
        shape("Back", box([0.13, 0.12, 0.04], 0.02), "skin_light"),
        shape("Thumb", {"primitive": "capsule", "height": 3}, "skin_light", pos=[-0.08, 0.02, -0.01],
              euler=[0, 0, 40], scale=[0.028, 0.028, 0.028]),
        shape("Sleeve", "cylinder", "cloth_blue", pos=[0, -0.12, 0], scale=[0.12, 0.14, 0.07]),
        obj("Fan", pos=[0, 0.2, -0.03], children=[
            shape("Leaf", {"primitive": "roundedCylinder", "edgeRadius": 0.2}, "umbrella_red", pos=[0, 0.12, 0],
                  euler=[90, 0, 0], scale=[0.3, 0.012, 0.26]),
            shape("Grip", "cylinder", "bark", pos=[0, -0.02, 0], scale=[0.02, 0.16, 0.02])])] + fingers)
    # Far enough in from the right that the fan's leaf stays in sight on a narrow phone as it swings.
    return prefab("hand", obj("Hand", pos=[0.3, 1.45, -0.5], euler=[20, -20, 0], comps=[
        comp("Animator", {"controller": "anim/hand.json"}), comp("Hand")], children=[palm]))


# Customers -----------------------------------------------------------------------------------

PLATE_SLOTS = [(-0.09, -0.06), (0.09, -0.06), (-0.09, 0.07), (0.09, 0.07)]
PLATE_SLOT_SIZE = [0.24, 0.03, 0.2]


def plate():
    # Each slot covers its quarter of the dish, out to the rim.
    slots = [slot_at("Slot%d" % i, [x, 0.03, z], "plate", size=PLATE_SLOT_SIZE) for i, (x, z) in enumerate(PLATE_SLOTS)]
    # When served: the plate pops (its animator) and, for a good plate, sparkles; the sparkle draws
    # from a stream of its own, so the look changes no other draw of a run.
    sparkle = comp("ParticleSystem", {
        "playOnAwake": False, "looping": False, "duration": 0.25, "emissionRate": 40, "burstCount": 26,
        "maxParticles": 60, "startLifetime": {"min": 0.6, "max": 1.1}, "startSpeed": {"min": 0.7, "max": 1.5},
        "startSize": {"min": 0.05, "max": 0.09}, "startColorMin": [1, 0.82, 0.3, 1],
        "startColorMax": [1, 1, 0.85, 1], "gravityModifier": 0.25, "coneAngle": 50, "shapeRadius": 0.15,
        "randomSeed": 7, "material": mat("particle_sparkle")})
    return obj("Plate", pos=[0, 1.05, 0.38], comps=[
        comp("Plate", {"placementPoints": ["Slot%d#FoodPlacementPoint" % i for i in range(len(PLATE_SLOTS))]}),
        comp("Animator", {"controller": "anim/plate.json"}), sparkle],
        children=[shape("Dish", {"primitive": "roundedCylinder", "edgeRadius": 0.25}, "plate",
                        scale=[0.46, 0.03, 0.4])] + slots)


def bubble(name, pos, scale, active, children, width=420, height=260):
    return obj(name, pos=pos, scale=[scale] * 3, active=active, comps=[
        comp("Canvas", {"renderMode": "worldSpace"}), rect(size=(width, height)), comp("UILookAt")],
        children=[obj("Background", comps=[stretch(), image([1, 1, 1, 0.92], raycast=False)])] + children)


def customer(name, look, lines):
    skin, shirt, hair, trousers = look
    body = obj("Body", children=[
        shape("Torso", {"primitive": "capsule", "height": 1.6}, shirt, pos=[0, 1.15, 0], scale=[0.36, 0.36, 0.26]),
        obj("Head", pos=[0, 1.6, 0], children=[
            shape("Face", "sphere", skin, scale=[0.26, 0.28, 0.26]),
            shape("Hair", "sphere", hair, pos=[0, 0.06, 0.02], scale=[0.27, 0.2, 0.27]),
            shape("EyeL", "sphere", "eye", pos=[-0.05, 0.01, 0.12], scale=[0.035, 0.045, 0.02]),
            shape("EyeR", "sphere", "eye", pos=[0.05, 0.01, 0.12], scale=[0.035, 0.045, 0.02]),
            shape("Nose", "sphere", skin, pos=[0, -0.03, 0.13], scale=[0.04, 0.04, 0.04])]),
        obj("ArmL", pos=[-0.22, 1.36, 0], children=[
            shape("Sleeve", {"primitive": "capsule", "height": 4}, shirt, pos=[0, -0.2, 0.05],
                  scale=[0.09, 0.1, 0.09]),
            shape("HandL", "sphere", skin, pos=[0, -0.38, 0.1], scale=[0.08, 0.08, 0.08])]),
        obj("ArmR", pos=[0.22, 1.36, 0], children=[
            shape("Sleeve", {"primitive": "capsule", "height": 4}, shirt, pos=[0, -0.2, 0.05],
                  scale=[0.09, 0.1, 0.09]),
            shape("HandR", "sphere", skin, pos=[0, -0.38, 0.1], scale=[0.08, 0.08, 0.08])])])
    legs = [obj(n, pos=[x, 0.78, 0], children=[
        shape("Leg", {"primitive": "capsule", "height": 5}, trousers, pos=[0, -0.38, 0], scale=[0.13, 0.15, 0.13]),
        shape("Shoe", box([0.12, 0.06, 0.2], 0.03), "eye", pos=[0, -0.75, 0.03])]) for n, x in (("LegL", -0.09),
                                                                                            ("LegR", 0.09))]
    # One bubble over the head: the order while it waits, then the feedback line in its place
    # (the customer hides the order's picture and text and shows the line). The picture's rect
    # is square, as the picture is, so its plate stays round.
    order = bubble("Bubble", [0, 2.1, 0], 0.0018, True, [
        obj("Picture", comps=[rect((0.5, 1), (190, 190), (0, -10), (0.5, 1)), image([1, 1, 1, 1], raycast=False)]),
        obj("Doneness", comps=[rect((0.5, 0), (600, 80), (0, 6), (0.5, 0)), text("Medium Please !", 54, (0.2, 0.15, 0.1, 1))]),
        obj("Line", active=False, comps=[stretch(), text("", 50, (0.2, 0.15, 0.1, 1))])], 640, 280)
    feedbacks = {}
    for field, entries in lines.items():
        feedbacks[field] = [{"text": t, "emoji": "prefabs/emoji_%s.json" % e} for t, e in entries]
    root = obj(name, layer="Customer", comps=[
        comp("Animator", {"controller": "anim/customer.json"}),
        comp("Customer", dict({
            "recepieDisplay": "Bubble/Picture#Image", "recepieText": "Bubble/Doneness#Text",
            "emojiSpawnPoint": "EmojiPoint", "feedbackText": "Bubble/Line#Text", "movementSpeed": 1.5,
            "lookatSpeed": 10, "foodDetectionDistance": 0.7, "plate": "Plate", "foodDetectionMask": ["Food"]},
            **feedbacks))],
        children=[body] + legs + [plate(), order,
                                   # beside the head, under the bubble, the emoji's face to the front
                                   obj("EmojiPoint", pos=[0.34, 1.62, 0], euler=[0, 180, 0])])
    return prefab("customer_" + name.lower(), root)


# Emojis --------------------------------------------------------------------------------------

def emoji(mood):
    face = {"happy": "emoji_yellow", "love": "emoji_yellow", "sad": "emoji_yellow", "angry": "emoji_red",
            "sick": "emoji_green", "confused": "emoji_yellow"}[mood]
    parts = [shape("Face", "sphere", face, scale=[0.22, 0.22, 0.12])]
    eye = lambda n, x, s: shape(n, "sphere", "eye", pos=[x, 0.03, -0.055], scale=s)
    if mood == "love":
        for n, x in (("HeartL", -0.05), ("HeartR", 0.05)):
            parts.append(shape(n, "sphere", "heart", pos=[x, 0.035, -0.055], scale=[0.05, 0.045, 0.02]))
    else:
        parts += [eye("EyeL", -0.05, [0.03, 0.045, 0.02]), eye("EyeR", 0.05, [0.03, 0.045, 0.02])]
    mouth = {"happy": ([0.1, 0.02, 0.02], -0.05, 0), "love": ([0.1, 0.02, 0.02], -0.05, 0),
             "sad": ([0.09, 0.018, 0.02], -0.06, 0), "angry": ([0.1, 0.018, 0.02], -0.055, 0),
             "sick": ([0.08, 0.03, 0.02], -0.055, 0), "confused": ([0.08, 0.016, 0.02], -0.055, 18)}[mood]
    parts.append(shape("Mouth", box(mouth[0], 0.008), "eye", pos=[0, mouth[1], -0.056], euler=[0, 0, mouth[2]]))
    if mood in ("happy", "love"):
        parts += [shape("SmileL", box([0.025, 0.02, 0.02], 0.008), "eye", pos=[-0.055, -0.04, -0.055], euler=[0, 0, -35]),
                  shape("SmileR", box([0.025, 0.02, 0.02], 0.008), "eye", pos=[0.055, -0.04, -0.055], euler=[0, 0, 35])]
    if mood == "sad":
        parts += [shape("FrownL", box([0.025, 0.018, 0.02], 0.008), "eye", pos=[-0.05, -0.07, -0.055], euler=[0, 0, 35]),
                  shape("FrownR", box([0.025, 0.018, 0.02], 0.008), "eye", pos=[0.05, -0.07, -0.055], euler=[0, 0, -35]),
                  shape("Tear", "sphere", "water", pos=[0.06, -0.01, -0.06], scale=[0.02, 0.03, 0.01])]
    if mood == "angry":
        parts += [shape("BrowL", box([0.05, 0.012, 0.02]), "eye", pos=[-0.05, 0.08, -0.055], euler=[0, 0, -20]),
                  shape("BrowR", box([0.05, 0.012, 0.02]), "eye", pos=[0.05, 0.08, -0.055], euler=[0, 0, 20])]
    return prefab("emoji_" + mood, obj("Emoji", scale=[EMOJI_SCALE] * 3,
                                       comps=[comp("Animator", {"controller": "anim/emoji.json"})], children=parts))


# Set dressing --------------------------------------------------------------------------------

def counter():
    return prefab("counter", obj("Counter", children=[
        shape("Cabinet", box([2.3, 0.86, 0.62], 0.02), "counter", pos=[0, 0.43, -0.72]),
        shape("Top", box([2.4, 0.04, 0.66], 0.01), "counter_top", pos=[0, 0.9, -0.72]),
        shape("SideTable", box([0.9, 0.04, 0.6], 0.01), "counter_top", pos=[-1.55, 0.9, 0.05]),
        shape("SideLegs", box([0.84, 0.86, 0.54], 0.02), "counter", pos=[-1.55, 0.43, 0.05])]))


def tree():
    return prefab("tree", obj("Tree", children=[
        shape("Trunk", "cylinder", "trunk", pos=[0, 0.9, 0], scale=[0.22, 1.8, 0.22]),
        shape("Crown", "sphere", "leaf", pos=[0, 2.2, 0], scale=[1.4, 1.3, 1.4]),
        shape("CrownTop", "sphere", "leaf", pos=[0.2, 2.8, 0.1], scale=[0.9, 0.8, 0.9])]))


def palm():
    parts = [shape("Trunk", "cylinder", "trunk", pos=[0, 1.3, 0], euler=[0, 0, 6], scale=[0.16, 2.6, 0.16])]
    for i in range(5):
        parts.append(shape("Frond%d" % i, box([1.2, 0.03, 0.3], 0.02), "leaf", pos=[0, 2.6, 0], euler=[0, i * 72, -20]))
    return prefab("palm", obj("Palm", children=parts))


def umbrella():
    return prefab("umbrella", obj("Umbrella", children=[
        shape("Pole", "cylinder", "metal_light", pos=[0, 1.1, 0], scale=[0.04, 2.2, 0.04]),
        shape("Canopy", {"primitive": "roundedCylinder", "edgeRadius": 0.3}, "umbrella_red", pos=[0, 2.2, 0],
              scale=[1.9, 0.12, 1.9]),
        shape("Top", "sphere", "umbrella_white", pos=[0, 2.3, 0], scale=[0.12, 0.1, 0.12])]))


def fence(length=6):
    parts = [shape("RailTop", box([length, 0.06, 0.04]), "fence", pos=[0, 0.8, 0]),
             shape("RailLow", box([length, 0.06, 0.04]), "fence", pos=[0, 0.35, 0])]
    n = int(length / 0.3)
    for i in range(n + 1):
        parts.append(shape("Picket%d" % i, box([0.09, 1.0, 0.03], 0.01), "fence", pos=[-length / 2 + i * length / n, 0.5, 0.03]))
    return prefab("fence", obj("Fence", children=parts))


def chimney():
    return prefab("chimney", obj("Chimney", children=[
        shape("Stack", box([0.6, 1.6, 0.6], 0.02), "brick", pos=[0, 0.8, 0]),
        shape("Cap", box([0.7, 0.1, 0.7], 0.02), "chimney", pos=[0, 1.65, 0])]))


def railing(length=6):
    parts = [shape("Bar", box([length, 0.05, 0.05]), "railing", pos=[0, 1.0, 0])]
    n = int(length / 0.5)
    for i in range(n + 1):
        parts.append(shape("Post%d" % i, "cylinder", "railing", pos=[-length / 2 + i * length / n, 0.5, 0],
                           scale=[0.04, 1.0, 0.04]))
    return prefab("railing", obj("Railing", children=parts))


def planter():
    return prefab("planter", obj("Planter", children=[
        shape("Pot", box([0.5, 0.4, 0.5], 0.05), "brick", pos=[0, 0.2, 0]),
        shape("Bush", "sphere", "leaf", pos=[0, 0.55, 0], scale=[0.55, 0.45, 0.55]),
        shape("Bloom", "sphere", "flower", pos=[0.1, 0.75, -0.1], scale=[0.14, 0.14, 0.14])]))


def all_prefabs(customers):
    out = [slot(), board_model(), grill(), pouch(), firewood(), matchbox(), hand(), fridge_body(), counter(), tree(),
           palm(), umbrella(), fence(), chimney(), railing(), planter()]
    out += [food(kind) for kind in foods.KINDS]
    out += [coal(n) for n in COALS]
    out += [emoji(m) for m in ("happy", "love", "sad", "angry", "sick", "confused")]
    out += customers
    return out
