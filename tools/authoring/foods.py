"""The foods the kitchens sell, one record per kind in foods/KIND.json: how the player says it,
its category and cook speed, its colours, its shape (the mesh builder in food_meshes.py and the
picture in order_pictures.py it is drawn with), its pick box and its fridge box. Every table of
the authoring reads the kinds from here; load() must run first."""
import json
import os

FOLDER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "foods")
CATEGORIES = ("mainFood", "sideFood")
KEYS = {"kind", "words", "category", "cookSpeed", "shape", "pickBox", "look", "box"}
LOOK_KEYS = {"raw", "wellDone", "rare", "medium", "part"}
PART_KEYS = {"name", "raw", "wellDone"}
BOX_KEYS = {"id", "spot", "free", "unlockCost", "refillCost"}


class Box:
    def __init__(self, fields):
        self.id, self.spot, self.free = fields["id"], fields["spot"], fields["free"]
        self.unlock_cost, self.refill_cost = fields["unlockCost"], fields["refillCost"]


class Food:
    def __init__(self, path, fields):
        self.path = path
        self.kind, self.words, self.category = fields["kind"], fields["words"], fields["category"]
        self.cook_speed, self.shape, self.pick_box = fields["cookSpeed"], fields["shape"], fields["pickBox"]
        look = fields["look"]
        self.raw, self.well_done = tuple(look["raw"]), tuple(look["wellDone"])
        self.doneness = (tuple(look["rare"]), tuple(look["medium"])) if "rare" in look else None
        part = look.get("part")
        self.part = (part["name"], tuple(part["raw"]), tuple(part["wellDone"])) if part else None
        self.box = Box(fields["box"])

    @property
    def main(self):
        return self.category == "mainFood"


# kind -> Food, in the order of the file names.
KINDS = {}


class Refused(Exception):
    """Records the authoring cannot place; one line per fault."""

    def __init__(self, lines):
        super().__init__("\n".join(lines))
        self.lines = lines


def _colour(value):
    return isinstance(value, list) and len(value) == 3 and all(
        isinstance(v, (int, float)) and not isinstance(v, bool) and 0 <= v <= 1 for v in value)


def _number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def _whole(value):
    return isinstance(value, int) and not isinstance(value, bool)


def _colours(fault, prefix, fields, keys):
    """A fault for each of `keys` present in `fields` that is not a colour."""
    for key in keys:
        if key in fields and not _colour(fields[key]):
            fault(prefix + key, "a colour: three numbers from 0 to 1")


def _keys(fault, where, fields, allowed, required):
    for key in sorted(set(fields) - allowed):
        fault(where + key, "unknown field (known: %s)" % ", ".join(sorted(allowed)))
    for key in sorted(required - set(fields)):
        fault(where + key, "missing")


def _check(path, stem, fields, fault):
    if not isinstance(fields, dict):
        return fault("", "a food record is a JSON object")
    _keys(fault, "", fields, KEYS, KEYS)
    if fields.get("kind", stem) != stem:
        fault("kind", "\"%s\" differs from the file's name: a record is foods/KIND.json" % fields["kind"])
    if "words" in fields and not (isinstance(fields["words"], str) and fields["words"]):
        fault("words", "the food as the player says it, e.g. \"Steak\"")
    if "category" in fields and fields["category"] not in CATEGORIES:
        fault("category", "%s is not %s" % (json.dumps(fields["category"]), " or ".join(CATEGORIES)))
    if "cookSpeed" in fields and not (_number(fields["cookSpeed"]) and fields["cookSpeed"] > 0):
        fault("cookSpeed", "doneness gained per second: a number above 0")
    if "shape" in fields and not isinstance(fields["shape"], str):
        fault("shape", "the name of a shape")
    if "pickBox" in fields and not (isinstance(fields["pickBox"], list) and len(fields["pickBox"]) == 3 and
                                    all(_number(v) and v > 0 for v in fields["pickBox"])):
        fault("pickBox", "three sizes above 0, in metres")
    look = fields.get("look")
    if look is not None:
        if not isinstance(look, dict):
            return fault("look", "an object of colours")
        _keys(fault, "look.", look, LOOK_KEYS, {"raw", "wellDone"})
        if ("rare" in look) != ("medium" in look):
            fault("look", "rare and medium are given together or not at all")
        _colours(fault, "look.", look, ("raw", "wellDone", "rare", "medium"))
        part = look.get("part")
        if part is not None:
            if not isinstance(part, dict):
                return fault("look.part", "an object: name, raw, wellDone")
            _keys(fault, "look.part.", part, PART_KEYS, PART_KEYS)
            if "name" in part and not (isinstance(part["name"], str) and part["name"]):
                fault("look.part.name", "the part's name, e.g. \"fat\"")
            _colours(fault, "look.part.", part, ("raw", "wellDone"))
    box = fields.get("box")
    if box is not None:
        if not isinstance(box, dict):
            return fault("box", "an object: id, spot, free, unlockCost, refillCost")
        _keys(fault, "box.", box, BOX_KEYS, BOX_KEYS)
        if "id" in box and not (isinstance(box["id"], str) and box["id"]):
            fault("box.id", "the box's name in the player's record, e.g. \"meatBox\"")
        if "spot" in box and not _whole(box["spot"]):
            fault("box.spot", "a whole number: the box's place in the fridge")
        if "free" in box and not isinstance(box["free"], bool):
            fault("box.free", "true or false")
        for key in ("unlockCost", "refillCost"):
            if key in box and not (_whole(box[key]) and box[key] >= 0):
                fault("box." + key, "money: a whole number of 0 or more")


def load(folder=FOLDER):
    """Reads every record of `folder` into KINDS; Refused names each fault."""
    lines = []
    KINDS.clear()
    names = sorted(n for n in os.listdir(folder) if n.endswith(".json")) if os.path.isdir(folder) else []
    if not names:
        raise Refused(["%s: no food records (foods/KIND.json)" % folder])
    for name in names:
        path = os.path.join(folder, name)
        faults = []

        def fault(field, what):
            faults.append("%s: %s%s" % (path, field + ": " if field else "", what))
        try:
            with open(path) as f:
                fields = json.load(f)
        except (OSError, ValueError) as e:
            fault("", "not a readable JSON file (%s)" % e)
        else:
            _check(path, name[:-len(".json")], fields, fault)
        lines += faults
        if not faults:
            KINDS[name[:-len(".json")]] = Food(path, fields)
    if lines:
        raise Refused(lines)
