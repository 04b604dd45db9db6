#!/usr/bin/env python3
"""Checks that the includes of engine/, game/ and app/ keep to the layers.

Rules: the engine never includes game/ or app/; game/ never includes app/; inside the
engine a module includes only the modules LAYERS allows it, and inside the game a folder only
the folders GAME_LAYERS allows it (both tables are checked to have no cycle, so every edge
points down; the files at the top of game/ may include every folder); a header under a
module's detail/ folder is included by that module alone. An include of a header that moved
names the one to include instead; the tests and benchmarks are read for that rule only.

Prints one line per fault, "FILE:LINE: #include "X": what is wrong", and exits 1 when there
is any. `--table` prints the tables as the README shows them.
"""
import argparse
import re
import sys
from pathlib import Path

# Each engine module and the modules it may include (besides itself).
LAYERS = {
    "core": [],
    "input": ["core"],
    "platform": ["core"],
    "store": ["core"],
    "scene": ["core"],
    "anim": ["core", "scene"],
    "path": ["core", "scene"],
    "loop": ["core", "input", "scene"],
    "physics": ["core", "scene", "loop"],
    "sdk": ["core", "scene", "loop"],
    "audio": ["core", "platform", "store", "loop"],
    "render": ["core", "input", "platform", "store", "scene", "loop"],
    "ui": ["core", "input", "scene", "loop", "render", "audio"],
    "data": ["core", "scene", "loop", "anim", "path", "physics", "sdk", "render", "ui"],
}

# Each folder of the game and the folders it may include (besides itself): the game's words,
# input, views and sounds at the bottom; the stations, the kitchen and the customers (who hold
# a plate of the kitchen) above them; the screens above those; the level flow, which drives
# them all, on top. A lower folder reaches a higher one through a face it declares and the
# higher one implements (game/core/face_ref.h), handed to it by the scene.
GAME_LAYERS = {
    "core": [],
    "input": ["core"],
    "camera": ["core"],
    "audio": ["core"],
    "stations": ["core", "input", "camera", "audio"],
    "kitchen": ["core", "input", "camera", "audio"],
    "customers": ["core", "input", "camera", "audio", "kitchen"],
    "ui": ["core", "input", "camera", "audio", "stations", "kitchen", "customers"],
    "flow": ["core", "input", "camera", "audio", "stations", "kitchen", "customers", "ui"],
}

# Headers that moved, and where they went.
MOVED = {
    "engine/loop/routine.h": "engine/scene/routine.h",
    "game/flow/level_state.h": "game/core/level_state.h",
    "engine/render/gl/gl_api.h": "engine/platform/gl_api.h",
    "engine/data/binding.h": "engine/scene/binding.h (the Binding) or engine/data/binding_codec.h (reading one)",
    "engine/audio/audio_command.h": "engine/audio/detail/audio_command.h",
    "engine/audio/driver_chatter.h": "engine/audio/detail/driver_chatter.h",
    "engine/audio/mixer.h": "engine/audio/detail/mixer.h",
    "engine/audio/wav_file.h": "engine/audio/detail/wav_file.h",
    "engine/data/blueprint.h": "engine/data/detail/blueprint.h",
    "engine/data/blueprint_builder.h": "engine/data/detail/blueprint_builder.h",
    "engine/data/blueprint_parser.h": "engine/data/detail/blueprint_parser.h",
    "engine/data/engine_types.h": "engine/data/detail/engine_types.h",
    "engine/data/physics_types.h": "engine/data/detail/physics_types.h",
    "engine/data/primitive_mesh.h": "engine/data/detail/primitive_mesh.h",
    "engine/data/render_anim_types.h": "engine/data/detail/render_anim_types.h",
    "engine/data/scene_asset.h": "engine/data/detail/scene_asset.h",
    "engine/input/input_frame_builder.h": "engine/input/detail/input_frame_builder.h",
    "engine/physics/bullet_math.h": "engine/physics/detail/bullet_math.h",
    "engine/physics/world_pose.h": "engine/physics/detail/world_pose.h",
    **{f"engine/render/gl/{name}.h": f"engine/render/gl/detail/{name}.h"
       for name in ("frame_target", "gpu_mesh", "mesh_cache", "overlay_renderer", "particle_renderer",
                    "shader_program", "shadow_map", "texture_cache")},
}

CHECKED = ("engine", "game", "app")
MOVES_ONLY = ("tests", "bench")
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def cycle_in(layers):
    """A list of modules that include each other in a circle, or None."""
    def visit(module, trail):
        if module in trail:
            return trail[trail.index(module):] + [module]
        for below in layers.get(module, []):
            found = visit(below, trail + [module])
            if found:
                return found
        return None

    for module in layers:
        found = visit(module, [])
        if found:
            return found
    return None


def folder_in(top, path):
    """"data" for engine/data/x.h with top "engine"; None for a file at the top or outside."""
    parts = path.split("/")
    return parts[1] if len(parts) > 2 and parts[0] == top else None


def engine_module(path):
    """"data" for engine/data/x.h; None outside the engine."""
    return folder_in("engine", path)


def game_fault(source, included, game_layers):
    """What is wrong with a game file including a game header, or None."""
    here, into = folder_in("game", source), folder_in("game", included)
    if here is None or into is None or here == into:
        return None
    if here not in game_layers:
        return f"game/{here} is not in the table of the game's layers in tools/check_layers.py"
    if into not in game_layers[here]:
        allowed = ", ".join(game_layers[here]) or "no other folder"
        return (f"game/{here} may not include game/{into} (game/{here} may include: {allowed}); "
                f"declare the calls it needs as a face in game/{here} for game/{into} to implement "
                "(game/core/face_ref.h)")
    return None


def include_fault(source, included, layers, game_layers):
    """What is wrong with `source` including `included` (paths from the root), or None."""
    if included in MOVED:
        return f"moved: include {MOVED[included]}"
    top = source.split("/")[0]
    if top in MOVES_ONLY:
        return None
    target = included.split("/")[0]
    if top == "engine" and target in ("game", "app"):
        return f"the engine never includes {target}/"
    if top == "game" and target == "app":
        return "game/ never includes app/"
    if top == "game" and target == "game":
        return game_fault(source, included, game_layers)
    if target != "engine":
        return None
    into = engine_module(included)
    if "/detail/" in included and engine_module(source) != into:
        folder = included.split("/detail/")[0]
        public = f"{folder}/{folder.split('/')[-1]}.h"
        return f"{folder}/detail/ is internal to {into}; include {public}"
    here = engine_module(source)
    if here is None or into is None or here == into:
        return None
    if here not in layers:
        return f"engine/{here} is not in the table of layers in tools/check_layers.py"
    if into not in layers[here]:
        allowed = ", ".join(layers[here]) or "no other module"
        return f"{here} may not include {into} ({here} may include: {allowed})"
    return None


def faults_in(root, layers, game_layers):
    faults = []
    for name, table in (("LAYERS", layers), ("GAME_LAYERS", game_layers)):
        cycle = cycle_in(table)
        if cycle:
            faults.append(f"tools/check_layers.py: {name} has a cycle: " + " -> ".join(cycle))
    for top in CHECKED + MOVES_ONLY:
        for file in sorted((root / top).rglob("*")):
            if file.suffix not in SOURCE_SUFFIXES or not file.is_file():
                continue
            source = file.relative_to(root).as_posix()
            for number, line in enumerate(file.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                fault = include_fault(source, match.group(1), layers, game_layers)
                if fault:
                    faults.append(f'{source}:{number}: #include "{match.group(1)}": {fault}')
    return faults


def table_text(layers, heading="module"):
    rows = [f"| {heading} | may include |", "|---|---|"]
    rows += [f"| `{module}` | {', '.join(f'`{m}`' for m in below) or '-'} |" for module, below in layers.items()]
    return "\n".join(rows)


def tables_text():
    """The engine's table and the game's, as the README shows them."""
    return [table_text(LAYERS), table_text(GAME_LAYERS, "game folder")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent,
                        help="the source tree (default: this one)")
    parser.add_argument("--table", action="store_true", help="print the tables of layers as the README shows them")
    args = parser.parse_args()
    if args.table:
        print("\n\n".join(tables_text()))
        return 0
    faults = faults_in(args.root, LAYERS, GAME_LAYERS)
    readme = args.root / "README.md"
    if readme.is_file() and any(table not in readme.read_text() for table in tables_text()):
        faults.append("README.md: a table of layers differs from tools/check_layers.py; "
                      "paste the output of tools/check_layers.py --table")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
