"""Where the browser's drawn frames go: a CPU profile of the page's main thread over DevTools
while the title screen draws, the frames a second it drew meanwhile, and the share of the
profiled time spent asking WebGL for its state (getParameter, isEnabled and emscripten's
glGet* wrappers around them): each such call waits for the GPU process to catch up.
Usage: frame_profile.py --page-dir build-web [--seconds 8]
"""
import argparse
import asyncio
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from devtools import Browser  # noqa: E402
from web_play_test import serve  # noqa: E402

STATE_QUERIES = ("getParameter", "isEnabled", "getIntegerv", "glGetIntegerv", "glGetBooleanv", "glGetFloatv",
                 "glIsEnabled", "emscriptenWebGLGet", "getError", "glGetError")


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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", default="build-web")
    parser.add_argument("--seconds", type=float, default=8.0)
    args = parser.parse_args()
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
