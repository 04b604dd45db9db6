#!/usr/bin/env python3
"""app/web/pack_assets.py's pictures: each PNG the page packs holds the same chunks and the same
image rows as the source, in stored deflate blocks, with valid checksums; a file that is not a
readable PNG stops the pack with one line naming it. Its meshes: each goes once, as the binary
beside its JSON (the JSON itself where no binary is), and a binary made from an earlier text of
its JSON stops the pack with one line naming both files.

Usage: pack_assets_test.py   (exit 77, skipped, without python3-fonttools)
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(ROOT, "app", "web"))
try:
    import pack_assets  # noqa: E402
except ModuleNotFoundError as missing:
    print(f"pack test skipped: {missing.name} is not installed (scripts/setup web installs python3-fonttools)")
    sys.exit(77)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(chunks):
    return pack_assets.PNG_SIGNATURE + b"".join(chunk(kind, body) for kind, body in chunks)


def parsed(data):
    """(kind, body) of each chunk, failing on a wrong checksum."""
    out, at = [], len(pack_assets.PNG_SIGNATURE)
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if crc != zlib.crc32(kind + body) & 0xFFFFFFFF:
            raise AssertionError(f"chunk {kind!r} has a wrong checksum")
        out.append((kind, body))
        at += 12 + length
    return out


def rows_of(chunks):
    return zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))


def only_stored_blocks(stream):
    """True when a zlib stream's deflate data is made of stored blocks alone."""
    at = 2
    while True:
        header = stream[at]
        if (header >> 1) & 3 != 0:
            return False
        length = struct.unpack("<H", stream[at + 1:at + 3])[0]
        at += 5 + length
        if header & 1:
            return True


def ihdr(width, height):
    return struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)


def picture_rows(width, height):
    return b"".join(b"\x01" + bytes((x * 7 + y * 13) % 256 for x in range(width * 4)) for y in range(height))


class StoredPictures(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="ember-pack-test-")
        self.addCleanup(self.folder.cleanup)

    def packed(self, data):
        source = os.path.join(self.folder.name, "in.png")
        target = os.path.join(self.folder.name, "out.png")
        with open(source, "wb") as f:
            f.write(data)
        pack_assets.store_png(source, target)
        with open(target, "rb") as f:
            return f.read()

    def test_chunks_and_rows_are_kept_and_the_rows_are_stored(self):
        rows = picture_rows(200, 120)  # 96 KB of rows: more than one stored block
        deflated = zlib.compress(rows, 9)
        cases = {
            "one IDAT": [(b"IHDR", ihdr(200, 120)), (b"IDAT", deflated), (b"IEND", b"")],
            "IDAT split in three, text around it": [
                (b"IHDR", ihdr(200, 120)), (b"tEXt", b"Title\0order"), (b"IDAT", deflated[:10]),
                (b"IDAT", deflated[10:500]), (b"IDAT", deflated[500:]), (b"tIME", bytes(7)), (b"IEND", b"")],
        }
        for name, chunks in cases.items():
            with self.subTest(name):
                out = parsed(self.packed(png(chunks)))
                kinds = [k for i, (k, _) in enumerate(chunks) if k != b"IDAT" or chunks[i - 1][0] != b"IDAT"]
                self.assertEqual([k for k, _ in out], kinds)
                self.assertEqual([c for c in out if c[0] != b"IDAT"], [c for c in chunks if c[0] != b"IDAT"])
                self.assertEqual(rows_of(out), rows)
                idat = [body for kind, body in out if kind == b"IDAT"]
                self.assertEqual(len(idat), 1)
                self.assertTrue(only_stored_blocks(idat[0]), "the packed rows are deflated, not stored")

    def test_every_picture_of_the_game_keeps_its_rows(self):
        assets = os.path.join(ROOT, "assets")
        out = os.path.join(self.folder.name, "packed")
        pack_assets.pack(assets, out)
        pictures = 0
        for folder, _, files in os.walk(assets):
            for name in files:
                relative = os.path.relpath(os.path.join(folder, name), assets)
                if not name.endswith(".png") or pack_assets.left_out(assets, relative):
                    continue
                with open(os.path.join(assets, relative), "rb") as f:
                    before = parsed(f.read())
                with open(os.path.join(out, relative), "rb") as f:
                    after = parsed(f.read())
                self.assertEqual(rows_of(after), rows_of(before), relative)
                self.assertEqual([c for c in after if c[0] != b"IDAT"], [c for c in before if c[0] != b"IDAT"], relative)
                pictures += 1
        self.assertGreater(pictures, 0, "no picture was packed")

    def test_a_broken_picture_stops_the_pack_naming_it(self):
        good = png([(b"IHDR", ihdr(2, 2)), (b"IDAT", zlib.compress(picture_rows(2, 2))), (b"IEND", b"")])
        cases = {
            "no PNG signature": b"GIF89a" + good[6:],
            "a chunk is cut off": good[:-6],
            "runs past the end": good[:50],
            "cannot be inflated": png([(b"IHDR", ihdr(2, 2)), (b"IDAT", b"not deflate"), (b"IEND", b"")]),
        }
        for words, data in cases.items():
            with self.subTest(words):
                source = os.path.join(self.folder.name, "broken.png")
                with open(source, "wb") as f:
                    f.write(data)
                done = subprocess.run([sys.executable, "-c", "import sys, pack_assets; pack_assets.store_png(sys.argv[1], sys.argv[2])",
                                       source, os.path.join(self.folder.name, "x.png")],
                                      capture_output=True, text=True, cwd=os.path.join(ROOT, "app", "web"))
                self.assertEqual(done.returncode, 1)
                lines = done.stderr.strip().splitlines()
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertIn(source, lines[0])
                self.assertIn(words, lines[0])


class MeshesOnce(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory(prefix="ember-pack-test-")
        self.addCleanup(self.folder.cleanup)

    def test_the_game_ships_each_mesh_as_its_binary_alone(self):
        assets = os.path.join(ROOT, "assets")
        out = os.path.join(self.folder.name, "packed")
        pack_assets.pack(assets, out)
        meshes = sorted(os.listdir(os.path.join(assets, "meshes")))
        binaries = [name for name in meshes if name.endswith(".mesh")]
        self.assertEqual(sorted(name[:-5] + ".mesh" for name in meshes if name.endswith(".json")), binaries,
                         "a mesh's JSON has no binary beside it")
        self.assertEqual(sorted(os.listdir(os.path.join(out, "meshes"))), binaries)
        for name in binaries:
            with open(os.path.join(assets, "meshes", name), "rb") as f, open(os.path.join(out, "meshes", name), "rb") as g:
                self.assertEqual(f.read(), g.read(), name)

    def mesh_folder(self, files):
        assets = os.path.join(self.folder.name, "assets")
        os.makedirs(os.path.join(assets, "meshes"))
        for name, data in files.items():
            with open(os.path.join(assets, "meshes", name), "wb") as f:
                f.write(data)
        return assets

    def pack_lines(self, assets):
        done = subprocess.run([sys.executable, os.path.join(ROOT, "app", "web", "pack_assets.py"), assets,
                               os.path.join(self.folder.name, "out")], capture_output=True, text=True)
        return done.returncode, done.stderr.strip().splitlines()

    def test_a_mesh_without_a_binary_goes_as_its_json(self):
        text = b'{"positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "indices": [0, 1, 2]}'
        self.assertEqual(self.pack_lines(self.mesh_folder({"tri.json": text})), (0, []))
        with open(os.path.join(self.folder.name, "out", "meshes", "tri.json"), "rb") as f:
            self.assertEqual(f.read(), text)

    def test_a_binary_that_is_not_the_jsons_stops_the_pack_naming_it(self):
        import mesh_binary
        text = '{"positions": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "indices": [0, 1, 2]}'
        current = mesh_binary.encode(text)
        cases = {
            "stale": (mesh_binary.encode(text.replace("[1, 0, 0]", "[2, 0, 0]")), "made from an earlier meshes/tri.json"),
            "another kind of file": (b"GIF89a" + current[6:], "not a mesh binary"),
            "header cut off": (current[:12], "not a mesh binary"),
        }
        for name, (binary, words) in cases.items():
            with self.subTest(name):
                shutil.rmtree(self.folder.name)
                os.makedirs(self.folder.name)
                code, lines = self.pack_lines(self.mesh_folder({"tri.json": text.encode(), "tri.mesh": binary}))
                self.assertEqual(code, 1)
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(os.path.join("meshes", "tri.mesh"), lines[0])
                self.assertIn(words, lines[0])


if __name__ == "__main__":
    unittest.main()
