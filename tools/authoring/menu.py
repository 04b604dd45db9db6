"""What the kitchens serve: the orders, the three level lists, and the customers with their
lines; the foods and their fridge boxes are the records of foods.py. The balance is checked by
simulate(), what cannot be authored by faults()."""
import foods
from prefabs import BOX_SLOTS

PRODUCTS_PER_BOX = len(BOX_SLOTS)
STARTING_FOOD = "meat"

ORDERS = {
    "meat_medium": (["meat"], "medium"),
    "meat_rare": (["meat"], "rare"),
    "meat_welldone": (["meat"], "wellDone"),
    "meat_pepper_welldone": (["meat", "pepper"], "wellDone"),
    "meat_pepper_rare": (["meat", "pepper"], "rare"),
    "meat_eggplant_welldone": (["meat", "eggplant"], "wellDone"),
    "meat_eggplant_medium": (["meat", "eggplant"], "medium"),
    "fish_eggplant_medium": (["fish", "eggplant"], "medium"),
    "fish_eggplant_welldone": (["fish", "eggplant"], "wellDone"),
    "fish_eggplant_rare": (["fish", "eggplant"], "rare"),
    "fish_pepper_rare": (["fish", "pepper"], "rare"),
    "fish_pepper_medium": (["fish", "pepper"], "medium"),
    "fish_pepper_welldone": (["fish", "pepper"], "wellDone"),
    "meat_pepper_eggplant_rare": (["meat", "pepper", "eggplant"], "rare"),
    "fish_pepper_eggplant_rare": (["fish", "pepper", "eggplant"], "rare"),
    "fish_pepper_eggplant_welldone": (["fish", "pepper", "eggplant"], "wellDone"),
    "fish_eggplant_pepper_medium": (["fish", "eggplant", "pepper"], "medium"),
    "meat_eggplant_eggplant_rare": (["meat", "eggplant", "eggplant"], "rare"),
    "meat_pepper_pepper_medium": (["meat", "pepper", "pepper"], "medium"),
    "two_meat_eggplant_welldone": (["meat", "meat", "eggplant"], "wellDone"),
    "sausage_pepper_welldone": (["sausage", "pepper"], "wellDone"),
    "sausage_eggplant_medium": (["sausage", "eggplant"], "medium"),
    "two_sausage_pepper_welldone": (["sausage", "sausage", "pepper"], "wellDone"),
    "meat_onion_medium": (["meat", "onion"], "medium"),
    "fish_onion_rare": (["fish", "onion"], "rare"),
    "meat_onion_pepper_medium": (["meat", "onion", "pepper"], "medium"),
    "chicken_onion_welldone": (["chicken", "onion"], "wellDone"),
    "chicken_pepper_onion_medium": (["chicken", "pepper", "onion"], "medium"),
    "chicken_eggplant_welldone": (["chicken", "eggplant"], "wellDone"),
    "fish_rare": (["fish"], "rare"),
    "chicken_medium": (["chicken"], "medium"),
    "spoiled_meat_welldone": (["spoiledMeat"], "wellDone"),
    "spoiled_meat_pepper_rare": (["spoiledMeat", "pepper"], "rare"),
    "spoiled_meat_onion_medium": (["spoiledMeat", "onion"], "medium"),
}

# Every list has the same shape: the first order is the starting meat, the default boxes serve
# the early ones, and the locked kinds come in at the same places (sausage at 4, onion at 6,
# chicken at 9, spoiled meat at 11), each after the rewards before it pay for the unlock.
REWARDS = [250, 300, 300, 350, 350, 300, 350, 350, 300, 400, 400, 450]
LEVELS = {
    1: ["meat_medium", "meat_pepper_welldone", "fish_eggplant_medium", "meat_pepper_eggplant_rare",
        "sausage_pepper_welldone", "fish_pepper_rare", "meat_onion_medium", "two_meat_eggplant_welldone",
        "fish_eggplant_pepper_medium", "chicken_onion_welldone", "fish_rare", "spoiled_meat_welldone"],
    2: ["meat_rare", "fish_pepper_medium", "meat_eggplant_welldone", "fish_pepper_eggplant_rare",
        "sausage_eggplant_medium", "meat_pepper_welldone", "fish_onion_rare", "meat_pepper_pepper_medium",
        "fish_eggplant_welldone", "chicken_pepper_onion_medium", "chicken_medium", "spoiled_meat_pepper_rare"],
    3: ["meat_welldone", "meat_eggplant_medium", "fish_pepper_welldone", "meat_eggplant_eggplant_rare",
        "two_sausage_pepper_welldone", "fish_eggplant_rare", "meat_onion_pepper_medium",
        "fish_pepper_eggplant_welldone", "meat_pepper_rare", "chicken_eggplant_welldone", "fish_rare",
        "spoiled_meat_onion_medium"],
}

# What a plate of each star count adds to the level's reward, as the game pays it: 100 less for
# each missing star, with no lower bound.
PAYOUT_BY_STARS = {3: 0, 2: -100, 1: -200}


def payout(reward, stars):
    return reward + PAYOUT_BY_STARS[stars]


def faults(picture_layouts):
    """What of the menu cannot be authored with the loaded foods, one line each."""
    out = []
    for name, (kinds, doneness) in ORDERS.items():
        for kind in sorted(set(kinds) - set(foods.KINDS)):
            out.append("menu.ORDERS[%s]: %s has no food record (foods/%s.json)" % (name, kind, kind))
        # A raw main food is judged not cooked before its doneness is compared, so an order for
        # notCooked could never earn more than one star (the loader refuses it).
        if doneness not in ("rare", "medium", "wellDone"):
            out.append("menu.ORDERS[%s]: %s is not rare, medium or wellDone" % (name, doneness))
        for kind in sorted(set(kinds)):
            if kinds.count(kind) > PRODUCTS_PER_BOX:
                out.append("menu.ORDERS[%s]: %d of %s, but a fridge box holds %d" % (
                    name, kinds.count(kind), kind, PRODUCTS_PER_BOX))
        if set(kinds) <= set(foods.KINDS):
            layout = tuple(sum(1 for k in kinds if foods.KINDS[k].main == main) for main in (True, False))
            if layout not in picture_layouts:
                out.append("menu.ORDERS[%s]: no order picture lays out %d main and %d side foods" % ((name,) + layout))
    for index, levels in LEVELS.items():
        if len(levels) != len(REWARDS):
            out.append("menu.LEVELS[%d]: %d levels, but REWARDS pays %d" % (index, len(levels), len(REWARDS)))
        for order in levels:
            if order not in ORDERS:
                out.append("menu.LEVELS[%d]: %s is not an order of menu.ORDERS" % (index, order))
    if STARTING_FOOD not in foods.KINDS:
        out.append("menu.STARTING_FOOD: %s has no food record" % STARTING_FOOD)
    if not out:
        for index, levels in LEVELS.items():
            try:
                simulate(list(zip(levels, REWARDS)))
            except ValueError as e:
                out.append("menu.LEVELS[%d]: %s" % (index, e))
    # A careless plate (one star) still pays for any refill, so a player can always go on.
    dearest = max(food.box.refill_cost for food in foods.KINDS.values())
    if any(payout(reward, 1) < dearest for reward in REWARDS):
        out.append("menu.REWARDS: a one-star level pays less than the dearest refill (%d)" % dearest)
    return out


def simulate(levels):
    """A good player's money over one pass of a level list in one session: three stars at every
    level, boxes unlocked when an order first needs them and refilled when they hold too few.
    Returns the money before each level and the money after the list; ValueError when a needed
    unlock or refill cannot be paid."""
    boxes = {kind: (food.box.free, food.box.unlock_cost, food.box.refill_cost) for kind, food in foods.KINDS.items()}
    stock = {kind: PRODUCTS_PER_BOX for kind in boxes}
    unlocked = {kind for kind, (free, _, _) in boxes.items() if free}
    money, curve = 0, []
    for index, (order, reward) in enumerate(levels):
        kinds, _ = ORDERS[order]
        curve.append(money)
        if index > 0:
            for kind in sorted(set(kinds)):
                if kind not in unlocked:
                    if money < boxes[kind][1]:
                        raise ValueError("level %d: the %s box costs %d, a good player has %d" % (
                            index, kind, boxes[kind][1], money))
                    money -= boxes[kind][1]
                    unlocked.add(kind)
                need = kinds.count(kind)
                if stock[kind] < need:
                    if money < boxes[kind][2]:
                        raise ValueError("level %d: refilling %s costs %d, a good player has %d" % (
                            index, kind, boxes[kind][2], money))
                    money -= boxes[kind][2]
                    stock[kind] = PRODUCTS_PER_BOX
                stock[kind] -= need
        money += payout(reward, 3)
    return curve, money


CUSTOMERS = {
    "Ada": (("skin_light", "cloth_red", "hair_brown", "cloth_blue"), {
        "perfectFeedbacks": [("Just how I like it!", "love"), ("Perfect, thank you!", "happy")],
        "noMainFoodFeedback": [("Where is my main dish?", "angry"), ("Just the sides? Really?", "confused")],
        "rawMainFoodFeedback": [("This is still raw!", "sick"), ("Did it even touch the grill?", "angry")],
        "wrongCookedMainFoodFeedback": [("Not the way I asked.", "sad"), ("Hmm, that's not my doneness.", "confused")],
        "missingSideFoodFeedback": [("Something is missing...", "sad"), ("Where did my sides go?", "confused")],
        "wrongSideFoodFeedback": [("These sides aren't mine.", "confused"), ("I ordered other veggies.", "sad")]}),
    "Bruno": (("skin_tan", "cloth_green", "hair_black", "cloth_grey"), {
        "perfectFeedbacks": [("Chef's kiss!", "love"), ("Best grill in town!", "happy")],
        "noMainFoodFeedback": [("I came for the meat!", "angry"), ("No main? I'm starving.", "sad")],
        "rawMainFoodFeedback": [("It's mooing at me!", "sick"), ("Raw? No thanks.", "angry")],
        "wrongCookedMainFoodFeedback": [("Close, but not quite.", "confused"), ("I said a different doneness.", "sad")],
        "missingSideFoodFeedback": [("A bit light, isn't it?", "confused"), ("I miss my sides.", "sad")],
        "wrongSideFoodFeedback": [("Wrong veggies, friend.", "confused"), ("That's not what I ordered.", "angry")]}),
    "Chioma": (("skin_dark", "cloth_yellow", "hair_black", "cloth_blue"), {
        "perfectFeedbacks": [("Delicious!", "happy"), ("You nailed it!", "love")],
        "noMainFoodFeedback": [("The main dish is missing!", "angry"), ("Only sides today?", "confused")],
        "rawMainFoodFeedback": [("Please cook it first!", "sick"), ("Uncooked! Oh no.", "sad")],
        "wrongCookedMainFoodFeedback": [("Overdone... or underdone?", "confused"), ("Not my doneness, sorry.", "sad")],
        "missingSideFoodFeedback": [("I wanted more on the plate.", "sad"), ("Half an order?", "confused")],
        "wrongSideFoodFeedback": [("Those sides are wrong.", "confused"), ("Mixed up my order?", "angry")]}),
}
