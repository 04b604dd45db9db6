#!/usr/bin/env python3
"""Runs the benchmark programs of a build and prints one table of ratios, each measured side
by side within one run of its program, with the target where there is one. With --json FILE
the same rows are written as JSON: a list of {"row", "value", "unit", "target", "met", "detail"}.

Usage: bench/table.py BUILD_DIR [--json FILE]
"""
import argparse
import json
import subprocess
import sys
from pathlib import Path


def run(program: Path) -> dict:
    """The program's benchmarks by name, each a dict of its counters and times."""
    out = subprocess.run([str(program), "--benchmark_format=json"], capture_output=True, text=True)
    if out.returncode != 0:
        sys.exit(f"{program.name} failed ({out.returncode}): {out.stderr.strip()[-500:]}")
    runs = {}
    for b in json.loads(out.stdout)["benchmarks"]:
        name = b["name"].split("/iterations")[0].replace("/manual_time", "")
        runs[name] = b
    return runs


class Table:
    def __init__(self):
        self.rows = []

    def add(self, row, value, unit="x", target=None, detail=""):
        """`target` is (">=" or "<=", bound) or None."""
        met = None
        if target and value is not None:
            met = value >= target[1] if target[0] == ">=" else value <= target[1]
        self.rows.append({"row": row, "value": value, "unit": unit,
                          "target": f"{target[0]} {target[1]}" if target else "",
                          "met": met, "detail": detail})

    def skipped(self, row, why):
        self.rows.append({"row": row, "value": None, "unit": "", "target": "", "met": None, "detail": why})

    def print(self):
        width = max(len(r["row"]) for r in self.rows)
        for r in self.rows:
            value = "-" if r["value"] is None else f"{r['value']:.3g}{'' if r['unit'] == 'x' else ' ' + r['unit']}"
            mark = {True: "met", False: "NOT MET", None: ""}[r["met"]]
            print(f"{r['row']:<{width}}  {value:>12}  {r['target']:>8}  {mark:<7}  {r['detail']}")


def error_of(b):
    return b.get("error_message") if b.get("error_occurred") else None


def physics(table, runs):
    sizes = sorted(int(n.split("/")[1]) for n in runs if n.startswith("BM_PhysicsStepVsBareBullet/"))
    step = {}
    for n in sizes:
        b = runs[f"BM_PhysicsStepVsBareBullet/{n}"]
        if error_of(b):
            table.skipped(f"physics step, {n} coals / bare Bullet", error_of(b))
            continue
        step[n] = b["ours_ms_per_step"]
        same = "same result" if b["same_result"] == 1 else "RESULTS DIFFER"
        table.add(f"physics step, {n} coals / bare Bullet", b["ratio"], target=("<=", 1.1),
                  detail=f"{b['ours_ms_per_step']:.3f} ms against {b['bare_ms_per_step']:.3f} ms a step; {same}")
    for n in sizes:
        if n in step and 2 * n in step:
            table.add(f"physics step, {2 * n} coals / {n} coals", step[2 * n] / step[n])
    for name, b in runs.items():
        if name.startswith("BM_RaycastThroughPile/") and not error_of(b):
            table.add(f"raycast through {name.split('/')[1]} coals / bare Bullet", b["ratio"])


def frames(table, runs):
    play = runs.get("BM_Autoplay/null")
    if play and not error_of(play):
        table.add("headless autoplay in process, game time / wall time", play["game_over_wall"],
                  detail=f"{play['levels_played']:.0f} levels, {play['game_s']:.1f} s of game in {play['wall_s']:.2f} s; "
                         "the bench's own engine and bot, without the executable's start-up and shutdown")
    for name, b in runs.items():
        if not name.startswith("BM_Frame/null/") or error_of(b):
            continue
        state = name.split("/")[2]
        table.add(f"headless frame p99, {state}", b["p99_us"] / 1e3, unit="ms",
                  detail=f"p50 {b['p50_us'] / 1e3:.3f}, p90 {b['p90_us'] / 1e3:.3f}, max {b['max_us'] / 1e3:.3f} ms "
                         f"over {b['frames']:.0f} frames")
    for name, b in runs.items():
        if not name.startswith("BM_CoalPile/"):
            continue
        coals = name.split("/")[1]
        if error_of(b):
            table.skipped(f"whole frame, {coals} coals", error_of(b))
            continue
        target = ("<=", 16.7) if coals == "400" else None
        table.add(f"whole frame max, {coals} coals in the grill", b["max_us"] / 1e3, unit="ms", target=target,
                  detail=f"p50 {b['p50_us'] / 1e3:.2f}, p99 {b['p99_us'] / 1e3:.2f} ms over 8 s of the pile at rest, "
                         f"every coal checked in the bed (where a real pour of {b['real_pour']:.0f} lies, "
                         f"y {b['bed_y']:.2f}) after 3 s of falling")


def startup(table, runs):
    play = runs.get("BM_HeadlessRunAsAUserRunsIt")
    if play and error_of(play):
        table.skipped("headless run as a user runs it", error_of(play))
    elif play:
        table.add("headless run as a user runs it, game time / CPU time", play["game_over_cpu"], target=(">=", 500),
                  detail=f"ember --headless --autoplay 10 --fixed-dt --seed 1 --frames 18000: {play['game_s']:.0f} s of game "
                         f"in {play['cpu_s']:.2f} CPU s; {play['game_over_wall']:.0f}x game time / wall time")
    b = runs.get("BM_StartUpVsBareWindow")
    if not b:
        return
    if error_of(b):
        table.skipped("start-up", error_of(b))
        return
    table.add("start-up to first GL frame / bare GL window", b["gl_ratio"], target=("<=", 3),
              detail=f"{b['gl_ms']:.0f} ms against {b['bare_ms']:.0f} ms; both offscreen GL 3.3, a 4x multisampled "
                     "540x960 target resolved, read back and written as PNG")
    table.add("headless start-up / bare headless program", b["headless_ratio"], target=("<=", 3),
              detail=f"{b['headless_ms']:.0f} ms against {b['bare_headless_ms']:.0f} ms; neither makes GL: "
                     "the floor starts SDL without video and steps a Bullet world")
    table.add("peak resident through level 1 / bare GL window", b["rss_ratio"], target=("<=", 2),
              detail=f"{b['level1_rss_MB']:.0f} MiB against {b['bare_rss_MB']:.0f} MiB, both with offscreen GL")


def load(table, runs):
    for name, b in sorted(runs.items()):
        if not name.startswith("BM_SceneLoadVsJsonParse/"):
            continue
        _, kind, index = name.split("/")
        if error_of(b):
            table.skipped(f"scene {index} {kind} load", error_of(b))
            continue
        table.add(f"scene {index} {kind} load / reading its files as the game does", b["ratio_as_read"],
                  target=("<=", 2) if kind == "cold" else None,
                  detail=f"{b['load_ms']:.2f} ms against {b['as_read_ms']:.2f} ms for {b['files']:.0f} files, {b['kB']:.0f} kB "
                         f"(scenes/ listed and each file's start read for its build index, JSON parsed, mesh binaries read as "
                         f"the game reads them); "
                         f"{b['ratio']:.2f}x a bare parse of every file's JSON")
    instances(table, runs)


def instances(table, runs):
    b = runs.get("BM_PrefabInstances")
    if not b:
        return
    if error_of(b):
        table.skipped("prefab instances", error_of(b))
        return
    table.add("prefab instances, load and tear-down of 40k / of 10k", b["ratio"], target=("<=", 8),
              detail=f"{b['ms_40k']:.0f} ms against {b['ms_10k']:.0f} ms; instances of a prefab with children and a "
                     "nested prefab, named, placed, overridden, each naming the one before; 4 is linear, 16 "
                     "quadratic (the 40k scene's 200k objects also grow the heap and miss the caches more)")


def save(table, runs):
    b = runs.get("BM_SavePlayerVsBareWrite")
    if not b:
        return
    if error_of(b):
        table.skipped("durable save", error_of(b))
        return
    table.add("durable save / bare write+fsync+rename+dir fsync", b["ratio"],
              detail=f"{b['save_us']:.0f} us against {b['bare_us']:.0f} us")
    small, large = runs.get("BM_OpenSettingsOfManyKeys/20000"), runs.get("BM_OpenSettingsOfManyKeys/40000")
    if small and large and not error_of(small) and not error_of(large):
        table.add("settings file open, 40000 keys / 20000 keys", large["real_time"] / small["real_time"],
                  target=("<=", 3),
                  detail=f"{large['real_time']:.1f} ms against {small['real_time']:.1f} ms "
                         f"({large['keys_read']:.0f} and {small['keys_read']:.0f} keys read); 4 when the read is quadratic")


def references(table, runs):
    small, large = runs.get("BM_SceneReferences/4000"), runs.get("BM_SceneReferences/8000")
    if not small or not large:
        return
    if error_of(small) or error_of(large):
        table.skipped("scene references, 8000 / 4000 objects", error_of(small) or error_of(large))
        return
    table.add("scene references, 8000 / 4000 objects", large["real_time"] / small["real_time"], target=("<=", 3),
              detail=f"{large['real_time']:.1f} ms against {small['real_time']:.1f} ms a load; "
                     "4 when each look-up walks the roots or the siblings")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", type=Path)
    parser.add_argument("--json", type=Path)
    args = parser.parse_args()
    bench = args.build / "bench"
    table = Table()
    for program, fill in [("bench_physics", physics), ("bench_frame", frames), ("bench_startup", startup),
                          ("bench_load", load), ("bench_references", references),
                          ("bench_save", save)]:
        print(f"running {program} ...", file=sys.stderr, flush=True)
        fill(table, run(bench / program))
    table.print()
    if args.json:
        args.json.write_text(json.dumps(table.rows, indent=1) + "\n")


if __name__ == "__main__":
    main()
