"""The page's sound waits for the player's first click, as browsers require, and starts with it.

Usage: web_sound_test.py --page-dir build-web
Exit 77 (skipped) when the page is not built, unless EMBER_WEB_REQUIRED is set.
"""
import argparse
import asyncio
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402
from web_play_test import serve, skip_unless_built  # noqa: E402

STATE = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"


async def main(page_dir):
    server = serve(page_dir)
    try:
        async with Browser(540, 960, sound_needs_gesture=True) as browser:
            await browser.open(f"http://127.0.0.1:{server.server_address[1]}/ember.html")
            await browser.wait_for("document.getElementById('loading').classList.contains('done')", 120,
                                   "the end of the loading screen")
            # The game asks for sound from its first frames (the title screen's music and clicks).
            await browser.wait_for(f"({STATE}) !== 'none'", 60, "the sound device's opening")
            before = await browser.evaluate(STATE)
            if before != "suspended":
                raise AssertionError(f"before any click the page's sound is {before!r}, not 'suspended'")
            for kind in ("mousePressed", "mouseReleased"):
                await browser.call("Input.dispatchMouseEvent", type=kind, x=270, y=650, button="left", clickCount=1)
            await browser.wait_for(f"({STATE}) === 'running'", 20, "sound after the first click")
    finally:
        server.shutdown()
    print("web: sound suspended until the first click, running after it")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True)
    args = parser.parse_args()
    skip_unless_built(args.page_dir)
    asyncio.run(main(args.page_dir))
