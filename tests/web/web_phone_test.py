"""The page as a phone player meets it, in headless Chromium (390x844 CSS pixels at 3x, touch
alone, sound waiting for a gesture), one case a run:

- tap: the title shows; the sound is suspended until the first tap and runs after it; the
  canvas's context has the attributes that the page and the game each asked for; the canvas is
  drawn at most at twice the CSS size; the fullscreen control shows, clear of the overlay's top
  panels at 390x844 and 540x960; DevTools
  reports no installability error for the page.
- offline: after one visit the service worker holds the game; with the server gone, a reload
  starts and the bot plays a level to its end.
- lacking: without WebGL 2 the page says so in words and downloads nothing of the game; with
  WebGL 2 but its context refused, the same words, and the game does not start;
  without IndexedDB, and when IndexedDB refuses the page, the game runs under a notice that
  progress will not be kept; a phone on its side is asked in words to turn upright.

Usage: web_phone_test.py --page-dir build-web --case tap|offline|lacking
Exit 77 (skipped) when the page is not built, unless EMBER_WEB_REQUIRED is set.
"""
import argparse
import asyncio
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser  # noqa: E402
from web_play_test import serve, skip_unless_built  # noqa: E402

WIDTH, HEIGHT, SCALE = 390, 844, 3
SOUND = "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'"
TITLE = "Module.emberTitleAt > 0"
WORDS = "!document.getElementById('problem').hidden && document.getElementById('problem').textContent"
NOTICE = "document.getElementById('notice').hidden ? '' : document.getElementById('notice').textContent"


def page_url(server, query=""):
    return f"http://127.0.0.1:{server.server_address[1]}/ember.html{query}"


# Each context request on the game's canvas, with the attributes asked for.
ASKED = ("window.emberAsked = []; (function () { const get = HTMLCanvasElement.prototype.getContext;"
         " HTMLCanvasElement.prototype.getContext = function (kind, attributes) {"
         "  if (this.id === 'canvas') window.emberAsked.push(Object.assign({}, attributes || {}));"
         "  return get.apply(this, arguments); }; })();")


async def tap(server):
    async with Browser(WIDTH, HEIGHT, sound_needs_gesture=True, scale=SCALE, phone=True) as browser:
        await browser.before_page_scripts(ASKED)
        await browser.open(page_url(server))
        await browser.wait_for(TITLE, 120, "the title's first frame")
        await browser.wait_for(f"({SOUND}) !== 'none'", 60, "the sound device's opening")
        before = await browser.evaluate(SOUND)
        if before != "suspended":
            raise AssertionError(f"before any tap the sound is {before!r}, not 'suspended'")
        await browser.tap(WIDTH / 2, HEIGHT * 0.8)
        await browser.wait_for(f"({SOUND}) === 'running'", 20, "sound after the first tap")

        canvas = await browser.evaluate(
            "[Module.canvas.width, Module.canvas.height, Module.canvas.clientWidth, Module.canvas.clientHeight]")
        width, height, css_width, css_height = canvas
        if width > 2 * css_width or height > 2 * css_height or width < css_width:
            raise AssertionError(f"the canvas draws {width}x{height} pixels for {css_width}x{css_height} CSS "
                                 f"pixels at {SCALE}x: not within 1x to 2x")
        # The page makes the game's context early; the game must get what it asks for.
        asked, got = await browser.evaluate(
            "[window.emberAsked, Module.canvas.getContext('webgl2').getContextAttributes()]")
        for request in asked:
            differ = {k: (v, got[k]) for k, v in request.items() if k in got and got[k] != v}
            if differ:
                raise AssertionError(f"the game's canvas context differs from a request made of it (asked, got): {differ}")
        if len(asked) < 2:
            raise AssertionError(f"the game's canvas was asked for a context {len(asked)} time(s), not by the page and the game")
        if await browser.evaluate("document.getElementById('fullscreen').hidden"):
            raise AssertionError("the fullscreen control is hidden on a phone's page")
        for width, height in ((WIDTH, HEIGHT), (540, 960)):
            await browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                               deviceScaleFactor=SCALE, mobile=True)
            await clear_of_the_order_panel(browser, width, height)
        await browser.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT,
                           deviceScaleFactor=SCALE, mobile=True)
        await browser.wait_for("navigator.serviceWorker.controller !== null", 60, "the service worker's control")
        errors = (await browser.call("Page.getInstallabilityErrors"))["installabilityErrors"]
        if errors:
            raise AssertionError(f"the page is not installable: {errors}")
    return (f"sound suspended until the first tap, running after it; canvas {width}x{height} for "
            f"{css_width}x{css_height} CSS pixels; installable")


# The overlay's corner panels at the top, on the game's 1080x1920 reference (x from the left,
# y down from the top): the order panel (30..530, 40..340) and the money (right 30..360, 40..160).
async def clear_of_the_order_panel(browser, width, height):
    await browser.wait_for(f"innerWidth === {width} && innerHeight === {height}", 10, f"the page at {width}x{height}")
    await asyncio.sleep(0.25)  # the page's resize handler runs before the next frame
    rect = await browser.evaluate("(function () { const r = document.getElementById('fullscreen').getBoundingClientRect();"
                                  " return [r.left, r.top, r.right, r.bottom]; })()")
    left, top, right, bottom = rect
    scale = ((width / 1080) * (height / 1920)) ** 0.5
    panels = {"the order panel": (30 * scale, 40 * scale, 530 * scale, 340 * scale),
              "the money": (width - 360 * scale, 40 * scale, width - 30 * scale, 160 * scale)}
    for name, (l, t, r, b) in panels.items():
        if left < r and l < right and top < b and t < bottom:
            raise AssertionError(f"at {width}x{height} the fullscreen control {rect} overlaps {name} "
                                 f"{[round(v) for v in (l, t, r, b)]}")
    if left < 0 or top < 0 or right > width or bottom > height:
        raise AssertionError(f"at {width}x{height} the fullscreen control {rect} leaves the page")


async def offline(server):
    async with Browser(WIDTH, HEIGHT, scale=SCALE, phone=True) as browser:
        await browser.open(page_url(server))
        await browser.wait_for(TITLE, 120, "the title's first frame")
        await browser.wait_for("navigator.serviceWorker.controller !== null", 60, "the service worker's control")
        server.shutdown()
        server.server_close()
        await browser.open(page_url(server, "?autoplay=1&skill=perfect&seed=2&fixed=1"))
        await browser.wait_for("typeof Module.emberExitCode === 'number'", 240, "the end of the bot's level offline")
        code = await browser.evaluate("Module.emberExitCode")
        if code != 0:
            raise AssertionError(f"the offline run ended with exit code {code}")
        played = [text for kind, text in browser.console if kind == "log"]
    return f"offline after one visit: a level played to its end ({len(played)} debug lines)"


REFUSES_WEBGL2 = ("(function () { const get = HTMLCanvasElement.prototype.getContext;"
                  " HTMLCanvasElement.prototype.getContext = function (kind) {"
                  "  return kind === 'webgl2' ? null : get.apply(this, arguments); }; })();")
NO_WEBGL2 = REFUSES_WEBGL2 + " delete window.WebGL2RenderingContext;"
NO_INDEXEDDB = "Object.defineProperty(window, 'indexedDB', { configurable: true, get: function () { return undefined; } });"
REFUSED = ("IDBFactory.prototype.open = function () {"
           " throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };")


async def lacking(server):
    said = []
    async with Browser(WIDTH, HEIGHT, scale=SCALE, phone=True) as browser:
        hook = await browser.before_page_scripts(NO_WEBGL2)
        await browser.open(page_url(server))
        words = await browser.wait_for(WORDS, 30, "the words for no WebGL 2")
        if "WebGL 2" not in words:
            raise AssertionError(f"without WebGL 2 the page says {words!r}")
        fetched = await browser.evaluate("performance.getEntriesByType('resource').map(e => e.name)"
                                         ".filter(n => /ember\\.[0-9a-f]+\\./.test(n)).length")
        if fetched:
            raise AssertionError(f"without WebGL 2 the page still downloaded {fetched} of the game's files")
        await browser.forget_page_script(hook)
        said.append("no WebGL 2: " + words.split(".")[0])

        # WebGL 2 there, but no context for the page: the same words, and the game never starts.
        hook = await browser.before_page_scripts(REFUSES_WEBGL2)
        await browser.open(page_url(server))
        words = await browser.wait_for(WORDS, 30, "the words for a refused WebGL 2 context")
        if "WebGL 2" not in words:
            raise AssertionError(f"with its WebGL 2 context refused the page says {words!r}")
        await asyncio.sleep(1.0)  # time for a wrongly started game to show itself
        if await browser.evaluate("typeof FS !== 'undefined'") or await browser.evaluate(WORDS) != words:
            raise AssertionError("with its WebGL 2 context refused the game still started")
        await browser.forget_page_script(hook)
        said.append("WebGL 2 context refused: the same words")

        for what, script in (("no IndexedDB", NO_INDEXEDDB), ("IndexedDB refused", REFUSED)):
            hook = await browser.before_page_scripts(script)
            await browser.open(page_url(server))
            await browser.wait_for(TITLE, 120, f"the title's first frame with {what}")
            notice = await browser.evaluate(NOTICE)
            if "progress will not be kept" not in notice:
                raise AssertionError(f"with {what} the notice reads {notice!r}")
            await browser.forget_page_script(hook)
            said.append(what + ": the game runs under the notice")

        await browser.call("Emulation.setDeviceMetricsOverride", width=HEIGHT, height=WIDTH, deviceScaleFactor=SCALE,
                           mobile=True, screenOrientation={"type": "landscapePrimary", "angle": 90})
        turn = await browser.wait_for("getComputedStyle(document.getElementById('turn')).display !== 'none' &&"
                                      " document.getElementById('turn').textContent", 10, "the words to turn upright")
        if "upright" not in turn:
            raise AssertionError(f"on its side the page says {turn!r}")
        said.append("on its side: " + turn.strip().split(":")[0])
    return "; ".join(said)


CASES = {"tap": tap, "offline": offline, "lacking": lacking}


async def main(page_dir, case):
    server = serve(page_dir)
    try:
        line = await CASES[case](server)
    finally:
        server.shutdown()
    print("web: " + line)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True)
    parser.add_argument("--case", required=True, choices=sorted(CASES))
    args = parser.parse_args()
    skip_unless_built(args.page_dir)
    asyncio.run(main(args.page_dir, args.case))
