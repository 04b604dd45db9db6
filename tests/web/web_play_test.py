"""The browser build played by the perfect bot in headless Chromium.

- Two levels: the console's debug lines equal, line for line, those of the native program
  run headless with the same seed and flags (--fixed-dt), and the record the page stored in
  IndexedDB equals the native one.
- The end screen, shot while it shows, has real pixels (not blank, not one colour).
- A reload of the page (same browser profile) continues at the stored level with the stored
  money: it plays as the native program does when it continues from the first run's data.

Usage: web_play_test.py --page-dir build-web --ember build/dev/ember --shot OUT.png
Exit 77 (skipped) when the page is not built, unless EMBER_WEB_REQUIRED is set.
"""
import argparse
import asyncio
import json
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "app", "web"))
from devtools import Browser  # noqa: E402
from png_pixels import rgb_pixels  # noqa: E402
from serve import serve_in_background  # noqa: E402

SEED = 3
WIDTH, HEIGHT = 540, 960
STORE = "/libsdl/Ember/Ember/settings.json"  # SDL's pref path in the page's file system
END_SCREEN_LINE = "Set ui money data after earning here."


def serve(page_dir):
    """The published page (page_dir/site) on the project's server, on a free local port."""
    return serve_in_background(os.path.join(page_dir, "site"))


def skip_unless_built(page_dir):
    """Exits 77 (skipped), saying why, when the page is not built; fails instead when
    EMBER_WEB_REQUIRED is set (scripts/test builds it first)."""
    if os.path.exists(os.path.join(page_dir, "site", "site.json")):
        return
    message = f"{page_dir}/site is not published (scripts/web builds and publishes it)"
    if os.environ.get("EMBER_WEB_REQUIRED"):
        sys.exit("web: " + message)
    print("web tests skipped: " + message)
    sys.exit(77)


def native_run(ember, levels, data_dir, log):
    subprocess.run([ember, "--headless", "--autoplay", str(levels), "--bot-skill", "perfect", "--seed", str(SEED),
                    "--fixed-dt", "--log", log, "--data-dir", data_dir], check=True, timeout=120)
    with open(log, "rb") as f:
        # The page decodes each line as UTF-8, as this does.
        lines = f.read().decode("utf-8", errors="replace").splitlines()
    with open(os.path.join(data_dir, "settings.json")) as f:
        return lines, json.load(f)


def page_lines(browser):
    return [text for kind, text in browser.console if kind == "log"]


async def play(browser, url, levels, shot=None):
    """Opens `url`, waits for the run's end and for its save to reach IndexedDB; with `shot`,
    takes a screenshot when the last level's end screen shows. Returns (lines, record, png)."""
    png = None
    if shot:
        # Drawn frame by frame from the moment the last end screen has counted its money up.
        hook = await browser.before_page_scripts(
            "(function () {"
            " let seen = 0; const log = console.log.bind(console);"
            " console.log = function (line) {"
            f"  if (line === {json.dumps(END_SCREEN_LINE)} && ++seen === {levels}) window.Module.emberFastForward = false;"
            "  log(line); };"
            "})();")
    await browser.open(url)
    if shot:
        await browser.wait_for("Module.emberFastForward === false", 240, f"the end screen of level {levels}")
        await asyncio.sleep(0.5)  # a frame or two drawn since
        png = await browser.screenshot()
        with open(shot, "wb") as f:
            f.write(png)
        await browser.forget_page_script(hook)
        await browser.evaluate("Module.emberFastForward = true")
    code = await browser.wait_for("Module.emberExitCode !== null && !Module.emberPersisting()", 240,
                                  "the end of the bot's run")
    exit_code = await browser.evaluate("Module.emberExitCode")
    if exit_code != 0:
        raise AssertionError(f"the page's run ended with exit code {exit_code}")
    record = json.loads(await browser.evaluate(f"FS.readFile('{STORE}', {{encoding: 'utf8'}})"))
    return page_lines(browser), record, png


def check_same(what, page, native):
    if page == native:
        return
    for i, (a, b) in enumerate(zip(page, native)):
        if a != b:
            raise AssertionError(f"{what}: line {i + 1} differs: page {a!r}, native {b!r}")
    raise AssertionError(f"{what}: the page logged {len(page)} lines, the native run {len(native)}")


def check_pixels(png):
    width, height, pixels = rgb_pixels(png)
    counts = {}
    for p in pixels:
        counts[p] = counts.get(p, 0) + 1
    top = max(counts.values()) / len(pixels)
    if (width, height) != (WIDTH, HEIGHT):
        raise AssertionError(f"the screenshot is {width}x{height}, not {WIDTH}x{HEIGHT}")
    if len(counts) < 100 or top > 0.6:
        raise AssertionError(f"the end screen looks blank: {len(counts)} colours, {top:.0%} of it one colour")
    return len(counts), top


async def main(args):
    work = tempfile.mkdtemp(prefix="ember-web-test-")
    data = os.path.join(work, "data")
    first, first_record = native_run(args.ember, 2, data, os.path.join(work, "first.log"))
    again, again_record = native_run(args.ember, 1, data, os.path.join(work, "again.log"))
    server = serve(args.page_dir)
    base = f"http://127.0.0.1:{server.server_address[1]}/ember.html?skill=perfect&seed={SEED}&fixed=1"
    try:
        async with Browser(WIDTH, HEIGHT) as browser:
            start = time.monotonic()
            lines, record, png = await play(browser, base + "&autoplay=2", 2, shot=args.shot)
            played = time.monotonic() - start
            check_same("two levels", lines, first)
            if record != first_record:
                raise AssertionError(f"stored record {record} differs from the native {first_record}")
            colours, top = check_pixels(png)

            start = time.monotonic()
            lines, record, _ = await play(browser, base + "&autoplay=1", 1)
            reloaded = time.monotonic() - start
            check_same("after the reload", lines, again)
            if record != again_record:
                raise AssertionError(f"record after the reload {record} differs from the native {again_record}")
    finally:
        server.shutdown()
    stored = json.loads(first_record["udata"])
    after = json.loads(again_record["udata"])
    print(f"web: two levels in {played:.1f} s, {len(first)} debug lines equal to the native run's; "
          f"stored level {stored['currentLevelIndex']}, money {stored['moneyAmount']}")
    print(f"web: end screen {args.shot}: {colours} colours, the most common covers {top:.0%}")
    print(f"web: after the reload, level {stored['currentLevelIndex']} played in {reloaded:.1f} s from money "
          f"{stored['moneyAmount']}: {len(again)} lines equal; now level {after['currentLevelIndex']}, "
          f"money {after['moneyAmount']}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--page-dir", required=True)
    parser.add_argument("--ember", required=True)
    parser.add_argument("--shot", required=True)
    args = parser.parse_args()
    skip_unless_built(args.page_dir)
    asyncio.run(main(args))
