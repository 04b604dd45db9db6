#!/usr/bin/env python3
"""A food is its record: the authoring refuses, naming the record, what it cannot place (a ninth
fridge box, a shape with no picture), and a new food written as a record alone is authored into
an assets folder that --check accepts and that the bot plays, serving it.
Usage: food_records_test.py --ember PATH/TO/ember"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
AUTHOR = os.path.join(ROOT, "tools", "authoring", "author_assets.py")
FOODS = os.path.join(ROOT, "tools", "authoring", "foods")
EMBER = None

# A new side food in the onion's place (its kind, its fridge spot): its own words, colours, cook
# speed, box and costs, drawn with the sausage's shape.
CORN = {
    "kind": "onion", "words": "Corn", "category": "sideFood", "cookSpeed": 0.2, "shape": "sausage",
    "pickBox": [0.24, 0.06, 0.08],
    "look": {"raw": [0.98, 0.86, 0.3], "wellDone": [0.8, 0.55, 0.16]},
    "box": {"id": "cornBox", "spot": 6, "free": False, "unlockCost": 800, "refillCost": 30},
}


def author(*args):
    return subprocess.run([sys.executable, AUTHOR, *args], capture_output=True, text=True, timeout=600)


class FoodRecords(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="ember-food-records-")
        self.foods = os.path.join(self.dir, "foods")
        shutil.copytree(FOODS, self.foods)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def write_food(self, name, record):
        path = os.path.join(self.foods, name + ".json")
        with open(path, "w") as f:
            json.dump(record, f)
        return path

    def refused(self, *lines):
        """The authoring exits 1 with exactly these lines and writes nothing."""
        out = os.path.join(self.dir, "assets")
        run = author("--foods", self.foods, "--assets", out)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        self.assertEqual(run.stderr.splitlines(), ["author_assets: " + line for line in lines])
        self.assertFalse(os.path.exists(out), "nothing is written when a record is refused")

    def test_a_ninth_box_is_refused_naming_its_record(self):
        path = self.write_food("chicken2", dict(CORN, kind="chicken2", box=dict(CORN["box"], id="chicken2Box", spot=8)))
        self.refused("%s: box.spot: 8 is not a place in the fridge, which holds 8 boxes (spots 0 to 7)" % path,
                     "%s: 9 foods, each with its box, but the fridge holds 8" % self.foods)

    def test_a_box_on_a_taken_spot_is_refused(self):
        self.write_food("onion", dict(CORN, box=dict(CORN["box"], spot=2)))
        self.refused("%s: box.spot: 2 is taken by onion's box" % os.path.join(self.foods, "pepper.json"))

    def test_a_shape_with_no_picture_or_mesh_is_refused(self):
        path = self.write_food("onion", dict(CORN, shape="cob"))
        run = author("--foods", self.foods, "--assets", os.path.join(self.dir, "assets"))
        self.assertEqual(run.returncode, 1)
        self.assertEqual(run.stderr.splitlines(), [
            "author_assets: %s: shape: \"cob\" has no mesh (the shapes of food_meshes.BUILDERS: meat, fish, sausage, "
            "chicken, pepper, eggplant, onion)" % path])

    def test_a_shape_with_a_mesh_but_no_picture_is_refused(self):
        # In process: a shape whose picture is missing from the picture table.
        sys.path.insert(0, os.path.dirname(AUTHOR))
        import author_assets
        import foods
        import order_pictures
        foods.load(self.foods)
        drawn = order_pictures.PARTS.pop("onion")
        try:
            self.assertEqual(author_assets.placement_faults(), [
                "%s: shape: \"onion\" has no picture (order_pictures.PARTS draws meat, fish, sausage, chicken, pepper, "
                "eggplant)" % os.path.join(self.foods, "onion.json")])
        finally:
            order_pictures.PARTS["onion"] = drawn

    def test_a_record_with_faults_names_each_field(self):
        path = self.write_food("onion", dict(CORN, category="vegetable", cookSpeed=0, colour="red"))
        self.refused("%s: colour: unknown field (known: box, category, cookSpeed, kind, look, pickBox, shape, words)" % path,
                     "%s: category: \"vegetable\" is not mainFood or sideFood" % path,
                     "%s: cookSpeed: doneness gained per second: a number above 0" % path)

    def test_an_order_of_a_food_without_a_record_is_refused(self):
        os.remove(os.path.join(self.foods, "chicken.json"))
        run = author("--foods", self.foods, "--assets", os.path.join(self.dir, "assets"))
        self.assertEqual(run.returncode, 1)
        self.assertIn("author_assets: menu.ORDERS[chicken_medium]: chicken has no food record (foods/chicken.json)",
                      run.stderr.splitlines())

    def test_a_box_no_good_player_can_pay_for_is_refused_naming_the_level(self):
        self.write_food("onion", dict(CORN, box=dict(CORN["box"], unlockCost=100000)))
        run = author("--foods", self.foods, "--assets", os.path.join(self.dir, "assets"))
        self.assertEqual(run.returncode, 1)
        lines = run.stderr.splitlines()
        self.assertEqual(len(lines), 3, run.stderr)
        for index, line in zip((1, 2, 3), lines):
            self.assertRegex(line, r"^author_assets: menu\.LEVELS\[%d\]: level 6: the onion box costs 100000, "
                                   r"a good player has \d+$" % index)

    def test_a_new_food_from_its_record_alone_is_authored_checked_and_served(self):
        self.write_food("onion", CORN)
        assets = os.path.join(self.dir, "assets")
        shutil.copytree(os.path.join(ROOT, "assets"), assets)
        wrote = author("--foods", self.foods, "--assets", assets)
        self.assertEqual(wrote.returncode, 0, wrote.stderr)
        checked = author("--foods", self.foods, "--assets", assets, "--check")
        self.assertEqual(checked.returncode, 0, checked.stderr)
        with open(os.path.join(assets, "records", "foods", "onion.json")) as f:
            self.assertEqual(json.load(f)["fields"]["words"], "Corn")
        with open(os.path.join(assets, "prefabs", "food_onion.json")) as f:
            food = json.load(f)["root"]["components"][2]["fields"]
        self.assertEqual((food["cookSpeed"], food["foodCategory"]), (0.2, "sideFood"))

        # The seventh level of the first kitchen orders a steak with the new side; the player
        # can pay for the new box.
        data = os.path.join(self.dir, "data")
        os.mkdir(data)
        record = {"moneyAmount": 5000, "currentLevelIndex": 6,
                  "unlockedFridgeBoxes": ["meatBox", "salmonBox", "pepperBox", "eggPlantBox"]}
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump({"udata": json.dumps(record, separators=(",", ":"))}, f)
        log = os.path.join(self.dir, "ember.log")
        run = subprocess.run([EMBER, "--assets", assets, "--data-dir", data, "--headless", "--autoplay", "1",
                              "--fixed-dt", "--seed", "1", "--log", log], capture_output=True, text=True, timeout=600)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        # Three stars: the plate held the steak and the corn; 800 went on the corn's box.
        self.assertEqual(run.stdout, "ember: 1 level played, 3 of 3 stars, 350 earned, money now 4550\n")
        with open(os.path.join(data, "settings.json")) as f:
            stored = json.loads(json.load(f)["udata"])
        self.assertIn("cornBox", stored["unlockedFridgeBoxes"], "the bot unlocked the new food's box to serve it")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--ember", required=True)
    args, rest = parser.parse_known_args()
    EMBER = args.ember
    unittest.main(argv=[sys.argv[0]] + rest)
