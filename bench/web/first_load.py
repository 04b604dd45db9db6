"""The page's first load as a phone player meets it (scripts/bench --web): the bytes that cross
the network before the title's first frame (as served, with the encodings the browser takes,
and their size decoded), and the time from navigation to that frame, on a fresh profile over
a slow 4G link (150 ms, 1.6 Mbit/s) and at 10 Mbit/s (40 ms), and warm: the same profile's
second visit, the service worker holding the game (the link left unshaped: the browser's
emulation would shape the worker's answers from its cache as if they crossed the network). The project's server
serves build-web/site on this machine; the browser's own network emulation shapes the link.
The browser paces animation frames to its display, as a player's does: unpaced, the first
visit's title keeps the software GPU busy without a rest, and the warm visit, whose page the
first one draws beside until the navigation replaces it, waited 4-7 s behind it.
Each figure is the median of --runs visits; with several --page-dir (two builds side by side)
the builds take turns, run after run, so that a loaded machine weighs on each alike.
Usage: first_load.py --page-dir build-web [--page-dir OTHER] [--runs 1]
"""
import argparse
import asyncio
import os
import statistics
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "web"))
from devtools import Browser  # noqa: E402
from web_play_test import serve  # noqa: E402

LINKS = {"slow 4G": (150, 1.6e6), "10 Mbit/s": (40, 10e6)}


async def shape(browser, latency, bits):
    await browser.call("Network.enable")
    await browser.call("Network.setCacheDisabled", cacheDisabled=False)
    await browser.call("Network.emulateNetworkConditions", offline=False, latency=latency,
                       downloadThroughput=bits / 8, uploadThroughput=bits / 8)


async def visit(browser, url):
    """(ms from navigation to the title's first frame, bytes over the network, bytes decoded)."""
    browser.network = []
    await browser.open(url)
    title = await browser.wait_for("Module.emberTitleAt", 300, "the title's first frame")
    served = sum(e["params"]["encodedDataLength"] for e in browser.network if e["method"] == "Network.loadingFinished")
    decoded = sum(e["params"]["dataLength"] for e in browser.network if e["method"] == "Network.dataReceived")
    return title, served, decoded


async def measure(page_dir):
    server = serve(page_dir)
    url = f"http://127.0.0.1:{server.server_address[1]}/ember.html"
    rows = []
    try:
        for name, (latency, bits) in LINKS.items():
            async with Browser(390, 844, scale=3, phone=True, paced=True) as browser:
                await shape(browser, latency, bits)
                rows.append(("cold, " + name,) + await visit(browser, url))
                if name == "10 Mbit/s":
                    await browser.wait_for("navigator.serviceWorker.controller !== null", 120, "the service worker")
                    await asyncio.sleep(1.0)  # its caching done
                    await browser.call("Network.emulateNetworkConditions", offline=False, latency=0,
                                       downloadThroughput=-1, uploadThroughput=-1)
                    rows.append(("warm",) + await visit(browser, url))
    finally:
        server.shutdown()
    return rows


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True, action="append")
    parser.add_argument("--runs", type=int, default=1)
    args = parser.parse_args()
    runs = {page_dir: [] for page_dir in args.page_dir}
    for _ in range(args.runs):
        for page_dir in args.page_dir:
            runs[page_dir].append(asyncio.run(measure(page_dir)))
    for page_dir, measured in runs.items():
        print(f"== web first load of {page_dir}: navigation to the title's first frame, 390x844 at 3x"
              f" (median of {args.runs})")
        print(f"{'':24} {'title frame':>12} {'bytes served':>13} {'decoded':>11}")
        for row in zip(*measured):
            name = row[0][0]
            ms, served, decoded = (statistics.median(visit[i] for visit in row) for i in (1, 2, 3))
            print(f"{name:24} {ms / 1000:10.2f} s {served:13.0f} {decoded:11.0f}")


if __name__ == "__main__":
    main()
