"""Frame cost in the browser against the native program, for the same bot run (scripts/bench --web).

Both play the same levels with the perfect bot, the same seed and a fixed delta time, so both
run the same frames with the same input, and both time the same thing: each call of the game's
frame, start-up and scene loading left out. Native: bench/web/native_frames.cpp, headless, each
frame timed and divided by its own frame count. Browser: the page's undrawn frames (a fast run
draws one frame in a batch; drawing is left out on both sides), plus the main thread's share of
copying the saves to IndexedDB, which a native save pays inside its frame. Neither side makes
sound in such a run. Browser and native runs take turns, and the best of each counts.
Usage: frame_cost.py --page-dir build-web --native build/release/bench/web_native_frames [--levels 2] [--seed 3]
"""
import argparse
import asyncio
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from devtools import Browser  # noqa: E402
from web_play_test import serve  # noqa: E402

RUNS = 3


def native_cost(native, levels, seed):
    """{"frames", "milliseconds"} of one headless run."""
    out = subprocess.run([native, "--headless", "--autoplay", str(levels), "--bot-skill", "perfect", "--seed", str(seed),
                          "--fixed-dt", "--log", os.devnull], check=True, capture_output=True, text=True, timeout=300)
    return json.loads(out.stdout.strip().splitlines()[-1])


async def browser_cost(url):
    """{"frames", "undrawn", "milliseconds", "persist"} of one page run in a fresh browser."""
    async with Browser(540, 960) as browser:
        await browser.open(url)
        await browser.wait_for("typeof Module.emberExitCode === 'number' && !Module.emberPersisting()", 300,
                               "the end of the bot's run")
        code = await browser.evaluate("Module.emberExitCode")
        if code != 0:
            raise SystemExit(f"frame_cost: the page's run ended with exit code {code}")
        cost = await browser.evaluate("Module.emberFrameCost")
        cost["persist"] = await browser.evaluate("Module.emberPersistMilliseconds")
    return cost


def per_frame_browser(cost):
    return (cost["milliseconds"] + cost["persist"]) / cost["undrawn"]


async def measure(args):
    server = serve(args.page_dir)
    url = (f"http://127.0.0.1:{server.server_address[1]}/ember.html"
           f"?autoplay={args.levels}&skill=perfect&seed={args.seed}&fixed=1")
    pages, natives = [], []
    try:
        for _ in range(RUNS):
            pages.append(await browser_cost(url))
            natives.append(native_cost(args.native, args.levels, args.seed))
    finally:
        server.shutdown()
    return min(pages, key=per_frame_browser), min(natives, key=lambda c: c["milliseconds"] / c["frames"])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--levels", type=int, default=2)
    parser.add_argument("--seed", type=int, default=3)
    args = parser.parse_args()
    page, native = asyncio.run(measure(args))
    if page["frames"] != native["frames"]:
        sys.exit(f"frame_cost: the page ran {page['frames']} frames, the native program {native['frames']}: "
                 "not the same run")
    native_ms = native["milliseconds"] / native["frames"]
    browser_ms = per_frame_browser(page)
    print(f"== web frame cost: {args.levels} levels, seed {args.seed}, {native['frames']} frames, best of {RUNS}")
    print(f"native   {native_ms:.3f} ms a frame (headless, {native['milliseconds']:.0f} ms in {native['frames']} frames)")
    print(f"browser  {browser_ms:.3f} ms a frame (headless Chromium: {page['milliseconds']:.0f} ms in "
          f"{page['undrawn']} undrawn frames, {page['persist']:.1f} ms copying saves to IndexedDB)")
    print(f"browser / native = {browser_ms / native_ms:.2f}")


if __name__ == "__main__":
    main()
