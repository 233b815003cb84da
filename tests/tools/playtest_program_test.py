"""The playtest program on the built game: what it exits with and what it says, for scripts read from standard input.

The program comes from the environment: PLAYTEST.
"""

import os
import pathlib
import subprocess
import tempfile
import unittest

PLAYTEST = os.environ["PLAYTEST"]


#: What the game logs at error level on every start: the advert layer names its version.
START_UP = "expect-log version ======================\n"


def play(script, folder, *options):
    return subprocess.run([PLAYTEST, "--seed", "7", *options, "-"], input=START_UP + script, cwd=folder,
                          capture_output=True, text=True, timeout=120)


class PlaytestProgram(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))

    def test_a_script_that_plays_through_passes_and_leaves_its_shot(self):
        done = play("wait-for gameScene\nshot shots/game.png\n", self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue((self.folder / "shots/game.png").read_bytes().startswith(b"\x89PNG"))
        self.assertFalse((self.folder / "playtest.failed.png").exists())

    def test_a_window_of_another_size_is_shot_at_its_size(self):
        # The second start, as on a known device, loads the tables at once and logs it.
        done = play("wait-for gameScene\nshot small.png\nrestart\nsize 1920x1080\nexpect-log load config\n"
                    "expect-log-line 0\nwait 1\nshot large.png\n", self.folder, "--size", "854x480")
        self.assertEqual(done.returncode, 0, done.stderr)
        for name, size in (("small.png", (854, 480)), ("large.png", (1920, 1080))):
            header = (self.folder / name).read_bytes()[16:24]
            self.assertEqual((int.from_bytes(header[:4], "big"), int.from_bytes(header[4:], "big")), size, name)
        wrong = play("wait 1\n", self.folder, "--size", "tiny")
        self.assertEqual(wrong.returncode, 2)
        self.assertIn("--size tiny", wrong.stderr)

    def test_a_failed_step_names_its_line_and_shows_the_screen(self):
        done = play("wait-for gameScene\n\n# then\ntap Nowhere\nwait 1\n", self.folder)
        self.assertEqual(done.returncode, 1)
        self.assertIn("<stdin>:5: tap Nowhere: no node ends in Nowhere", done.stderr)
        self.assertIn("The screen is shown in playtest.failed.png", done.stderr)
        self.assertIn("--seed 7", done.stderr)
        self.assertTrue((self.folder / "playtest.failed.png").exists())

    def test_a_mistake_in_the_script_runs_nothing(self):
        done = play("shot first.png\nwait soon\n", self.folder)
        self.assertEqual(done.returncode, 2)
        self.assertIn("<stdin>:3: a number of seconds", done.stderr)
        self.assertFalse((self.folder / "first.png").exists())

    def test_a_profile_that_is_given_is_kept(self):
        profile = self.folder / "profile"
        done = play("wait-for gameScene\n", self.folder, "--profile", str(profile))
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue((profile / "preferences.db").exists())


if __name__ == "__main__":
    unittest.main()
