"""Where the browser's frames go: a CPU profile of the page's main thread over DevTools.

By default while the title screen draws: the frames a second it drew meanwhile, and the share of
the profiled time spent asking WebGL for its state (getParameter, isEnabled and emscripten's
glGet* wrappers around them): each such call waits for the GPU process to catch up.
With --bot: the whole bot run of bench/web/frame_cost.py, its frames' time split into the parts
a native profile of the same run is split into (each sample counts for the first part its
stack holds), and the functions with the most time of their own. Function names need a page
linked with emcc's --profiling-funcs.
Usage: frame_profile.py --page-dir build-web [--seconds 8] | --bot [--levels 2] [--seed 3] [--runs 3]
"""
import argparse
import asyncio
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from devtools import Browser  # noqa: E402
from web_play_test import serve  # noqa: E402

STATE_QUERIES = ("getParameter", "isEnabled", "getIntegerv", "glGetIntegerv", "glGetBooleanv", "glGetFloatv",
                 "glIsEnabled", "emscriptenWebGLGet", "getError", "glGetError")


# The parts of a frame, first match wins, each a pattern of the names on a sample's stack.
FRAME = r"GameRun::frame\b"
PARTS = (
    ("console writes", r"^(console\.log|print|printChar|_fd_write|fd_write)$|^Module\.print"),
    ("drawing", r"RenderModule::render\b|Renderer::|ImGui::Render|_gl[A-Z]"),
    ("physics step (Bullet)", r"btDiscreteDynamicsWorld::stepSimulation"),
    ("physics sync", r"PhysicsWorld::sync"),
    ("scene building", r"Engine::buildScene|Prefab|instantiate|Instantiate"),
)


def self_times(profile):
    """Milliseconds of self time by function name."""
    nodes = {n["id"]: n for n in profile["nodes"]}
    times = {}
    for node_id, delta in zip(profile["samples"], profile["timeDeltas"]):
        name = nodes[node_id]["callFrame"]["functionName"] or "(anonymous)"
        times[name] = times.get(name, 0.0) + delta / 1000.0
    return times


async def measure(url, seconds):
    async with Browser(540, 960) as browser:
        await browser.open(url)
        await browser.wait_for("typeof Module.emberTitleAt === 'number'", 120, "the title's first frame")
        await browser.evaluate("window.__frames = 0; window.__since = performance.now(); (function tick() { "
                               "window.__frames++; requestAnimationFrame(tick); })(); 0")
        await browser.call("Profiler.enable")
        await browser.call("Profiler.setSamplingInterval", interval=200)
        await browser.call("Profiler.start")
        await asyncio.sleep(seconds)
        profile = (await browser.call("Profiler.stop"))["profile"]
        rate = await browser.evaluate("1000 * window.__frames / (performance.now() - window.__since)")
    times = self_times(profile)
    total = sum(times.values())
    queries = sum(t for name, t in times.items() if name in STATE_QUERIES)
    top = sorted(times.items(), key=lambda kv: -kv[1])[:8]
    return rate, total, queries, top


def stacks(profile):
    """(names from the leaf up, milliseconds) of each sample."""
    nodes = {n["id"]: n for n in profile["nodes"]}
    parent = {c: n["id"] for n in profile["nodes"] for c in n.get("children", ())}
    paths = {}
    for node_id, delta in zip(profile["samples"], profile["timeDeltas"]):
        if node_id not in paths:
            names, at = [], node_id
            while at is not None:
                names.append(nodes[at]["callFrame"]["functionName"] or "(anonymous)")
                at = parent.get(at)
            paths[node_id] = names
        yield paths[node_id], delta / 1000.0


def split_frames(profile, parts, selfs):
    """Adds each frame sample's milliseconds to its part in `parts` and to its leaf in `selfs`."""
    for names, ms in stacks(profile):
        if not any(re.search(FRAME, n) for n in names):
            continue
        part = next((label for label, pattern in PARTS if any(re.search(pattern, n) for n in names)), "the rest")
        parts[part] = parts.get(part, 0.0) + ms
        selfs[names[0]] = selfs.get(names[0], 0.0) + ms


async def profile_bot(url, parts, selfs):
    async with Browser(540, 960) as browser:
        await browser.call("Profiler.enable")
        await browser.call("Profiler.setSamplingInterval", interval=100)
        await browser.call("Profiler.start")
        await browser.open(url)
        await browser.wait_for("typeof Module.emberExitCode === 'number'", 300, "the end of the bot's run")
        profile = (await browser.call("Profiler.stop"))["profile"]
    split_frames(profile, parts, selfs)


def bot(args):
    server = serve(args.page_dir)
    parts, selfs = {}, {}
    try:
        url = (f"http://127.0.0.1:{server.server_address[1]}/ember.html"
               f"?autoplay={args.levels}&skill=perfect&seed={args.seed}&fixed=1")
        for _ in range(args.runs):
            asyncio.run(profile_bot(url, parts, selfs))
    finally:
        server.shutdown()
    print(f"bot run, {args.levels} levels, seed {args.seed}: ms a run in GameRun::frame, mean of {args.runs}")
    for label in [p[0] for p in PARTS] + ["the rest"]:
        print(f"  {parts.get(label, 0.0) / args.runs:8.1f} ms  {label}")
    print("most time of their own:")
    for name, t in sorted(selfs.items(), key=lambda kv: -kv[1])[:args.top]:
        print(f"  {t / args.runs:8.1f} ms  {name[:120]}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", default="build-web")
    parser.add_argument("--seconds", type=float, default=8.0)
    parser.add_argument("--bot", action="store_true")
    parser.add_argument("--levels", type=int, default=2)
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--top", type=int, default=40)
    args = parser.parse_args()
    if args.bot:
        return bot(args)
    server = serve(args.page_dir)
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/ember.html"
        rate, total, queries, top = asyncio.run(measure(url, args.seconds))
    finally:
        server.shutdown()
    print(f"title screen, {args.seconds:g} s profiled: {rate:.1f} frames a second; of the {total:.0f} ms sampled, "
          f"WebGL state queries {queries:.0f} ms ({100 * queries / max(total, 1e-9):.1f} %)")
    for name, t in top:
        print(f"  {t:8.1f} ms  {name}")


if __name__ == "__main__":
    main()
