#!/usr/bin/env python3
"""Writes Ember's game content under assets/: layers, materials, the pouch and food meshes, the
food and customer controllers, the orders and their pictures, the interface's icons, the web
app's icons (web/, not packed into the game's data), the prefabs and the three game scenes.
Run from anywhere: python3 tools/authoring/author_assets.py. The files it writes are the
authored data; edit this script (or a food's record in foods/) and run it again rather than
editing them by hand.
With --check it writes into a temporary folder instead and fails, naming the files, where
assets/ differs from what it would write. --foods DIR reads the food records from DIR instead of
foods/, --assets DIR writes (or checks) DIR instead of assets/. What it cannot place (a box with
no spot in the fridge, a shape with no mesh or no picture, an order of a food with no record) is
refused, one line each, before anything is written."""
import argparse
import filecmp
import json
import os
import shutil
import struct
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import food_meshes  # noqa: E402
import foods  # noqa: E402
import icons  # noqa: E402
import look  # noqa: E402
import menu  # noqa: E402
import mesh_binary  # noqa: E402
import order_pictures  # noqa: E402
import prefabs  # noqa: E402
import scenes  # noqa: E402
import web_icons  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

LAYERS = {"0": "Default", "8": "Food", "9": "Slots", "10": "MovementArea", "11": "FridgeBox", "12": "FridgeBody",
          "13": "Board", "14": "FirewoodPick", "15": "Coal", "16": "Firewood", "17": "Grill", "18": "Customer"}


WRITTEN = []


def target(path):
    WRITTEN.append(path)
    full = os.path.join(ASSETS, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    return full


def write(path, data, compact=False):
    with open(target(path), "w") as f:
        if compact:
            f.write(json.dumps(data, separators=(",", ":")) + "\n")
        else:
            json.dump(data, f, indent=1)
            f.write("\n")


def write_mesh(path, mesh):
    """The mesh file and, beside it, its binary made from the text just written."""
    text = json.dumps(mesh, separators=(",", ":")) + "\n"
    with open(target(path), "w") as f:
        f.write(text)
    with open(target(path[:-len(".json")] + ".mesh"), "wb") as f:
        f.write(mesh_binary.encode(text))


def png(path, width, height, pixel):
    """An RGBA PNG from pixel(x, y) -> (r, g, b, a) in 0-255, y down."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(target(path), "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def author():
    write("layers.json", LAYERS)
    for name, material in look.materials().items():
        write("materials/%s.json" % name, material)
    write_mesh("meshes/pouch.json", look.pouch_mesh())
    for path, mesh in food_meshes.mesh_files().items():
        write_mesh(path, mesh)
    for path, size, pixel in icons.pictures() + web_icons.pictures():
        png(path, size, size, pixel)
    write("anim/food.json", look.food_controller())
    write("anim/customer.json", look.customer_controller())
    write("anim/emoji.json", look.emoji_controller())
    write("anim/plate.json", look.plate_controller())
    for name, (kinds, doneness) in menu.ORDERS.items():
        write("records/orders/%s.json" % name, {"record": "SO_Recepie", "fields": {
            "foodType": kinds, "foodCookStatus": doneness, "recepieImage": "textures/orders/%s.png" % name}})
        png("textures/orders/%s.png" % name, order_pictures.SIZE, order_pictures.SIZE,
            order_pictures.picture(kinds, doneness))
    customers = [prefabs.customer(n, look_, lines) for n, (look_, lines) in menu.CUSTOMERS.items()]
    for p in prefabs.all_prefabs(customers):
        write("prefabs/%s.json" % p["prefab"], p)
    for kind, food in foods.KINDS.items():
        write("records/foods/%s.json" % kind, {"record": "FoodRecord", "fields": {
            "foodType": kind, "foodCategory": food.category, "words": food.words}})
        p = prefabs.fridge_box(kind, food.box.id)
        write("prefabs/%s.json" % p["prefab"], p)
    for index, levels in menu.LEVELS.items():
        curve, final = menu.simulate(list(zip(levels, menu.REWARDS)))
        if not CHECKING:
            print("scene %d: money before each level %s, after the list %d" % (index, curve, final))
        name, data = scenes.scene(index)
        write("scenes/%s.json" % name, data)


# Folders whose files the script writes: a file there that it no longer writes is stale,
# unless it is one of the few written by hand.
OWNED_FOLDERS = ("materials", "meshes", "prefabs", "records/foods", "records/orders", "textures/orders", "web")
HAND_MADE = {"prefabs/pause_panel.json"}
CHECKING = False


def check():
    """Differences between assets/ and a fresh run, as one line per file."""
    global ASSETS, CHECKING
    real = ASSETS
    scratch = tempfile.mkdtemp(prefix="ember-authoring-")
    ASSETS, CHECKING = scratch, True
    try:
        author()
        faults = []
        for path in sorted(set(WRITTEN)):
            mine = os.path.join(real, path)
            if not os.path.exists(mine):
                faults.append("assets/%s: missing (the script writes it)" % path)
            elif not filecmp.cmp(mine, os.path.join(scratch, path), shallow=False):
                faults.append("assets/%s: differs from what the script writes" % path)
        for folder in OWNED_FOLDERS:
            owned = os.path.join(real, folder)
            for name in sorted(os.listdir(owned)) if os.path.isdir(owned) else []:
                path = "%s/%s" % (folder, name)
                if path not in WRITTEN and path not in HAND_MADE:
                    faults.append("assets/%s: stale (the script no longer writes it)" % path)
        return faults
    finally:
        ASSETS, CHECKING = real, False
        shutil.rmtree(scratch)


def placement_faults():
    """What the loaded foods and the menu ask for that the kitchen has no place for."""
    out = []
    spots = len(scenes.BOX_SPOTS)
    taken = {}
    for kind, food in foods.KINDS.items():
        if food.shape not in food_meshes.BUILDERS:
            out.append("%s: shape: \"%s\" has no mesh (the shapes of food_meshes.BUILDERS: %s)"
                       % (food.path, food.shape, ", ".join(food_meshes.BUILDERS)))
        elif food.shape not in order_pictures.PARTS:
            out.append("%s: shape: \"%s\" has no picture (order_pictures.PARTS draws %s)"
                       % (food.path, food.shape, ", ".join(order_pictures.PARTS)))
        elif (food.part is None) != all(food_meshes.sub_mesh_count(food.shape, layer) == 1
                                        for layer in food_meshes.LAYERS):
            out.append("%s: look.part: the shape \"%s\" %s" % (food.path, food.shape, (
                "draws a second part, which needs its colours" if food.part is None else "has no second part to colour")))
        spot = food.box.spot
        if not 0 <= spot < spots:
            out.append("%s: box.spot: %d is not a place in the fridge, which holds %d boxes (spots 0 to %d)"
                       % (food.path, spot, spots, spots - 1))
        elif spot in taken:
            out.append("%s: box.spot: %d is taken by %s's box" % (food.path, spot, taken[spot]))
        else:
            taken[spot] = kind
    ids = {}
    for kind, food in foods.KINDS.items():
        if food.box.id in ids:
            out.append("%s: box.id: %s is %s's box already" % (food.path, food.box.id, ids[food.box.id]))
        ids.setdefault(food.box.id, kind)
    if len(foods.KINDS) > spots:
        out.append("%s: %d foods, each with its box, but the fridge holds %d" % (foods.FOLDER, len(foods.KINDS), spots))
    return out + menu.faults(order_pictures.LAYOUTS)


def main(argv):
    global ASSETS
    parser = argparse.ArgumentParser(prog="author_assets.py", description="Writes Ember's game content.")
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--foods", default=foods.FOLDER, help="the folder of the food records")
    parser.add_argument("--assets", default=ASSETS, help="the assets folder to write or check")
    args = parser.parse_args(argv)
    ASSETS = args.assets
    foods.FOLDER = args.foods
    try:
        foods.load(args.foods)
    except foods.Refused as refused:
        faults = refused.lines
    else:
        faults = placement_faults()
    if faults:
        for line in faults:
            print("author_assets: " + line, file=sys.stderr)
        return 1
    if args.check:
        faults = check()
        for line in faults:
            print(line, file=sys.stderr)
        if faults:
            print("author_assets: %d generated file(s) out of date; run python3 tools/authoring/author_assets.py"
                  % len(faults), file=sys.stderr)
            return 1
        print("author_assets: assets/ matches the script (%d files)" % len(set(WRITTEN)))
        return 0
    author()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
