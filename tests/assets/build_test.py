"""Runs the asset build on a tiny set of sources."""

import json
import pathlib
import subprocess
import sys
import tempfile
import unittest
import zipfile

TOOLS = pathlib.Path(__file__).resolve().parents[2] / "tools/assets"
sys.path.insert(0, str(TOOLS))

import pictures
import sounds
from catalog import Picture
from tool import run

GENERATOR = """
from catalog import Clip, Picture
from palette import FILL

NOTE = b"MThd\\0\\0\\0\\6\\0\\0\\0\\1\\0\\x60MTrk\\0\\0\\0\\x0c\\0\\x90\\x3c\\x7f\\x60\\x80\\x3c\\0\\x60\\xff\\x2f\\0"

def generate(catalog):
    svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2"><circle r="2" fill="{FILL}"/></svg>'
    catalog.atlas("etc_p/frames", {"10": Picture(svg), "2": Picture(svg)})
    catalog.sprite("etc_p/sky", Picture(svg, opaque=True))
    catalog.clip("etc_p/tune", Clip(midi=NOTE, loop_seconds=0.5))
"""


class AssetBuildTest(unittest.TestCase):
    def setUp(self):
        self.root = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.write("generators/art.py", GENERATOR)
        self.write("generators/palette.py", "FILL = 'red'")
        self.write("prefab_p/page.xml", '<node><Image sprite="etc_p/sky"/></node>')
        self.build_with_module = []

    def write(self, path, text):
        file = self.root / "assets" / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text)

    def build(self, name="build"):
        folders = ["--sources", self.root / "assets", "--output", self.root / name, "--cache", self.root / name / "c"]
        command = [sys.executable, TOOLS / "build.py", *folders, "--font", __file__, *self.build_with_module]
        result = subprocess.run(command, capture_output=True, text=True)
        return result.stdout + result.stderr

    def manifest(self, name="build"):
        return json.loads((self.root / name / "UpdateManifest.txt").read_text())

    def test_packs_reproducibly_and_each_picture_once(self):
        self.build()
        self.build("again")
        self.assertEqual(self.manifest()["Items"], self.manifest("again")["Items"])
        with zipfile.ZipFile(self.root / "build/AssetBundles/etc_p") as bundle:
            frames, sky, tune = json.loads(bundle.read("index.json"))["assets"]
            self.assertEqual(len(bundle.namelist()), 4)
            self.assertTrue(bundle.read(sky["file"]).startswith(b"\xff\xd8"))
        self.assertEqual([frame["name"] for frame in frames["sprites"]], ["2", "10"])
        self.assertEqual(tune["seconds"], 0.5)

    def test_compresses_the_game_module_and_leaves_the_font_as_it_is(self):
        # Sealed modules have no suffix of their own, but are shared objects and compress well.
        module = self.root / "module"
        module.write_bytes(b"SVMODULE" + bytes(range(256)) * 64)
        self.build_with_module = ["--scripts", module]
        self.build()
        with zipfile.ZipFile(self.root / "build/AssetBundles/scripts_p") as bundle:
            (entry,) = json.loads(bundle.read("index.json"))["assets"]
            packed = bundle.getinfo(entry["file"])
            self.assertEqual(packed.compress_type, zipfile.ZIP_DEFLATED)
            self.assertLess(packed.compress_size, packed.file_size / 10)
            self.assertEqual(bundle.read(entry["file"]), module.read_bytes())
        with zipfile.ZipFile(self.root / "build/AssetBundles/prefab_p") as bundle:
            font = next(item for item in json.loads(bundle.read("index.json"))["assets"] if item["path"].endswith("font"))
            self.assertEqual(bundle.getinfo(font["file"]).compress_type, zipfile.ZIP_STORED)

    def test_redoes_only_what_changed(self):
        self.build()
        first = self.manifest()
        self.assertEqual(self.build(), "")
        self.assertEqual(self.manifest(), first)

        self.write("generators/palette.py", "FILL = 'green'")
        self.assertIn("Rendering 2 ", self.build())
        second = self.manifest()
        self.assertGreater(second["Version"], first["Version"])
        self.assertEqual(second["Items"]["prefab_p"], first["Items"]["prefab_p"])

    def test_names_what_is_malformed(self):
        self.write("generators/palette.py", "FILL = '<'")
        self.assertRegex(self.build(), "error: etc_p/")
        self.write("prefab_p/page.xml", "<node>\n</nod>")
        self.assertRegex(self.build(), r"page\.xml.*line 2")

    def test_a_failing_generator_is_named_with_its_own_message(self):
        self.write("generators/broken.py", "from tool import BuildError\n\ndef generate(catalog):\n"
                   "    raise BuildError('the lantern has no wick')\n")
        output = self.build()
        self.assertIn("broken.py failed", output)
        self.assertIn("the lantern has no wick", output)
        self.assertNotIn("pickle", output.lower())

    def test_a_picture_drawn_past_its_edges_is_cut_to_its_own_size(self):
        # Red beyond the edges, green within: what is left must be the green of the sprite alone.
        inside = '<rect width="8" height="4" fill="#00ff00"/>'
        document = ('<svg xmlns="http://www.w3.org/2000/svg" width="12" height="8" viewBox="-2 -2 12 8">'
                    f'<rect x="-2" y="-2" width="12" height="8" fill="#ff0000"/>{inside}</svg>')
        picture = Picture(document, 2, opaque=True, bleed=2)
        self.assertEqual(pictures.native_size(picture), [8, 4])
        header, pixels = run("jpegtopnm", data=pictures.render(picture)).split(b"\n255\n", 1)
        self.assertEqual(header.split()[1:], [b"16", b"8"])
        corners = [pixels[i:i + 3] for i in (0, (16 * 8 - 1) * 3)]
        for red, green, blue in corners:
            self.assertLess(red, 40)
            self.assertGreater(green, 200)
        with self.assertRaises(pictures.BuildError):
            pictures.render(Picture(document, bleed=2))

    def test_sound_is_folded_and_levelled_without_clipping(self):
        self.assertEqual(sounds.fold([1, 2, 3, 4, 5], 3), [5, 7, 3])
        self.assertAlmostEqual(sounds.match_level([0.01, -0.01] * 50, -20, 10)[0], 0.1)
        self.assertLess(max(sounds.match_level([1] + [0.001] * 999, -3, 10)), 0.9)


if __name__ == "__main__":
    unittest.main()
