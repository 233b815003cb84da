"""The stages' places: every stage of the table has its own, neighbours differ, and a card draws its field."""

import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/assets"))
sys.path.insert(0, str(ROOT / "assets/generators"))

import scenery
from scenery import stages


class StageScenesTest(unittest.TestCase):
    def test_every_stage_has_a_place_unlike_the_stage_before(self):
        rows = scenery._stages()
        self.assertEqual([stage for stage, _ in rows], list(range(1, 61)))
        # The escaped ideographic space at the end of some names is no part of the name.
        self.assertIn((7, "普光寺"), rows)
        looks = [(stages.scene_of(name).sights, stages.scene_of(name).sky) for _, name in rows]
        for stage, (before, after) in enumerate(zip(looks, looks[1:]), start=2):
            self.assertNotEqual(before, after, f"stage {stage} looks like the one before")

    def test_a_stage_without_a_place_stops_the_build(self):
        with self.assertRaisesRegex(ValueError, "无名山"):
            stages.scene_of("无名山")

    def test_the_card_is_the_field_drawn_small(self):
        field, card = stages.pictures(58, "落日马场")
        self.assertEqual(field.svg, card.svg)
        self.assertTrue(field.opaque and card.opaque)
        self.assertLess(card.density, field.density)
        self.assertNotEqual(field.svg, stages.pictures(57, "归云山庄")[0].svg)


if __name__ == "__main__":
    unittest.main()
