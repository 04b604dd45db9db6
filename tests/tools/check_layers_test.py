#!/usr/bin/env python3
"""tools/check_layers.py on small planted trees: each bad include is named with its line."""
import importlib.util
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "tools" / "check_layers.py"


def run(files):
    """The check's output lines and exit code on a tree of `files` (path -> text)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            file = Path(root) / path
            file.parent.mkdir(parents=True, exist_ok=True)
            file.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), "--root", root], capture_output=True, text=True)
        return done.stdout.splitlines(), done.returncode


class CheckLayers(unittest.TestCase):
    def test_a_tree_that_keeps_the_layers_passes(self):
        lines, code = run({
            "engine/ui/button.h": '#include "engine/scene/binding.h"\n#include "engine/ui/ui_element.h"\n',
            "engine/data/registry.h": '#include "engine/ui/ui.h"\n#include "engine/data/detail/blueprint.h"\n',
            "game/core/a.cpp": '#include "engine/data/data.h"\n#include <vector>\n',
            "app/main.cpp": '#include "game/core/a.h"\n',
            "game/flow/level.cpp": '#include "game/ui/panel.h"\n#include "game/kitchen/grill.h"\n#include "game/core/a.h"\n',
            "game/customers/customer.h": '#include "game/kitchen/plate.h"\n',
            "game/register.cpp": '#include "game/flow/level.h"\n#include "game/core/a.h"\n',
            "tests/engine/t.cpp": '#include "engine/data/detail/blueprint.h"\n#include "game/core/a.h"\n',
        })
        self.assertEqual((lines, code), ([], 0))

    def test_each_bad_include_is_named_with_its_file_and_line(self):
        cases = [
            ("engine/ui/button.h", '#include "engine/data/registry.h"',
             'engine/ui/button.h:2: #include "engine/data/registry.h": ui may not include data '
             "(ui may include: core, input, scene, loop, render, audio)"),
            ("engine/scene/world.h", '#include "engine/loop/engine.h"',
             'engine/scene/world.h:2: #include "engine/loop/engine.h": scene may not include loop '
             "(scene may include: core)"),
            ("engine/core/log.cpp", '#include "game/core/a.h"',
             'engine/core/log.cpp:2: #include "game/core/a.h": the engine never includes game/'),
            ("engine/core/log.cpp", '#include "app/cli.h"',
             'engine/core/log.cpp:2: #include "app/cli.h": the engine never includes app/'),
            ("game/flow/f.cpp", '#include "app/cli.h"',
             'game/flow/f.cpp:2: #include "app/cli.h": game/ never includes app/'),
            ("game/flow/f.cpp", '#include "engine/audio/detail/mixer.h"',
             'game/flow/f.cpp:2: #include "engine/audio/detail/mixer.h": engine/audio/detail/ is internal '
             "to audio; include engine/audio/audio.h"),
            ("tests/game/t.cpp", '#include "engine/loop/routine.h"',
             'tests/game/t.cpp:2: #include "engine/loop/routine.h": moved: include engine/scene/routine.h'),
            ("app/game_app.cpp", '#include "engine/render/gl/detail/texture_cache.h"',
             'app/game_app.cpp:2: #include "engine/render/gl/detail/texture_cache.h": engine/render/gl/detail/ '
             "is internal to render; include engine/render/gl/gl.h"),
            ("game/core/game_manager.h", '#include "game/flow/level_manager.h"',
             'game/core/game_manager.h:2: #include "game/flow/level_manager.h": game/core may not include '
             "game/flow (game/core may include: no other folder); declare the calls it needs as a face in "
             "game/core for game/flow to implement (game/core/face_ref.h)"),
            ("game/kitchen/fridge.cpp", '#include "game/ui/in_game_ui_controller.h"',
             'game/kitchen/fridge.cpp:2: #include "game/ui/in_game_ui_controller.h": game/kitchen may not include '
             "game/ui (game/kitchen may include: core, input, camera, audio); declare the calls it needs as a "
             "face in game/kitchen for game/ui to implement (game/core/face_ref.h)"),
            ("game/kitchen/plate.cpp", '#include "game/customers/customer.h"',
             'game/kitchen/plate.cpp:2: #include "game/customers/customer.h": game/kitchen may not include '
             "game/customers (game/kitchen may include: core, input, camera, audio); declare the calls it needs "
             "as a face in game/kitchen for game/customers to implement (game/core/face_ref.h)"),
            ("game/sauce/s.cpp", '#include "game/core/a.h"',
             'game/sauce/s.cpp:2: #include "game/core/a.h": game/sauce is not in the table of the game\'s '
             "layers in tools/check_layers.py"),
            ("tests/game/t.cpp", '#include "game/flow/level_state.h"',
             'tests/game/t.cpp:2: #include "game/flow/level_state.h": moved: include game/core/level_state.h'),
        ]
        for path, include, expected in cases:
            with self.subTest(path=path, include=include):
                lines, code = run({path: "#pragma once\n" + include + "\n"})
                self.assertEqual((lines, code), ([expected], 1))

    def test_a_circle_in_the_table_is_found(self):
        spec = importlib.util.spec_from_file_location("check_layers", CHECK)
        check = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(check)
        self.assertIsNone(check.cycle_in(check.LAYERS))
        self.assertIsNone(check.cycle_in(check.GAME_LAYERS))
        self.assertEqual(check.cycle_in({"a": ["b"], "b": ["c"], "c": ["a"]}), ["a", "b", "c", "a"])
        self.assertIsNone(check.cycle_in({"a": ["b", "c"], "b": ["c"], "c": []}))

    def test_a_circle_in_the_games_table_is_named(self):
        spec = importlib.util.spec_from_file_location("check_layers", CHECK)
        check = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(check)
        with tempfile.TemporaryDirectory() as root:
            faults = check.faults_in(Path(root), check.LAYERS, {**check.GAME_LAYERS, "core": ["flow"]})
        self.assertEqual(faults, ["tools/check_layers.py: GAME_LAYERS has a cycle: core -> flow -> core"])

    def test_the_readme_shows_both_tables(self):
        tables = subprocess.run([sys.executable, str(CHECK), "--table"], capture_output=True, text=True).stdout
        engine, game = tables.strip().split("\n\n")
        lines, code = run({"README.md": engine + "\n"})
        self.assertEqual((lines, code), (["README.md: a table of layers differs from tools/check_layers.py; "
                                          "paste the output of tools/check_layers.py --table"], 1))
        self.assertEqual(run({"README.md": engine + "\n\n" + game + "\n"}), ([], 0))

    def test_the_tree_itself_keeps_the_layers(self):
        done = subprocess.run([sys.executable, str(CHECK)], capture_output=True, text=True)
        self.assertEqual((done.stdout, done.returncode), ("", 0))


if __name__ == "__main__":
    unittest.main()
