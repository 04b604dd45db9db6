"""Serves the published page folder (build-web/site, written by site.py) as a production host
would, on Python's standard library alone.

Only the names listed in the folder's site.json are served (404 for anything else, no listing),
as the listing stands at the request: a publish while the server runs is served at once.
each with its type, a Content-Encoding from the pre-compressed sibling (.br, .gz) that the
request accepts, Cache-Control (a year for content-hashed names, no-cache for the page, the
worker and the manifest) and a strong ETag per encoding.

Usage: serve.py SITE_DIR [--host ADDR] [--port PORT]   (scripts/web --serve runs it)
"""
import argparse
import functools
import hashlib
import http.server
import json
import os
import sys
import threading

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".ico": "image/x-icon",
}
LONG_LIVED = "public, max-age=31536000, immutable"
# The encodings the folder may hold, best first, as a request's Accept-Encoding names them.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    names = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = params.strip()
        if q.startswith("q=") and float(q[2:] or 0) == 0:
            continue
        names.add(name.strip().lower())
    return names


class Site:
    """The listing of one published folder (name -> {hashed: bool}), read again whenever
    site.json is replaced or changes; a listing that cannot be read keeps the last one."""

    def __init__(self, folder):
        self.folder = os.path.abspath(folder)
        self.files = {}
        self.index = None
        self._listed = None
        self._etags = {}
        self._lock = threading.Lock()
        self.refresh()

    def refresh(self):
        path = os.path.join(self.folder, "site.json")
        with self._lock:
            try:
                stat = os.stat(path)
            except FileNotFoundError:
                return
            key = (stat.st_ino, stat.st_mtime_ns, stat.st_size)
            if key == self._listed:
                return
            try:
                with open(path) as f:
                    listing = json.load(f)
                files, index = listing["files"], listing["index"]
            except (OSError, ValueError, KeyError, TypeError):
                return
            self.files, self.index, self._listed = files, index, key

    def etag(self, path):
        with self._lock:
            stat = os.stat(path)
            key = (path, stat.st_mtime_ns, stat.st_size)
            if key not in self._etags:
                with open(path, "rb") as f:
                    self._etags[key] = '"' + hashlib.sha256(f.read()).hexdigest()[:32] + '"'
            return self._etags[key]


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "ember-serve"
    protocol_version = "HTTP/1.1"

    def __init__(self, *args, site, quiet, **kwargs):
        self.site = site
        self.quiet = quiet
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def answer(self, body):
        self.site.refresh()
        name = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or self.site.index
        entry = self.site.files.get(name)
        if entry is None:
            return self.refuse(404, "not one of the game's files\n")
        path = os.path.join(self.site.folder, name)
        encoding = None
        allowed = accepted(self.headers.get("Accept-Encoding"))
        for coding, suffix in ENCODINGS:
            if coding in allowed and os.path.exists(path + suffix):
                encoding, path = coding, path + suffix
                break
        try:
            tag = self.site.etag(path)
        except FileNotFoundError:  # listed, but gone in a publish under way
            return self.refuse(404, "not one of the game's files\n")
        headers = {
            "Content-Type": TYPES.get(os.path.splitext(name)[1], "application/octet-stream"),
            "Cache-Control": LONG_LIVED if entry["hashed"] else "no-cache",
            "ETag": tag,
            "Vary": "Accept-Encoding",
        }
        if encoding:
            headers["Content-Encoding"] = encoding
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            for key, value in headers.items():
                self.send_header(key, value)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        try:
            with open(path, "rb") as f:
                data = f.read()
        except FileNotFoundError:
            return self.refuse(404, "not one of the game's files\n")
        self.send_response(200)
        for key, value in headers.items():
            self.send_header(key, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    def refuse(self, code, text):
        data = text.encode()
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)


def make_server(folder, host="127.0.0.1", port=0, quiet=True):
    """A threading server for `folder`, not yet serving; port 0 takes a free one."""
    handler = functools.partial(Handler, site=Site(folder), quiet=quiet)
    return http.server.ThreadingHTTPServer((host, port), handler)


def serve_in_background(folder):
    """Starts a quiet server on a free local port in a daemon thread; returns the server."""
    server = make_server(folder)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    if not os.path.exists(os.path.join(args.folder, "site.json")):
        sys.exit(f"serve: {args.folder}/site.json is missing: scripts/web publishes the folder first")
    server = make_server(args.folder, args.host, args.port, quiet=False)
    print(f"web: serving {args.folder} on http://{args.host}:{server.server_address[1]}/ember.html (Ctrl-C stops)",
          flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
