"""Frame cost in the browser against the native program, for the same bot run (scripts/bench --web).

Both play the same levels with the perfect bot, the same seed and a fixed delta time, so both
run the same frames with the same input, and both time the same thing: each call of the game's
frame, start-up left out. Start-up ends with the frames begun in the start-up scene, the last of
which builds the first kitchen: in the browser they run behind the loading screen, and the
title-frame times of first_load.py count them (the figure with them is reported too). The next
levels' kitchens are built inside frames of play, on both sides. Native:
bench/web/native_frames.cpp, headless, each frame timed. Browser: the page's undrawn frames (a
fast run draws one frame in a batch; drawing is left out on both sides), plus the main thread's
share of copying the saves to IndexedDB, which a native save pays inside its frame. Neither side makes
sound in such a run. Browser and native runs take turns; the best of each counts, and each turn's
own ratios are reported too, with their median, since the figure swings with the machine's load.
The page's first visit compiles its code as it runs: V8 compiles each function when it is
first called, runs it unoptimised and optimises it once it has run for a while, beside the
fast-forwarded frames. Its second visit, in the same browser with the game's progress cleared
(the same frames again), starts from the code the browser kept of the first, as a player's
next visit does; it is reported beside the first. The first visit's figure rises with the
machine's load more than the others do: its optimising compiles run on other threads meanwhile.
Each visit is also compared quarter by quarter of the run's frames: while the browser is still
compiling and optimising the code, its quarters cost more than the later ones.
Usage: frame_cost.py --page-dir build-web --native build/release/bench/web_native_frames [--levels 2] [--seed 3] [--runs 5]
"""
import argparse
import asyncio
import json
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
from devtools import Browser  # noqa: E402
from web_play_test import serve  # noqa: E402


def native_cost(native, levels, seed):
    """{"frames", "milliseconds", "startUp", "each"} of one headless run (bench/web/native_frames.cpp)."""
    out = subprocess.run([native, "--headless", "--autoplay", str(levels), "--bot-skill", "perfect", "--seed", str(seed),
                          "--fixed-dt", "--log", os.devnull], check=True, capture_output=True, text=True, timeout=300)
    return json.loads(out.stdout.strip().splitlines()[-1])


async def page_run(browser, url):
    """{"frames", "undrawn", "milliseconds", "each", "startUp", "persist"} of one visit of the page."""
    await browser.open(url)
    await browser.wait_for("typeof Module.emberExitCode === 'number' && !Module.emberPersisting()", 300,
                           "the end of the bot's run")
    code = await browser.evaluate("Module.emberExitCode")
    if code != 0:
        raise SystemExit(f"frame_cost: the page's run ended with exit code {code}")
    cost = await browser.evaluate("Module.emberFrameCost")
    cost["persist"] = await browser.evaluate("Module.emberPersistMilliseconds")
    return cost


async def browser_cost(url):
    """The costs of a first and a second visit, as page_run gives them, in a fresh browser."""
    async with Browser(540, 960) as browser:
        first = await page_run(browser, url)
        # The first run's saves would start the second elsewhere in the game.
        origin = url.split("/ember.html")[0]
        await browser.call("Storage.clearDataForOrigin", origin=origin, storageTypes="indexeddb,local_storage")
        second = await page_run(browser, url)
    return first, second


def play(cost):
    """Each frame's milliseconds from the first one begun in a game scene on: the frames of the
    start-up scene before it build the first kitchen behind the page's loading screen, and are
    start-up, which the title-frame times of first_load.py count."""
    return cost["each"][cost["startUp"]:]


def per_frame_browser(cost, frames=play):
    """Milliseconds a frame, the main thread's share of the saves' copies included."""
    each = frames(cost)
    return (sum(each) + cost["persist"]) / len(each)


def per_frame_native(cost, frames=play):
    each = frames(cost)
    return sum(each) / len(each)


def every_frame(cost):
    return cost["each"]


async def measure(args):
    server = serve(args.page_dir)
    url = (f"http://127.0.0.1:{server.server_address[1]}/ember.html"
           f"?autoplay={args.levels}&skill=perfect&seed={args.seed}&fixed=1")
    firsts, seconds, natives = [], [], []
    try:
        for _ in range(args.runs):
            first, second = await browser_cost(url)
            firsts.append(first)
            seconds.append(second)
            natives.append(native_cost(args.native, args.levels, args.seed))
    finally:
        server.shutdown()
    return firsts, seconds, natives


QUARTERS = 4


def quarters(each):
    """The milliseconds of each quarter of a run's frames, in order."""
    n = len(each)
    return [sum(each[q * n // QUARTERS:(q + 1) * n // QUARTERS]) for q in range(QUARTERS)]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True)
    parser.add_argument("--native", required=True)
    parser.add_argument("--levels", type=int, default=2)
    parser.add_argument("--seed", type=int, default=3)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    firsts, seconds, natives = asyncio.run(measure(args))
    for page in firsts + seconds:
        if page["frames"] != natives[0]["frames"]:
            sys.exit(f"frame_cost: the page ran {page['frames']} frames, the native program {natives[0]['frames']}: "
                     "not the same run")
    first, second = min(firsts, key=per_frame_browser), min(seconds, key=per_frame_browser)
    native = min(natives, key=per_frame_native)
    native_ms = per_frame_native(native)
    print(f"== web frame cost: {args.levels} levels, seed {args.seed}, {native['frames']} frames, best of {args.runs}; "
          f"the frames of play, after {native['startUp']} (native) and {first['startUp']} (browser) of start-up")
    print(f"native   {native_ms:.3f} ms a frame (headless, {sum(play(native)):.0f} ms in {len(play(native))} frames)")
    for label, page in (("browser", first), ("again", second)):
        print(f"{label:8} {per_frame_browser(page):.3f} ms a frame (headless Chromium, "
              f"{'first' if page is first else 'second'} visit: {sum(play(page)):.0f} ms in "
              f"{len(play(page))} undrawn frames, {page['persist']:.1f} ms copying saves to IndexedDB)")
    print(f"browser / native = {per_frame_browser(first) / native_ms:.2f} (first visit), "
          f"{per_frame_browser(second) / native_ms:.2f} (second visit)")
    for label, pages in (("first", firsts), ("second", seconds)):
        turns = [per_frame_browser(page) / per_frame_native(n) for page, n in zip(pages, natives)]
        print(f"{label} visit, each turn: {' '.join(f'{r:.2f}' for r in turns)}; median {statistics.median(turns):.2f}")
        by_quarter = [[b / n for b, n in zip(quarters(play(page)), quarters(play(native)))]
                      for page, native in zip(pages, natives)]
        medians = [statistics.median(turn[q] for turn in by_quarter) for q in range(QUARTERS)]
        print(f"{label} visit, quarter by quarter (median of the turns): {' '.join(f'{r:.2f}' for r in medians)}")
        whole = [per_frame_browser(page, every_frame) / per_frame_native(n, every_frame) for page, n in zip(pages, natives)]
        print(f"{label} visit, start-up frames counted too: median {statistics.median(whole):.2f}")

if __name__ == "__main__":
    main()
