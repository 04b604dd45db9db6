"""Two tabs of the page in one browser profile (one origin, one store), in headless Chromium:
the first plays; the second says in words that Ember is open in another tab, downloads nothing
of the game and never starts it (no file system, no store), while the first plays its level to
the end; once the first tab is closed, the second starts the game by itself.

Usage: web_tabs_test.py --page-dir build-web
Exit 77 (skipped) when the page is not built, unless EMBER_WEB_REQUIRED is set.
"""
import argparse
import asyncio
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402
from web_play_test import serve, skip_unless_built  # noqa: E402

WIDTH, HEIGHT = 390, 844
TITLE = "Module.emberTitleAt > 0"
WORDS = ("!document.getElementById('problem').hidden && document.getElementById('problem').textContent")
GAME_FILES = ("performance.getEntriesByType('resource').map(e => e.name)"
              ".filter(n => /ember\\.[0-9a-f]+\\./.test(n)).length")
# Emscripten's file system exists only once the game's script ran: with it, the store.
STARTED = "typeof FS !== 'undefined'"


async def main(page_dir):
    server = serve(page_dir)
    url = f"http://127.0.0.1:{server.server_address[1]}/ember.html"
    try:
        async with Browser(WIDTH, HEIGHT) as first:
            # The bot's level, one drawn frame at a time from the game's first line on, so that it
            # is still playing when the second tab opens: fast-forwarded, a fast build can play the
            # whole level before the test has seen the title.
            slow = await first.before_page_scripts(
                "(function () {"
                " let slowed = false; const log = console.log.bind(console);"
                " console.log = function (line) {"
                "  if (!slowed && window.Module && window.Module.emberFastForward === true) {"
                "   slowed = true; window.Module.emberFastForward = false; }"
                "  log(line); };"
                "})();")
            await first.open(url + "?autoplay=1&skill=perfect&seed=2&fixed=1")
            await first.wait_for(TITLE, 120, "the first tab's title frame")
            await first.forget_page_script(slow)

            second = await first.open_tab()
            await second.open(url)
            words = await second.wait_for(WORDS, 30, "the second tab's words")
            if "another tab" not in words:
                raise AssertionError(f"the second tab says {words!r}")
            if await first.evaluate("Module.emberExitCode") is not None:
                raise AssertionError("the first tab's level ended before the second tab was refused")
            await asyncio.sleep(1.0)  # time for a wrongly started game to show itself
            fetched = await second.evaluate(GAME_FILES)
            if fetched or await second.evaluate(STARTED):
                raise AssertionError(f"the refused tab downloaded {fetched} of the game's files or started the game")

            await first.evaluate("Module.emberFastForward = true")
            await first.wait_for("typeof Module.emberExitCode === 'number'", 240, "the end of the first tab's level")
            code = await first.evaluate("Module.emberExitCode")
            if code != 0:
                raise AssertionError(f"the first tab's level ended with exit code {code}")
            if not await second.evaluate(WORDS):
                raise AssertionError("the second tab's words went while the first tab was open")

            await first.call("Page.close")
            await second.wait_for(TITLE, 120, "the second tab's title frame once the first was closed")
            if await second.evaluate(WORDS):
                raise AssertionError("the second tab plays under the words that it cannot")
    finally:
        server.shutdown()
    print("web: the second tab was refused in words while the first played its level; it started once the first closed")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True)
    args = parser.parse_args()
    skip_unless_built(args.page_dir)
    asyncio.run(main(args.page_dir))
