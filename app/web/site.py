"""Publishes the browser build as the folder a static host serves: build-web/site.

From the linked page (ember.html, .js, .wasm, .data in the build folder) it writes the script,
the wasm and the data under content-hashed names (ember.<hash>.wasm: cached for a year), the
page with the table of those names, the web app manifest, the service worker with the list of
every file to cache, the icons and the favicon; each file that compresses also as .br and .gz
beside it, for the host to send as the request accepts. site.json lists the files for serve.py.

Usage: site.py BUILD_DIR ASSETS_DIR   (scripts/web runs it after each build)
"""
import gzip
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
HASHED = ("ember.js", "ember.wasm", "ember.data")
ICONS = ("icon-192.png", "icon-512.png")
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest")


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def favicon(png):
    """An .ico holding one PNG image, as every current browser reads it."""
    width, height = struct.unpack(">II", png[16:24])
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    return struct.pack("<HHH", 0, 1, 1) + entry + png


def compress(path):
    with open(path, "rb") as f:
        data = f.read()
    with open(path + ".gz", "wb") as f:
        f.write(gzip.compress(data, 9, mtime=0))
    subprocess.run(["brotli", "-q", "11", "-f", "-o", path + ".br", path], check=True)


def publish(build, assets):
    site = os.path.join(build, "site")
    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(site)
    out = {}  # published name -> bytes

    table = {}
    for name in HASHED:
        with open(os.path.join(build, name), "rb") as f:
            data = f.read()
        stem, ext = os.path.splitext(name)
        hashed = "%s.%s%s" % (stem, digest(data), ext)
        out[hashed] = data
        table[name] = {"url": hashed, "size": len(data)}
    for name in ICONS:
        with open(os.path.join(assets, "web", name), "rb") as f:
            out[name] = f.read()
    with open(os.path.join(assets, "web", "favicon-32.png"), "rb") as f:
        out["favicon.ico"] = favicon(f.read())
    with open(os.path.join(HERE, "manifest.webmanifest"), "rb") as f:
        out["manifest.webmanifest"] = f.read()

    table["sw.js"] = {"url": "sw.js", "size": 0}
    with open(os.path.join(build, "ember.html")) as f:
        page = f.read()
    if "<!-- ember-files -->" not in page:
        sys.exit("site: %s/ember.html has no <!-- ember-files --> mark (is it built from app/web/shell.html?)" % build)
    page = page.replace("<!-- ember-files -->",
                        "<script>window.emberFiles = %s;</script>" % json.dumps(table, sort_keys=True))
    out["ember.html"] = page.encode()

    cached = sorted(out)
    version = digest(b"".join(name.encode() + b"\0" + out[name] for name in cached))
    with open(os.path.join(HERE, "sw.js")) as f:
        worker = f.read()
    out["sw.js"] = worker.replace("{{VERSION}}", version).replace("{{FILES}}", json.dumps(cached)).encode()

    listing = {}
    for name, data in out.items():
        path = os.path.join(site, name)
        with open(path, "wb") as f:
            f.write(data)
        if name.endswith(COMPRESSED) or name == "sw.js":
            compress(path)
        listing[name] = {"hashed": name in (t["url"] for t in table.values() if t["url"] != "sw.js")}
    # Written aside and renamed into place: a server running meanwhile reads the old listing or
    # the new one, never half of one.
    listed = os.path.join(site, "site.json")
    with open(listed + ".tmp", "w") as f:
        json.dump({"index": "ember.html", "version": version, "files": listing}, f, indent=1, sort_keys=True)
    os.replace(listed + ".tmp", listed)
    return site, version


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: site.py BUILD_DIR ASSETS_DIR")
    folder, version = publish(sys.argv[1], sys.argv[2])
    print("web: %s is published (version %s)" % (folder, version))
