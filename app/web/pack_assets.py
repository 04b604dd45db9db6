"""The assets the browser build packs into its .data: the game's assets/ folder as the desktop
reads it, less what the page does not need. Each mesh goes once, as the binary the authoring
tools write beside its JSON (the browser's number parsing made reading the JSON a large part of
building a scene; the binary compresses about as small), and a binary made from an earlier text
of its JSON stops the pack; the web app's icons are the page's, not the game's; the font keeps
only the glyphs the game bakes (the overlay's ranges: Latin-1, the typographic dashes, quotes,
bullet, ellipsis and the euro sign), so every drawn letter is the same outline as before. Each
PNG goes with its pixels stored, not deflated: the host sends the .data brotli-compressed, and
brotli packs the pictures' rows to about a third of what it makes of their deflate streams
(which it cannot compress further); the rows, and so every pixel, are the same bytes as before.

Usage: pack_assets.py ASSETS_DIR OUT_DIR   (the browser build runs it before each link)
"""
import os
import shutil
import struct
import sys
import zlib

from fontTools import subset

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "authoring"))
import mesh_binary  # noqa: E402

FONT = os.path.join("fonts", "DejaVuSans.ttf")
GLYPHS = "U+0020-00FF,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC"
LEFT_OUT_FOLDERS = {"web"}


def binary_beside(relative):
    """The mesh binary beside a mesh file's JSON ("meshes/pouch.mesh"), or None for any other file."""
    if relative.startswith("meshes" + os.sep) and relative.endswith(".json"):
        return relative[:-len(".json")] + ".mesh"
    return None


def left_out(assets, relative):
    top = relative.split(os.sep, 1)[0]
    binary = binary_beside(relative)
    return top in LEFT_OUT_FOLDERS or (binary is not None and os.path.isfile(os.path.join(assets, binary)))


def check_binary_current(assets, json_relative):
    """Stops the pack when the binary beside a mesh's JSON was not made from the JSON's text."""
    binary = binary_beside(json_relative)
    with open(os.path.join(assets, json_relative), "rb") as f:
        text = f.read()
    expected = mesh_binary.header(text)
    with open(os.path.join(assets, binary), "rb") as f:
        head = f.read(len(expected))
    if len(head) < len(expected) or not head.startswith(mesh_binary.MAGIC):
        sys.exit("pack_assets: %s: not a mesh binary (no %s header)" % (binary, mesh_binary.MAGIC.decode()))
    if head != expected:
        sys.exit("pack_assets: %s: made from an earlier %s; write it again with tools/authoring/author_assets.py"
                 % (binary, json_relative))


def cut_font(source, target):
    options = subset.Options()
    options.hinting = False  # stb_truetype, which bakes the atlas, draws outlines unhinted
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.drop_tables += ["FFTM"]  # a font editor's time stamps, which no reader needs
    font = subset.load_font(source, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=subset.parse_unicodes(GLYPHS))
    cutter.subset(font)
    subset.save_font(font, target, options)


PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_chunks(data, name):
    """(kind, body) of each chunk of a PNG file's bytes; a file that is not one stops the pack."""
    if not data.startswith(PNG_SIGNATURE):
        sys.exit("pack_assets: %s: not a PNG file (no PNG signature)" % name)
    at = len(PNG_SIGNATURE)
    while at < len(data):
        if at + 12 > len(data):
            sys.exit("pack_assets: %s: a chunk is cut off at byte %d" % (name, at))
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        if at + 12 + length > len(data):
            sys.exit("pack_assets: %s: chunk %r runs past the end of the file" % (name, kind.decode("latin-1")))
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def store_png(source, target):
    """Writes `source` again with its image data in one IDAT chunk of stored (level 0) deflate
    blocks; every other chunk stays as it was, in its place."""
    with open(source, "rb") as f:
        chunks = list(png_chunks(f.read(), source))
    try:
        rows = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    except zlib.error as error:
        sys.exit("pack_assets: %s: IDAT: the image data cannot be inflated (%s)" % (source, error))
    out = [PNG_SIGNATURE]
    stored = False
    for kind, body in chunks:
        if kind == b"IDAT":
            if stored:
                continue
            body = zlib.compress(rows, 0)
            stored = True
        out.append(struct.pack(">I", len(body)) + kind + body +
                   struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    with open(target, "wb") as f:
        f.write(b"".join(out))


def pack(assets, out):
    if os.path.isdir(out):
        shutil.rmtree(out)
    for folder, _, files in os.walk(assets):
        for name in sorted(files):
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, assets)
            if left_out(assets, relative):
                if binary_beside(relative):
                    check_binary_current(assets, relative)
                continue
            target = os.path.join(out, relative)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if relative == FONT:
                cut_font(source, target)
            elif relative.endswith(".png"):
                store_png(source, target)
            else:
                shutil.copyfile(source, target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: pack_assets.py ASSETS_DIR OUT_DIR")
    pack(sys.argv[1], sys.argv[2])
