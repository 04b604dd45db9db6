"""The assets the browser build packs into its .data: the game's assets/ folder as the desktop
reads it, less what the page does not need. Each mesh goes once, as its JSON (its binary copy
only saves a parse and compresses no smaller); the web app's icons are the page's, not the
game's; the font keeps only the glyphs the game bakes (the overlay's ranges: Latin-1, the
typographic dashes, quotes, bullet, ellipsis and the euro sign), so every drawn letter is the
same outline as before.

Usage: pack_assets.py ASSETS_DIR OUT_DIR   (the browser build runs it before each link)
"""
import os
import shutil
import sys

from fontTools import subset

FONT = os.path.join("fonts", "DejaVuSans.ttf")
GLYPHS = "U+0020-00FF,U+2013-2014,U+2018-201E,U+2022,U+2026,U+20AC"
LEFT_OUT_FOLDERS = {"web"}


def left_out(relative):
    top = relative.split(os.sep, 1)[0]
    return top in LEFT_OUT_FOLDERS or (relative.startswith("meshes" + os.sep) and relative.endswith(".mesh"))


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


def pack(assets, out):
    if os.path.isdir(out):
        shutil.rmtree(out)
    for folder, _, files in os.walk(assets):
        for name in sorted(files):
            source = os.path.join(folder, name)
            relative = os.path.relpath(source, assets)
            if left_out(relative):
                continue
            target = os.path.join(out, relative)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            if relative == FONT:
                cut_font(source, target)
            else:
                shutil.copyfile(source, target)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit("usage: pack_assets.py ASSETS_DIR OUT_DIR")
    pack(sys.argv[1], sys.argv[2])
