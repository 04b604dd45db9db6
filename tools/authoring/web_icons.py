"""The web app's icons and favicon: the order picture of a grilled steak with a pepper, drawn
at each icon's own size on the page's dark background (a rounded square, so that a launcher
that shows the whole icon shows a tile)."""
import order_pictures

BACKGROUND = (0x1D, 0x15, 0x11)
# What the picture covers of the tile: a launcher's mask may cut a rim of about a tenth.
PICTURE_SHARE = 0.84
SIZES = {"icon-192.png": 192, "icon-512.png": 512, "favicon-32.png": 32}


def _tile(size, picture):
    inset = round(size * (1 - PICTURE_SHARE) / 2)
    radius = size * 0.2

    def inside(x, y):
        cx = min(max(x + 0.5, radius), size - radius)
        cy = min(max(y + 0.5, radius), size - radius)
        return (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= radius ** 2

    def pixel(x, y):
        if not inside(x, y):
            return (0, 0, 0, 0)
        px, py = x - inset, y - inset
        inner = size - 2 * inset
        if not (0 <= px < inner and 0 <= py < inner):
            return BACKGROUND + (255,)
        r, g, b, a = picture(px, py)
        k = a / 255
        return tuple(round(c * k + bg * (1 - k)) for c, bg in zip((r, g, b), BACKGROUND)) + (255,)
    return pixel


def pictures():
    """(path under assets/, size, pixel function) of every web icon."""
    out = []
    for name, size in SIZES.items():
        inner = size - 2 * round(size * (1 - PICTURE_SHARE) / 2)
        saved = order_pictures.SIZE
        order_pictures.SIZE = inner
        try:
            draw = order_pictures.picture(["meat", "pepper"], "medium")
            # Read while the module draws at this size: its pixels are indexed by it.
            pixels = [[draw(x, y) for x in range(inner)] for y in range(inner)]
        finally:
            order_pictures.SIZE = saved
        out.append(("web/" + name, size, _tile(size, lambda x, y, rows=pixels: rows[y][x])))
    return out
