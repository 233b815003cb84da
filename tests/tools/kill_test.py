"""The game killed at random moments while it plays and saves: every start after a kill finds the whole save; and
killed within the minute after a character was made, it finds the character.

The programs come from the environment: PLAYTEST and MAKE_SAVES. SORVANE_KILLS sets how many kills (5 by default),
SORVANE_KILL_SEED the seed of their moments (random by default; a failure names it).
"""

import os
import pathlib
import random
import signal
import subprocess
import tempfile
import time
import unittest

PLAYTEST = os.environ["PLAYTEST"]
MAKE_SAVES = os.environ["MAKE_SAVES"]
KILLS = int(os.environ.get("SORVANE_KILLS", "5"))

#: What the game logs at error level on every start.
START_UP = "expect-log version ======================\nexpect-log load config\nexpect-log 0\n"

#: Plays for long, going to the background and back, so that the game saves over and over: every minute of play, on
#: each focus loss and at the quit.
PLAYING = START_UP + "wait-for battlePage/battleField/mapName\n" + "away 3\nwait 61\n" * 200

#: A start that must find the late character whole: a damaged save would be logged as an error and fail the script.
CHECK = START_UP + "wait-for battlePage/battleField/mapName\nwait 1\nexpect-text Lv.60\n"


def start(profile, folder, output=subprocess.PIPE):
    """playtest on the profile, reading its script from standard input."""
    return subprocess.Popen([PLAYTEST, "--seed", "3", "--profile", str(profile), "-"], stdin=subprocess.PIPE,
                            stdout=output, stderr=output, text=True, cwd=folder)


class KilledWhileSaving(unittest.TestCase):
    def test_every_start_after_a_kill_finds_the_whole_save(self):
        seed = int(os.environ.get("SORVANE_KILL_SEED", random.randrange(1 << 32)))
        chance = random.Random(seed)
        folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        subprocess.run([MAKE_SAVES, folder / "saves"], check=True, capture_output=True)
        profile = folder / "profile"

        first = start(profile, folder)
        _, err = first.communicate("save saves/late.save\n" + CHECK, timeout=120)
        self.assertEqual(first.returncode, 0, err)

        for kill in range(KILLS):
            game = start(profile, folder, subprocess.DEVNULL)
            game.stdin.write(PLAYING)
            game.stdin.close()
            time.sleep(chance.uniform(0.3, 4.0))
            game.send_signal(signal.SIGKILL)
            game.wait(timeout=60)

            check = start(profile, folder)
            _, err = check.communicate(CHECK, timeout=120)
            self.assertEqual(check.returncode, 0, f"after kill {kill + 1} (SORVANE_KILL_SEED={seed}):\n{err}")


#: A new account makes its character while the service cannot be reached, then plays on for less than the minute
#: before the first of the game's regular saves. The shot says when the creation is over.
CREATED_UNREACHABLE = START_UP + """wait-for LoginPage/EnterPage/LoginBtn
tap EnterPage/RegisterBtn
wait 0.2
type RegisterPage/account swordsman
type RegisterPage/passwd pine-and-crane
tap RegisterPage/ConfirmBtn
wait-text 注册完成
tap-text 确定
wait 0.2
type EnterPage/passwd pine-and-crane
tap EnterPage/LoginBtn
wait-for createRole/pageOne
service down
tap createRole/pageOne
wait 0.2
tap pageTwo/headImg/book
wait 0.2
tap-text 古墓派
wait 0.2
tap pageThree/yes
wait 0.2
type namePage/page/Name 李逍遥
tap namePage/page/Yes
wait-text 存档同步失败
shot created.png
wait 50
"""


class KilledAfterTheCreation(unittest.TestCase):
    def test_a_character_killed_before_its_first_regular_save_is_still_there(self):
        folder = pathlib.Path(self.enterContext(tempfile.TemporaryDirectory()))
        profile = folder / "profile"
        game = start(profile, folder, subprocess.DEVNULL)
        game.stdin.write(CREATED_UNREACHABLE)
        game.stdin.close()
        while not (folder / "created.png").exists():
            self.assertIsNone(game.poll(), "the game ended before the character was made")
            time.sleep(0.01)
        game.send_signal(signal.SIGKILL)
        game.wait(timeout=60)

        check = start(profile, folder)
        _, err = check.communicate(START_UP + "wait-for battlePage/battleField/mapName\nexpect-text 李逍遥  Lv.1\n",
                                   timeout=120)
        self.assertEqual(check.returncode, 0, err)


if __name__ == "__main__":
    unittest.main()
