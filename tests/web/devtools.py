"""Headless Chromium driven over its DevTools protocol, for the browser tests.

The test starts the browser itself (a fresh profile folder per test, kept across reloads
within it) and ends it by its process id. Console messages are collected as they come.
"""
import asyncio
import base64
import json
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time
import sys
import urllib.request


def _skip_without(what):
    """Exits 77 (skipped), saying why in one line, when a browser package is missing; fails
    instead when EMBER_WEB_REQUIRED is set (scripts/test installs them first)."""
    message = f"{what} is not installed (scripts/setup web installs it)"
    if os.environ.get("EMBER_WEB_REQUIRED"):
        sys.exit("web: " + message)
    print("web tests skipped: " + message)
    sys.exit(77)


try:
    import websockets
except ModuleNotFoundError:
    _skip_without("python3-websockets")
if not shutil.which("chromium"):
    _skip_without("chromium")


class Tab:
    """One page of the browser over its own DevTools connection: its console, its network
    events, calls and evaluations in it."""

    def __init__(self, width, height, scale, phone):
        self.width = width
        self.height = height
        self.scale = scale
        self.phone = phone
        self.socket = None
        self.console = []  # (type, text) in arrival order
        self.network = []  # Network.* events, once Network.enable was called
        self._next_id = 0
        self._replies = {}
        self._reader = None

    async def _connect(self, socket_url):
        self.socket = await websockets.connect(socket_url, max_size=None, ping_interval=None)
        self._reader = asyncio.create_task(self._read())
        await self.call("Runtime.enable")
        await self.call("Page.enable")
        await self.call("Emulation.setDeviceMetricsOverride",
                        width=self.width, height=self.height, deviceScaleFactor=self.scale, mobile=self.phone)
        if self.phone:
            await self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    async def _disconnect(self):
        if self._reader:
            self._reader.cancel()
        if self.socket:
            await self.socket.close()

    async def _read(self):
        async for message in self.socket:
            data = json.loads(message)
            if "id" in data:
                future = self._replies.pop(data["id"], None)
                if future and not future.done():
                    future.set_result(data)
            elif data.get("method") == "Runtime.consoleAPICalled":
                params = data["params"]
                text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
                self.console.append((params["type"], text))
            elif data.get("method", "").startswith("Network."):
                self.network.append(data)
            elif data.get("method") == "Runtime.exceptionThrown":
                details = data["params"]["exceptionDetails"]
                text = details.get("exception", {}).get("description") or details.get("text", "")
                self.console.append(("exception", text))

    async def call(self, method, **params):
        self._next_id += 1
        future = asyncio.get_running_loop().create_future()
        self._replies[self._next_id] = future
        await self.socket.send(json.dumps({"id": self._next_id, "method": method, "params": params}))
        reply = await asyncio.wait_for(future, timeout=60)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error'].get('message')}")
        return reply.get("result", {})

    async def evaluate(self, expression):
        result = await self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    async def before_page_scripts(self, source):
        """Runs `source` in every page loaded from now on, before the page's own scripts, until
        forget_page_script() is given the id this returns."""
        return (await self.call("Page.addScriptToEvaluateOnNewDocument", source=source))["identifier"]

    async def forget_page_script(self, identifier):
        await self.call("Page.removeScriptToEvaluateOnNewDocument", identifier=identifier)

    async def open(self, url):
        """Loads `url` in the page, starting a new console record."""
        self.console = []
        await self.call("Page.navigate", url=url)

    async def wait_for(self, expression, seconds, what):
        """Polls `expression` until it is truthy; fails naming `what` after `seconds`."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            try:
                value = await self.evaluate(expression)
            except RuntimeError:
                value = None
            if value:
                return value
            await asyncio.sleep(0.25)
        errors = [t for kind, t in self.console if kind in ("error", "exception")]
        raise TimeoutError(f"{what} did not happen within {seconds} s; page errors: {errors[-5:]}")

    async def tap(self, x, y):
        """One finger's touch and release at (x, y) CSS pixels, as a phone reports it."""
        await self.call("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        await self.call("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    async def screenshot(self):
        """The page as PNG bytes."""
        result = await self.call("Page.captureScreenshot", format="png")
        return base64.b64decode(result["data"])


class Browser(Tab):
    """One headless Chromium with one page (more with open_tab); use as an async context manager."""

    def __init__(self, width, height, sound_needs_gesture=False, scale=1, phone=False, paced=False):
        """`sound_needs_gesture`: the page's sound waits for a touch or click, as in a browser
        of a player; otherwise it may start at once, as tests want. `phone`: a mobile page
        with touch alone, at `scale` device pixels per CSS pixel. `paced`: animation frames at
        the display's 60 a second, as in a player's browser; otherwise as fast as the page
        draws them, which on the software GPU keeps every core busy."""
        super().__init__(width, height, scale, phone)
        self.sound_needs_gesture = sound_needs_gesture
        self.paced = paced
        self.profile = tempfile.mkdtemp(prefix="ember-web-profile-")
        self.process = None
        self.port = None
        self.tabs = []

    async def __aenter__(self):
        args = [
            shutil.which("chromium") or "chromium",
            "--headless=new",
            "--use-angle=swiftshader",
            "--enable-unsafe-swiftshader",
            "--no-first-run",
            "--no-default-browser-check",
            "--disable-background-timer-throttling",
            "--disable-renderer-backgrounding",
            f"--window-size={self.width},{self.height}",
            f"--user-data-dir={self.profile}",
            "--remote-debugging-address=127.0.0.1",
            "--remote-debugging-port=0",
            "about:blank",
        ]
        if not self.sound_needs_gesture:
            args.insert(1, "--autoplay-policy=no-user-gesture-required")
        if not self.paced:
            # Frames as fast as the page makes them, not at the display's 60 a second.
            args[1:1] = ["--disable-gpu-vsync", "--disable-frame-rate-limit"]
        # Chromium's sandbox cannot run as root; as anyone else it stays on.
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        self.process = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                        start_new_session=True)
        self.port = self._devtools_port()
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=10) as reply:
            targets = json.load(reply)
        page = next(t for t in targets if t.get("type") == "page")
        await self._connect(page["webSocketDebuggerUrl"])
        return self

    async def open_tab(self):
        """A second (third, ...) page of the same browser and profile, blank, as a player's new
        tab opened behind this one (which stays shown and drawing); it goes with the browser."""
        opened = await self.call("Target.createTarget", url="about:blank", background=True)
        with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=10) as reply:
            target = next(t for t in json.load(reply) if t["id"] == opened["targetId"])
        tab = Tab(self.width, self.height, self.scale, self.phone)
        tab.target = target["id"]
        await tab._connect(target["webSocketDebuggerUrl"])
        self.tabs.append(tab)
        return tab

    async def __aexit__(self, *exc):
        for tab in self.tabs:
            await tab._disconnect()
        await self._disconnect()
        if self.process and self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, signal.SIGKILL)
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def _devtools_port(self):
        """The port Chromium writes into its profile once it listens."""
        marker = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("chromium exited at start: " + self.process.stderr.read().decode(errors="replace"))
            if os.path.exists(marker):
                with open(marker) as f:
                    first = f.readline().strip()
                if re.fullmatch(r"\d+", first):
                    return int(first)
            time.sleep(0.05)
        raise RuntimeError("chromium did not open its DevTools port within 30 s")
