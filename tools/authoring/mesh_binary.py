"""The fast form of a mesh file, written beside it: "meshes/pouch.mesh" for "meshes/pouch.json".
It is made from the JSON file's own text, so that it holds exactly the numbers a JSON load
would read, and names that text by its length and hash; the layout is described in
engine/data/mesh_binary.h, and a load checks the hash against the JSON beside it."""
import json
import struct

MAGIC = b"EMBERMSH"
VERSION = 1
PRIME = 0x100000001B3
MASK = (1 << 64) - 1


def _rotl(x, n):
    return ((x << n) | (x >> (64 - n))) & MASK


def source_hash(data):
    """The 64-bit hash of the JSON text's bytes the binary was made from."""
    h = 0xCBF29CE484222325
    whole = len(data) - len(data) % 8
    for (word,) in struct.iter_unpack("<Q", data[:whole]):
        h = (_rotl(h ^ word, 23) * PRIME) & MASK
    tail = int.from_bytes(data[whole:], "little")
    h = (_rotl(h ^ tail, 23) * PRIME) & MASK
    return ((h ^ len(data)) * PRIME) & MASK


def _string(text):
    raw = text.encode()
    return struct.pack("<I", len(raw)) + raw


def _floats(rows, width):
    for row in rows:
        if len(row) != width:
            raise ValueError("expected %d numbers, found %r" % (width, row))
    flat = [float(v) for row in rows for v in row]
    return struct.pack("<I%df" % len(flat), len(rows), *flat)


def _uints(values):
    return struct.pack("<I%dI" % len(values), len(values), *values)


def header(data):
    """What the binary made from the mesh file text `data` (bytes) starts with: the magic, the
    version and the length and hash of the text."""
    return MAGIC + struct.pack("<IQQ", VERSION, len(data), source_hash(data))


def encode(text):
    """The binary of the mesh file whose whole text is `text`."""
    data = text.encode()
    mesh = json.loads(text)
    unknown = set(mesh) - {"name", "positions", "normals", "uvs", "indices", "subMeshes", "blendShapes"}
    if unknown:
        raise ValueError("mesh fields a binary cannot hold: %s" % sorted(unknown))
    out = [header(data),
           _string(mesh.get("name", "")),
           _floats(mesh["positions"], 3), _floats(mesh.get("normals", []), 3), _floats(mesh.get("uvs", []), 2),
           _uints(mesh["indices"])]
    subs = mesh.get("subMeshes", [])
    out.append(struct.pack("<I", len(subs)))
    out += [struct.pack("<II", s.get("indexStart", 0), s.get("indexCount", 0)) for s in subs]
    shapes = mesh.get("blendShapes", [])
    out.append(struct.pack("<I", len(shapes)))
    for shape in shapes:
        out += [_string(shape.get("name", "")), _floats(shape["positionDeltas"], 3),
                _floats(shape.get("normalDeltas", []), 3), struct.pack("<f", float(shape.get("fullWeight", 100)))]
    return b"".join(out)
