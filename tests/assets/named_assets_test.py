"""Every picture that a table or the game names by a fixed path is in the built content.

The program dump-tables gives the tables; the folder of the packaged release gives the content. Both come from the
environment: DUMP_TABLES and CONTENT.
"""

import json
import os
import pathlib
import re
import subprocess
import unittest
import zipfile

#: Columns whose cells name a sprite of an atlas: table, column, atlas. Empty cells name nothing.
NAMED_BY_TABLES = [
    ("Item", "Icon", "item_p/item"),
    ("MenPai", "Icon", "item_p/item"),
    ("MenPai", "Secret", "item_p/item"),
    ("MenPai", "Head", "battle_p/battle"),
    ("Monster", "Icon", "battle_p/battle"),
]

#: Atlases that are played as frame animations, by their fixed paths.
ANIMATIONS = [
    "effect_p/clickEffect",
    "effect_p/levelUp",
    "effect_p/select",
    "effect_p/book",
    "effect_p/roleEffect",
    *(f"effect_p/{grade}" for grade in range(1, 6)),
]

#: Atlases from which the game picks one picture.
ATLASES = ["etc_p/loading"]

SPRITES = ["etc_p/red", "etc_p/blue", "etc_p/locked", "etc_p/icon"]


def _content(folder):
    """The atlases, as {path: [sprite names]}, and the set of plain sprites of all bundles."""
    atlases, sprites = {}, set()
    for bundle in sorted(folder.glob("AssetBundles/*_p")):
        with zipfile.ZipFile(bundle) as archive:
            for entry in json.loads(archive.read("index.json"))["assets"]:
                if entry["kind"] == "atlas":
                    atlases[entry["path"]] = [sprite["name"] for sprite in entry["sprites"]]
                elif entry["kind"] == "sprite":
                    sprites.add(entry["path"])
    return atlases, sprites


class NamedAssetsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        dump = subprocess.run([os.environ["DUMP_TABLES"]], capture_output=True, check=True, text=True).stdout
        cls.tables = json.loads(dump)
        cls.atlases, cls.sprites = _content(pathlib.Path(os.environ["CONTENT"]))

    def test_every_picture_that_a_table_names_is_in_its_atlas(self):
        for table, column, atlas in NAMED_BY_TABLES:
            with self.subTest(table=table, column=column):
                names = set(self.atlases.get(atlas, []))
                missing = sorted({row[column] for row in self.tables[table] if row[column]} - names)
                self.assertEqual(missing, [], f"{table}.{column} names sprites that {atlas} lacks")

    def test_the_fixed_atlases_and_sprites_exist(self):
        for atlas in ANIMATIONS + ATLASES:
            with self.subTest(atlas=atlas):
                self.assertTrue(self.atlases.get(atlas), f"{atlas} is missing or empty")
        self.assertEqual(sorted(set(SPRITES) - self.sprites), [])

    def test_the_frames_of_an_animation_play_in_the_order_they_were_drawn(self):
        # The loader orders frames by the digits in their names alone.
        for atlas in ANIMATIONS:
            with self.subTest(atlas=atlas):
                numbers = [int("".join(re.findall(r"\d", name)) or 0) for name in self.atlases.get(atlas, [])]
                self.assertGreater(len(numbers), 1)
                self.assertEqual(numbers, sorted(set(numbers)))


if __name__ == "__main__":
    unittest.main()
