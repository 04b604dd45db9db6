"""The three game scenes: the same kitchen of prefabs, each with its own level list and set
dressing. World layout: the camera side is -z; the grill stands at the origin with the counter
in front, the fridge to the left at x -3.2, the customers come from the right behind the grill."""
from model import obj, inst, comp, shape, box, static_box, rect, stretch, image, text, label, button, call, look_euler, mat
from menu import LEVELS, REWARDS
import foods
from prefabs import BOX_SIZE, doneness_readout

FRIDGE_AT = [-3.2, 0, 0.6]
BOX_SPOTS = [(-0.36, 0.54), (0.36, 0.54), (-0.36, 0.99), (0.36, 0.99), (-0.36, 1.44), (0.36, 1.44), (-0.36, 1.89),
             (0.36, 1.89)]
# Each station: position, target, the field of view of its own Camera, and what it keeps in the
# picture on any screen (CameraFit): degrees across, which fill a tall screen, and degrees from
# top to bottom, which fill a wide or square one.
STATIONS = {
    "LevelStartCam": ([-1.1, 2.9, -3.7], [-0.7, 1.0, 0.3], 60, (36, 50)),
    # Steep enough to see over the basin's front wall onto the coal bed.
    "GrillPrepCam": ([0.1, 2.75, -1.3], [0.1, 0.85, -0.1], 58, (42, 50)),
    # On a square screen the top quarter stays clear for the order and the money, and a band at
    # the bottom for the hints' words, under the board (a wide or tall screen has that room).
    "ProductPickCam": ([FRIDGE_AT[0], 2.45, -2.25], [FRIDGE_AT[0], 1.1, 0.15], 60, (36, 44, 0.25, 0.12)),
    # A little to the left and wider, so the board's left slots are in the picture.
    "CookingCam": ([-0.15, 2.35, -2.15], [-0.15, 1.1, 0.15], 68, (47, 62)),
}
UI_DARK = [0.12, 0.1, 0.09, 0.85]
STAR, COIN, HAND, TICK = ("textures/ui/star.png", "textures/ui/coin.png", "textures/ui/hand.png",
                          "textures/ui/tick.png")


def cameras(kitchen_name):
    start_screen = obj("StartScreen", comps=[comp("Canvas", {"sortOrder": 2})], children=[
        obj("Shade", comps=[stretch(), image([0.1, 0.06, 0.04, 0.35], raycast=False)]),
        # One column about the middle, in canvas units: it fits the shortest canvas (1080 units, a
        # landscape screen) with the lines and the buttons apart.
        label("Title", "Ember", 190, (1, 0.8, 0.4, 1), (0.5, 0.5), (900, 210), (0, 310)),
        label("Kitchen", kitchen_name, 70, (1, 1, 1, 1), (0.5, 0.5), (900, 100), (0, 150)),
        button("Start", "Start", [call("/Managers#LevelManager", "StartLevel")], (0.5, 0.5), (560, 170), (0, -160),
               [0.9, 0.45, 0.15, 1], caption_size=80),
        button("NextKitchen", "Next kitchen", [call("/Cameras/LevelStartCam/StartScreen/NextKitchen#NextLevelButton",
                                                    "goNextLevel")],
               (0.5, 0.5), (560, 130), (0, -350), [0.25, 0.4, 0.6, 1], extra=[comp("NextLevelButton")]),
        # What the second button does, under it: a new player cannot guess it from its name.
        label("NextKitchenLine", "Moves you to another of the three kitchens", 40, (1, 1, 1, 1), (0.5, 0.5),
              (900, 60), (0, -465))])
    stations = []
    for name, (pos, target, fov, fit) in STATIONS.items():
        stations.append(obj(name, pos=pos, euler=look_euler(pos, target), active=False if name == "ProductPickCam" else None,
                            comps=[comp("Camera", {"fieldOfView": fov, "nearClip": 0.05, "farClip": 120},
                                        enabled=False),
                                   comp("CameraFit", dict({"horizontalFieldOfView": fit[0], "verticalFieldOfView": fit[1]},
                                                          **({"topRoom": fit[2]} if len(fit) > 2 else {}),
                                                          **({"bottomRoom": fit[3]} if len(fit) > 3 else {})))],
                            children=[start_screen] if name == "LevelStartCam" else None))
    return obj("Cameras", comps=[comp("CameraManager", {name[0].lower() + name[1:]: "/Cameras/" + name
                                                         for name in STATIONS})], children=stations)


def main_camera(sky):
    pos, target, fov, _ = STATIONS["LevelStartCam"]
    burst = obj("MoneyBurst", pos=[0.12, 0.42, 1.2], comps=[comp("ParticleSystem", {
        "playOnAwake": False, "looping": False, "duration": 0.3, "emissionRate": 0, "burstCount": 30,
        "maxParticles": 60, "startLifetime": {"min": 0.8, "max": 1.2}, "startSpeed": {"min": 0.3, "max": 0.8},
        "startSize": {"min": 0.03, "max": 0.05}, "startColorMin": [1, 0.72, 0.12, 1],
        "startColorMax": [1, 0.92, 0.45, 1], "coneAngle": 70, "forceFields": ["/MainCamera/Wallet#ParticleForceField"],
        "material": mat("particle_money")})])
    wallet = obj("Wallet", pos=[0.3, 0.62, 1.2], comps=[comp("ParticleForceField", {"strength": 6, "radius": 2,
                                                                                     "deadZone": 0.05})])
    return obj("MainCamera", pos=pos, euler=look_euler(pos, target), comps=[
        comp("Camera", {"fieldOfView": fov, "nearClip": 0.05, "farClip": 120, "clearColor": sky}),
        comp("CameraRig", {"cameraManager": "/Cameras#CameraManager", "blendSpeed": 6})], children=[burst, wallet])


def managers(levels):
    return obj("Managers", comps=[
        comp("GameManager", {"gameUIController": "/Overlay#InGameUIController"}),
        comp("InputManager", {"debugWithArrowKeys": True}),
        comp("LevelManager", {
            "cameraManager": "/Cameras#CameraManager", "grillManager": "/Kitchen/Grill#Grill",
            "pouchManager": "/Kitchen/Pouch#Pouch", "fireWoodManager": "/Kitchen/Firewood#FireWoodManager",
            "matchBoxManager": "/Kitchen/MatchBox#MatchBox", "fanManager": "/Kitchen/Hand#Hand",
            "grillWoodManager": "/Kitchen/Board#GrillWood", "customerManager": "/Customers#CustomerManager",
            "fridgeManager": "/Kitchen/Fridge#Fridge", "startingFood": "prefabs/food_meat.json",
            "inGameUIController": "/Overlay#InGameUIController", "endGamemanager": "/Overlay#EndGameController",
            "serveReward": "/Overlay#ServeReward",
            "refreshGrillOnEachlevel": 3,
            "levels": [{"levelRecepie": "records/orders/%s.json" % order, "earnedMoney": reward}
                       for order, reward in zip(levels, REWARDS)]}),
        comp("FoodBook", {"foods": ["records/foods/%s.json" % kind for kind in foods.KINDS]})])


def fridge():
    """One box per food, at its record's spot (the authoring refuses a spot the fridge lacks)."""
    boxes = []
    for kind, food in sorted(foods.KINDS.items(), key=lambda item: item[1].box.spot):
        box_id, (x, y) = food.box.id, BOX_SPOTS[food.box.spot]
        name = box_id[0].upper() + box_id[1:]
        fields = {"fridgeBoxID": box_id, "unlockCost": food.box.unlock_cost, "refillCost": food.box.refill_cost,
                  "isLocked": not food.box.free}
        boxes.append(inst("prefabs/fridge_box_%s.json" % kind, name, pos=[x, y, 0], overrides={"FridgeBox": fields}))
    return obj("Fridge", pos=FRIDGE_AT, comps=[comp("Fridge", {
        "inGameUIController": "/Overlay#InGameUIController", "selectionMask": ["FridgeBox", "FridgeBody", "Board"],
        "selectedPoint": "/Kitchen/Fridge/SelectedPoint",
        "fridgeBoxes": ["/Kitchen/Fridge/%s#FridgeBox" % (b["name"]) for b in boxes]})],
        children=[inst("prefabs/fridge_body.json")] + boxes + [
            obj("SelectedPoint", pos=[0, 1.05, -0.72]), obj("BoardPoint", pos=[0, 0.98, -1.32]),
            # At the height of the board's slots: a carried product lands where it is seen.
            static_box("PickSurface", [0, 1.03, -0.9], [1.7, 0.02, 1.3], "MovementArea", trigger=True)])


def board_full_note():
    """Shown for a moment where a product was let go over a board with no free slot."""
    return obj("FullNote", active=False, scale=[0.0013] * 3, comps=[
        comp("Canvas", {"renderMode": "worldSpace"}), rect(size=(420, 84)), comp("UILookAt")], children=[
        obj("Background", comps=[stretch(), image([0.45, 0.08, 0.05, 0.9], raycast=False)]),
        obj("Text", comps=[stretch(), text("The board is full", 44)])])


def kitchen():
    board = obj("Board", pos=[-0.45, 0.94, -0.68], layer="Board", comps=[
        comp("BoxCollider", {"isTrigger": True, "size": [0.86, 0.04, 0.46]}),
        comp("GrillWood", {"productPickPoint": "/Kitchen/Fridge/BoardPoint", "fullNote": "/Kitchen/Board/FullNote",
                           "foodPlacementPoints": ["/Kitchen/Board/BoardModel/Slot%d#FoodPlacementPoint" % i
                                                   for i in range(4)]})],
        children=[inst("prefabs/board_model.json"), board_full_note()])
    return obj("Kitchen", children=[
        inst("prefabs/counter.json"), inst("prefabs/grill.json"), inst("prefabs/pouch.json"),
        inst("prefabs/firewood.json"), inst("prefabs/matchbox.json"), inst("prefabs/hand.json"), board,
        static_box("CookSurface", [-0.2, 1.1, 0.0], [2.8, 0.02, 2.3], "MovementArea", trigger=True), fridge()])


def customers():
    names = ["Ada", "Bruno", "Chioma"]
    return obj("Customers", comps=[comp("CustomerManager", {
        "customerStartPoint": "/Customers/StartPoint", "customerTakeFoodPoint": "/Customers/TakeFoodPoint",
        "customerOutOfScenePoint": "/Customers/OutPoint",
        "customerList": ["/Customers/%s#Customer" % n for n in names]})],
        children=[obj("StartPoint", pos=[2.3, 0, 1.7]), obj("TakeFoodPoint", pos=[0, 0, 1.35]),
                  obj("OutPoint", pos=[3.6, 0, 2.6])] +
                 [inst("prefabs/customer_%s.json" % n.lower(), n, pos=[2.3, 0, 1.7], euler=[0, 180, 0]) for n in names])


def cost_button(name, caption, method, color):
    """A control with its cost, and a note above it that says what is missing when the player
    cannot pay."""
    return button(name, caption, [call("/Kitchen/Fridge#Fridge", method)], (0.5, 0), (460, 170), (0, 360), color,
                  active=False, extra=[comp("UIButtonController", {"costText": "/Overlay/%s/Cost#Text" % name,
                                                                   "noteText": "/Overlay/%s/Note#Text" % name})],
                  children=[obj("Cost", comps=[rect((0.5, 0), (400, 60), (0, 8), (0.5, 0)),
                                               text("0", 44, (1, 0.95, 0.6, 1))]),
                            obj("Note", active=False, comps=[rect((0.5, 1), (760, 90), (0, 16), (0.5, 0)),
                                                             image([0.45, 0.08, 0.05, 0.9], raycast=False),
                                                             text("", 46)])])


def hint(name, caption):
    # Low on the screen, under the grill's front: the sticks and the pouch stay in sight.
    return obj(name, active=False, comps=[rect((0.5, 0.1), (860, 200)), image([0, 0, 0, 0.55], raycast=False)],
               children=[obj("Hand", comps=[rect((0.5, 1), (150, 150), (0, 30), (0.5, 0)),
                                            image([1, 1, 1, 1], HAND, raycast=False)]),
                         obj("Text", comps=[stretch(), text(caption, 54)])])


def pointing_hint(name, caption):
    """A fire hint whose hand FireStepCues moves over the screen, its fingertip on the point it
    shows; the strip of words lies where the other fire hints' do."""
    return obj(name, active=False, comps=[stretch()], children=[
        obj("Strip", comps=[rect((0.5, 0.1), (860, 200)), image([0, 0, 0, 0.55], raycast=False)],
            children=[obj("Text", comps=[stretch(), text(caption, 54)])]),
        obj("Hand", comps=[rect((0, 0), (150, 150), (0, 0), (0.44, 0.955)), image([1, 1, 1, 1], HAND, raycast=False)])])


def fire_cue():
    """Where a fire hint was, once it has gone: the step's progress in words, and a bar that
    fills as the sack opens."""
    return obj("FireCue", active=False, comps=[rect((0.5, 0.1), (860, 150)), image([0, 0, 0, 0.55], raycast=False)],
               children=[obj("Text", comps=[rect((0.5, 1), (840, 80), (0, -12), (0.5, 1)), text("", 48)]),
                         obj("Progress", comps=[rect((0.5, 0), (700, 28), (0, 20), (0.5, 0)),
                                                image([1, 1, 1, 0.25], raycast=False)],
                             children=[obj("Fill", comps=[rect((0, 0.5), (0, 28), (0, 0), (0, 0.5)),
                                                          image([1, 0.75, 0.2, 1], raycast=False)])])])


# The gestures of the cooking half, each with its words and the height of its strip: low in
# the cooking view, where the counter's front is bare; in the fridge lower still, under the
# board, where the fridge's view leaves a band free of boxes and board spots on every screen.
FRIDGE_STRIP = 0.055
GESTURE_HINTS = [
    ("dragToGrill", "Drag the food onto the grill", 0.1),
    ("turnOver", "Tap the food to turn it over", 0.1),
    ("dragToPlate", "Drag it onto the customer's plate", 0.1),
    ("tapBox", "Tap a box to pull it out", FRIDGE_STRIP),
    ("dragProduct", "Drag a product onto the board", FRIDGE_STRIP),
    ("letBoxGo", "Swipe up or tap outside to put it back", FRIDGE_STRIP),
    ("unlock", "Unlock this box to use what is in it", FRIDGE_STRIP),
    ("pickComplete", "Got everything? Press Pick complete", FRIDGE_STRIP),
]


def gesture_hint(gesture, caption, height):
    """A strip of words and a hand that the GestureHints component moves over the screen, its
    fingertip on the point it shows. The fridge's strip is thinner: on a wide screen the band
    under the board's spots is low."""
    name = gesture[0].upper() + gesture[1:] + "Hint"
    tall, size = (90, 44) if height == FRIDGE_STRIP else (130, 50)
    return obj(name, active=False, comps=[stretch()], children=[
        obj("Strip", comps=[rect((0.5, height), (960, tall)), image([0, 0, 0, 0.6], raycast=False)],
            children=[obj("Text", comps=[stretch(), text(caption, size)])]),
        obj("Hand", comps=[rect((0, 0), (150, 150), (0, 0), (0.44, 0.955)), image([1, 1, 1, 1], HAND, raycast=False)])])


# The coins that fly from a served plate to the money, over the view and under the end screen:
# three a star at most.
SERVE_COINS = 9


def serve_coins():
    return obj("ServeCoins", comps=[stretch()], children=[
        obj("Coin%d" % i, active=False, comps=[rect((0, 0), (84, 84)), image([1, 0.8, 0.2, 1], COIN, raycast=False)])
        for i in range(SERVE_COINS)])


def overlay():
    stars = [obj("Star%d" % (i + 1), active=False, comps=[rect((0.5, 0.68), (170, 170), (-200 + 200 * i, 0)),
                                                        image([1, 0.8, 0.15, 1], STAR, raycast=False)])
             for i in range(3)]
    end = obj("End", active=False, comps=[stretch()], children=[
        obj("Dim", comps=[stretch(), image([0, 0, 0, 0.45])]),
        obj("Panel", comps=[rect((0.5, 0.5), (880, 1000)), image([0.98, 0.94, 0.86, 1])], children=[
            label("Title", "Order served!", 80, (0.3, 0.18, 0.1, 1), (0.5, 0.91), (800, 110)),
            label("Reason", "", 50, (0.45, 0.28, 0.16, 1), (0.5, 0.82), (840, 80)),
            obj("StarSlots", comps=[stretch()], children=[
                obj("Slot%d" % (i + 1), comps=[rect((0.5, 0.68), (180, 180), (-200 + 200 * i, 0)),
                                               image([0.84, 0.8, 0.74, 1], STAR, raycast=False)]) for i in range(3)]),
            obj("Stars", comps=[stretch()], children=stars),
            label("EarnedLabel", "Money earned", 50, (0.3, 0.18, 0.1, 1), (0.5, 0.46), (700, 80)),
            obj("Earned", comps=[rect((0.5, 0.36), (600, 140)), text("0", 110, (0.2, 0.55, 0.2, 1))]),
            button("Continue", "Next customer", [call("/Managers#GameManager", "NextLevel"),
                                                 call("/Managers#LevelManager", "NextLevel")],
                   (0.5, 0.12), (600, 170), (0, 0), [0.9, 0.45, 0.15, 1], caption_size=64)])])
    money = obj("Money", comps=[rect((1, 1), (330, 120), (-30, -40), (1, 1)), image(UI_DARK, raycast=False)], children=[
        obj("Coin", comps=[rect((0, 0.5), (84, 84), (22, 0), (0, 0.5)), image([1, 0.8, 0.2, 1], COIN, raycast=False)]),
        obj("Amount", comps=[rect((1, 0.5), (210, 100), (-20, 0), (1, 0.5)), text("0", 60, align="middleRight")])])
    # Top left, across from the money, wide and low: the fridge's top shelf stays in sight while
    # picking. Beside the picture, one row per kind ordered, ticked off once the board holds it.
    rows = [obj("Row%d" % i, active=False, comps=[rect((0, 1), (300, 52), (192, -84 - 56 * i), (0, 1))], children=[
        obj("Name", comps=[rect((0, 0.5), (244, 52), (8, 0), (0, 0.5)), text("", 40, align="middleLeft")]),
        obj("Tick", active=False, comps=[rect((1, 0.5), (46, 46), (-4, 0), (1, 0.5)),
                                         image([0.45, 0.9, 0.4, 1], TICK, raycast=False)])]) for i in range(3)]
    # Narrow enough that Pick complete fits between it and the pause control on a narrow phone.
    recepie = obj("Recepie", active=False, comps=[rect((0, 1), (500, 300), (30, -40), (0, 1)), image(UI_DARK),
                                                  comp("OrderChecklist", {
                                                      "levelManager": "/Managers#LevelManager",
                                                      "grillWoodManager": "/Kitchen/Board#GrillWood",
                                                      "foodBook": "/Managers#FoodBook",
                                                      "rows": ["/Overlay/Recepie/Row%d" % i for i in range(3)]})],
                  children=[label("Title", "Order", 48, anchor=(0.5, 1), rsize=(300, 60), pos=(0, -36)),
                            obj("Picture", comps=[rect((0, 1), (160, 160), (20, -96), (0, 1)),
                                                  image([1, 1, 1, 1], raycast=False)])] + rows)
    return obj("Overlay", comps=[
        comp("Canvas"),
        comp("InGameUIController", {
            "pickCompleteButton": "/Overlay/PickComplete#Button", "refillButton": "/Overlay/Refill#UIButtonController",
            "unlockBoxButton": "/Overlay/Unlock#UIButtonController", "moneyAmount": "/Overlay/Money/Amount#Text",
            "recepieParent": "/Overlay/Recepie", "recepieImage": "/Overlay/Recepie/Picture#Image",
            "openPouchTutorial": "/Overlay/PouchHint", "moveWoodsTutorial": "/Overlay/WoodHint",
            "fireMatchTutorial": "/Overlay/MatchHint", "handSwipeTutorial": "/Overlay/HandHint"}),
        comp("GestureHints", dict({"levelManager": "/Managers#LevelManager", "grillManager": "/Kitchen/Grill#Grill",
                                   "grillWoodManager": "/Kitchen/Board#GrillWood",
                                   "customerManager": "/Customers#CustomerManager",
                                   "fridgeManager": "/Kitchen/Fridge#Fridge",
                                   "inGameUIController": "/Overlay#InGameUIController"},
                                  **{g + "Hint": "/Overlay/%s%sHint" % (g[0].upper(), g[1:]) for g, _, _ in GESTURE_HINTS})),
        comp("DonenessFocus", {"grillManager": "/Kitchen/Grill#Grill", "readout": "/Overlay/Doneness#CookSlider",
                               "panel": "/Overlay/Doneness"}),
        comp("FireStepCues", {"levelManager": "/Managers#LevelManager", "pouchManager": "/Kitchen/Pouch#Pouch",
                              "fireWoodManager": "/Kitchen/Firewood#FireWoodManager",
                              "inGameUIController": "/Overlay#InGameUIController", "cue": "/Overlay/FireCue",
                              "cueText": "/Overlay/FireCue/Text#Text", "progress": "/Overlay/FireCue/Progress",
                              "progressFill": "/Overlay/FireCue/Progress/Fill#UiRect",
                              "pouchHintHand": "/Overlay/PouchHint/Hand#UiRect",
                              "woodHintHand": "/Overlay/WoodHint/Hand#UiRect"}),
        comp("ServeReward", {
            "coins": ["/Overlay/ServeCoins/Coin%d#UiRect" % i for i in range(SERVE_COINS)],
            "moneyTarget": "/Overlay/Money/Coin#UiRect", "coinsPerStar": 3, "sparkleStars": 3, "coinDelay": 0.3,
            "coinInterval": 0.07, "coinFlightTime": 0.7, "coinBow": 200, "coinSpread": 45, "coinSpins": 1.5,
            "landingSwell": 1.3, "swellTime": 0.15}),
        comp("EndGameController", {
            "content": "/Overlay/End", "stars": ["/Overlay/End/Panel/Stars/Star%d" % i for i in (1, 2, 3)],
            "earnedAmount": "/Overlay/End/Panel/Earned#Text", "moneyParticle": "/MainCamera/MoneyBurst#ParticleSystem",
            "moneyTargetField": "/MainCamera/Wallet#ParticleForceField",
            "title": "/Overlay/End/Panel/Title#Text", "reason": "/Overlay/End/Panel/Reason#Text"})],
        children=[money, recepie,
                  # Where the order is while picking, a little shorter: the cooking view leaves that
                  # corner free above the order bubble.
                  doneness_readout("Doneness", (0, 1), (480, 270), (30, -30), (0, 1), UI_DARK),
                  # Up between the order and the pause control, away from the open ground below the
                  # board where a player taps to put a box back; wide enough for its words on one line.
                  button("PickComplete", "Pick complete", [call("/Managers#LevelManager", "PickCompleted")], (1, 1),
                         (290, 110), (-156, -185), [0.3, 0.65, 0.3, 1], active=False, caption_size=38, pivot=(1, 1)),
                  cost_button("Refill", "Refill", "RefillBox", [0.25, 0.45, 0.75, 1]),
                  cost_button("Unlock", "Unlock", "UnlockBox", [0.85, 0.62, 0.15, 1]),
                  hint("PouchHint", "Rub left and right to open the sack"),
                  pointing_hint("WoodHint", "Drag up to push the firewood onto the grill"),
                  hint("MatchHint", "Touch the screen to strike the match"),
                  hint("HandHint", "Swipe up to fan the fire"), fire_cue()] +
                 [gesture_hint(*g) for g in GESTURE_HINTS] + [serve_coins(), end])


# Set dressing ------------------------------------------------------------------------------

def dressing(theme):
    if theme == "backyard":
        ground = "grass"
        props = [inst("prefabs/fence.json", "FenceBack", pos=[0, 0, 4.5]),
                 inst("prefabs/fence.json", "FenceLeft", pos=[-5.2, 0, 1.5], euler=[0, 90, 0]),
                 inst("prefabs/tree.json", "TreeLeft", pos=[-2.0, 0, 5.5]),
                 inst("prefabs/tree.json", "TreeRight", pos=[3.2, 0, 5.0], scale=[1.2, 1.3, 1.2]),
                 inst("prefabs/planter.json", "Planter", pos=[1.6, 0, -1.0]),
                 shape("Path", box([1.2, 0.02, 3.0]), "concrete", pos=[2.0, 0.01, 2.2])]
    elif theme == "rooftop":
        ground = "concrete"
        props = [inst("prefabs/railing.json", "RailBack", pos=[0, 0, 4.0]),
                 inst("prefabs/railing.json", "RailLeft", pos=[-5.0, 0, 1.0], euler=[0, 90, 0]),
                 inst("prefabs/chimney.json", "ChimneyLeft", pos=[-1.6, 0, 3.4]),
                 inst("prefabs/chimney.json", "ChimneyRight", pos=[3.4, 0, 3.6], scale=[1, 1.4, 1]),
                 inst("prefabs/planter.json", "PlanterLeft", pos=[1.7, 0, -1.0]),
                 inst("prefabs/planter.json", "PlanterRight", pos=[-4.2, 0, -0.6]),
                 shape("SkylineA", box([2.5, 6, 2]), "brick", pos=[-4, 3, 12]),
                 shape("SkylineB", box([3, 9, 2]), "chimney", pos=[1.5, 4.5, 14]),
                 shape("SkylineC", box([2, 5, 2]), "concrete", pos=[6, 2.5, 11])]
    else:
        ground = "sand"
        props = [inst("prefabs/umbrella.json", "Umbrella", pos=[2.4, 0, 3.4]),
                 inst("prefabs/palm.json", "PalmLeft", pos=[-2.4, 0, 4.6]),
                 inst("prefabs/palm.json", "PalmRight", pos=[4.2, 0, 4.0], euler=[0, 40, 0], scale=[1, 1.2, 1]),
                 inst("prefabs/planter.json", "Planter", pos=[1.7, 0, -1.0]),
                 shape("Sea", box([40, 0.02, 20]), "water", pos=[0, 0.005, 17])]
    return obj("Dressing", children=[shape("Ground", box([40, 0.02, 30]), ground, pos=[0, -0.01, 3])] + props)


THEMES = {1: ("kitchen_backyard", "backyard", "Backyard grill", [0.55, 0.76, 0.9, 1]),
          2: ("kitchen_rooftop", "rooftop", "Rooftop grill", [0.72, 0.66, 0.78, 1]),
          3: ("kitchen_beach", "beach", "Beach grill", [0.5, 0.8, 0.95, 1])}


def scene(index):
    name, theme, title, sky = THEMES[index]
    return name, {"scene": name, "buildIndex": index, "objects": [
        main_camera(sky), obj("Sun", euler=[50, -30, 0], comps=[comp("Light", {"type": "directional",
                                                                              "color": [1, 0.96, 0.88],
                                                                              "intensity": 1.1})]),
        cameras(title), managers(LEVELS[index]), kitchen(), customers(), overlay(),
        inst("prefabs/pause_panel.json", "PauseOverlay"), dressing(theme)]}
