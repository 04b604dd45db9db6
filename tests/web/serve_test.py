"""The project's page server (app/web/serve.py) over a small published folder made here: only
listed files are served; each with the encoding the request accepts, its type, its cache
policy and an ETag that a second request can revalidate; a publish while it runs (a new listing
renamed into place, as site.py writes it) is served at once, and what it dropped is refused.

Usage: serve_test.py
"""
import gzip
import json
import os
import shutil
import sys
import tempfile
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "app", "web"))
from serve import serve_in_background  # noqa: E402

WASM = b"\0asm" + bytes(range(256)) * 40
FILES = {"ember.html": b"<!doctype html><title>Ember</title>" * 20, "ember.1a2b3c.wasm": WASM,
         "icon-192.png": b"\x89PNG fake", "CMakeCache.txt": b"not a game file"}
LISTED = {"ember.html": {"hashed": False}, "ember.1a2b3c.wasm": {"hashed": True}, "icon-192.png": {"hashed": False}}


def make_site():
    folder = tempfile.mkdtemp(prefix="ember-serve-test-")
    for name, data in FILES.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    # The wasm's siblings hold the same bytes under each encoding; the page has only gzip.
    with open(os.path.join(folder, "ember.1a2b3c.wasm.br"), "wb") as f:
        f.write(b"brotli stand-in")
    for name in ("ember.1a2b3c.wasm", "ember.html"):
        with open(os.path.join(folder, name + ".gz"), "wb") as f:
            f.write(gzip.compress(FILES[name]))
    with open(os.path.join(folder, "site.json"), "w") as f:
        json.dump({"index": "ember.html", "files": LISTED}, f)
    return folder


def republish(folder):
    """A second publish under the running server: a new wasm in, the old one out of the listing."""
    with open(os.path.join(folder, "ember.4d5e6f.wasm"), "wb") as f:
        f.write(WASM[::-1])
    listed = dict(LISTED)
    del listed["ember.1a2b3c.wasm"]
    listed["ember.4d5e6f.wasm"] = {"hashed": True}
    with open(os.path.join(folder, "site.json.tmp"), "w") as f:
        json.dump({"index": "ember.html", "files": listed}, f)
    os.replace(os.path.join(folder, "site.json.tmp"), os.path.join(folder, "site.json"))


def fetch(base, path, headers=None):
    request = urllib.request.Request(base + path, headers=headers or {})
    try:
        with urllib.request.urlopen(request, timeout=10) as reply:
            return reply.status, dict(reply.headers), reply.read()
    except urllib.error.HTTPError as error:
        return error.code, dict(error.headers), error.read()


# (path, Accept-Encoding, status, Content-Encoding, Content-Type, Cache-Control, body or None)
CASES = [
    ("/ember.1a2b3c.wasm", "gzip, deflate, br", 200, "br", "application/wasm", "public, max-age=31536000, immutable",
     b"brotli stand-in"),
    ("/ember.1a2b3c.wasm", "gzip", 200, "gzip", "application/wasm", "public, max-age=31536000, immutable",
     gzip.compress(WASM)),
    ("/ember.1a2b3c.wasm", "br;q=0, gzip;q=0", 200, None, "application/wasm", "public, max-age=31536000, immutable",
     WASM),
    ("/ember.html?autoplay=2", "br, gzip", 200, "gzip", "text/html; charset=utf-8", "no-cache", None),
    ("/", "", 200, None, "text/html; charset=utf-8", "no-cache", FILES["ember.html"]),
    ("/icon-192.png", "br, gzip", 200, None, "image/png", "no-cache", FILES["icon-192.png"]),
    ("/CMakeCache.txt", "", 404, None, None, None, None),
    ("/ember.1a2b3c.wasm.br", "", 404, None, None, None, None),
    ("/site.json", "", 404, None, None, None, None),
    ("/../ember.html", "", 404, None, None, None, None),
]


def main():
    folder = make_site()
    server = serve_in_background(folder)
    base = f"http://127.0.0.1:{server.server_address[1]}"
    faults = []
    try:
        for path, accept, status, encoding, kind, cache, body in CASES:
            got, headers, data = fetch(base, path, {"Accept-Encoding": accept})
            if got != status:
                faults.append(f"{path} ({accept!r}): status {got}, not {status}")
                continue
            if status != 200:
                continue
            for key, want in (("Content-Encoding", encoding), ("Content-Type", kind), ("Cache-Control", cache)):
                if headers.get(key) != want:
                    faults.append(f"{path} ({accept!r}): {key} {headers.get(key)!r}, not {want!r}")
            if body is not None and data != body:
                faults.append(f"{path} ({accept!r}): the body is not the expected {len(body)} bytes")
            if int(headers.get("Content-Length", -1)) != len(data):
                faults.append(f"{path}: Content-Length {headers.get('Content-Length')} for {len(data)} bytes")
        _, first, _ = fetch(base, "/ember.1a2b3c.wasm", {"Accept-Encoding": "gzip"})
        again, _, data = fetch(base, "/ember.1a2b3c.wasm", {"Accept-Encoding": "gzip", "If-None-Match": first["ETag"]})
        if again != 304 or data:
            faults.append(f"a request with the ETag {first['ETag']} got {again} with {len(data)} bytes, not 304")
        _, plain, _ = fetch(base, "/ember.1a2b3c.wasm", {"Accept-Encoding": ""})
        if plain["ETag"] == first["ETag"]:
            faults.append("the plain and the gzip wasm share one ETag")
        republish(folder)
        got, headers, data = fetch(base, "/ember.4d5e6f.wasm", {"Accept-Encoding": ""})
        if got != 200 or data != WASM[::-1] or headers.get("Cache-Control") != "public, max-age=31536000, immutable":
            faults.append(f"a file published after the server started: {got}, {len(data)} bytes, "
                          f"{headers.get('Cache-Control')!r}")
        got, _, _ = fetch(base, "/ember.1a2b3c.wasm", {"Accept-Encoding": "gzip"})
        if got != 404:
            faults.append(f"a file the new publish no longer lists: {got}, not 404")
    finally:
        server.shutdown()
        server.server_close()
        shutil.rmtree(folder)
    if faults:
        sys.exit("serve: " + "\nserve: ".join(faults))
    print(f"serve: {len(CASES)} requests answered as a host would, ETags revalidate, a new publish is served at once")


if __name__ == "__main__":
    main()
