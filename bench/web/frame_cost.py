"""Frame cost in the browser against the native program, for the same bot run (scripts/bench --web).

Both play the same levels with the perfect bot, the same seed and a fixed delta time, so both
run the same frames with the same input. Native: the headless program's wall time, less that
of a one-frame run (start-up and scene load), per frame. Browser: the page's own measure of
its undrawn frames (a fast run draws one frame in a batch; drawing is left out on both sides).
Usage: frame_cost.py --page-dir build-web --ember build/release/ember [--levels 2] [--seed 3]
"""
import argparse
import asyncio
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from devtools import Browser  # noqa: E402
from web_play_test import serve  # noqa: E402

RUNS = 3


def native_seconds(ember, extra, seed):
    best = None
    for _ in range(RUNS):
        with tempfile.TemporaryDirectory() as data:
            start = time.perf_counter()
            subprocess.run([ember, "--headless", "--bot-skill", "perfect", "--seed", str(seed), "--fixed-dt",
                            "--data-dir", data] + extra, check=True, stdout=subprocess.DEVNULL, timeout=300)
            took = time.perf_counter() - start
        best = took if best is None else min(best, took)
    return best


async def browser_cost(page_dir, levels, seed):
    server = serve(page_dir)
    url = (f"http://127.0.0.1:{server.server_address[1]}/ember.html"
           f"?autoplay={levels}&skill=perfect&seed={seed}&fixed=1")
    best = None
    try:
        for _ in range(RUNS):
            async with Browser(540, 960) as browser:
                await browser.open(url)
                await browser.wait_for("Module.emberExitCode !== null", 300, "the end of the bot's run")
                cost = await browser.evaluate("Module.emberFrameCost")
            if best is None or cost["milliseconds"] / cost["undrawn"] < best["milliseconds"] / best["undrawn"]:
                best = cost
    finally:
        server.shutdown()
    return best


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True)
    parser.add_argument("--ember", required=True)
    parser.add_argument("--levels", type=int, default=2)
    parser.add_argument("--seed", type=int, default=3)
    args = parser.parse_args()
    page = asyncio.run(browser_cost(args.page_dir, args.levels, args.seed))
    full = native_seconds(args.ember, ["--autoplay", str(args.levels)], args.seed)
    start = native_seconds(args.ember, ["--frames", "1"], args.seed)
    native_ms = 1000.0 * (full - start) / page["frames"]
    browser_ms = page["milliseconds"] / page["undrawn"]
    print(f"== web frame cost: {args.levels} levels, seed {args.seed}, {page['frames']} frames, best of {RUNS}")
    print(f"native   {native_ms:.3f} ms a frame (headless, {full:.2f} s less {start:.2f} s of start-up)")
    print(f"browser  {browser_ms:.3f} ms a frame ({page['undrawn']} undrawn frames in headless Chromium)")
    print(f"browser / native = {browser_ms / native_ms:.2f}")


if __name__ == "__main__":
    main()
