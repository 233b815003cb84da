"""Damaged, truncated and lost saves: the game starts, says so, keeps the damaged bytes aside rather than writing over
them, and a later start does not lose that copy. Where the profile holds the copy that every save also writes, the
last save comes back from it; a profile from before the copy existed, or a first start, has none.

The damage is done twice over: to the whole store of the player's preferences (bytes flipped, cut at several lengths,
emptied) and to the save alone inside a whole store. The programs come from the environment: PLAYTEST and MAKE_SAVES.
"""

import json
import os
import pathlib
import shutil
import sqlite3
import subprocess
import tempfile
import unittest

PLAYTEST = os.environ["PLAYTEST"]
MAKE_SAVES = os.environ["MAKE_SAVES"]

STORE = "preferences.db"
COPY = "save-copy"
SAVE_KEY = "playerGameData"
KEPT_KEY = "playerGameDataDamaged"
DAMAGED_TEXT = "本地存档已损坏，已另行保存。请重新登录，以恢复服务器上的存档"

#: What the game logs at error level on every start, and on a start that reaches the battle.
START_UP = "expect-log version ======================\n"
BATTLE = START_UP + "expect-log load config\nexpect-log-line 0\n"
#: A late character, found whole.
WHOLE = BATTLE + "wait-for battlePage/battleField/mapName\nwait 1\nexpect-text Lv.60\n"
#: A start on a damaged store: it says so, and the login opens to bring the service's copy.
TOLD = START_UP + "wait-text " + DAMAGED_TEXT + "\ntap-text 确定\nwait-for LoginPage/EnterPage/LoginBtn\n"
#: The same on a damaged save in a whole store, which builds the tables before it reads the save.
TOLD_READ = BATTLE + TOLD[len(START_UP):]
#: A start on a lost or damaged store beside the save's copy: it says so, and the character plays on.
RESTORED_LOST = (BATTLE + "wait-text 本地存档已丢失，已恢复最近一次保存的存档\ntap-text 确定\n"
                 "wait-for battlePage/battleField/mapName\nwait 1\nexpect-text Lv.60\n")
RESTORED_DAMAGED = (BATTLE + "wait-text 本地存档已损坏，已另行保存，并恢复了最近一次保存的存档\ntap-text 确定\n"
                    "wait-for battlePage/battleField/mapName\nwait 1\nexpect-text Lv.60\n")
#: A first start with nothing to read: the login, and no word of damage.
FRESH = START_UP + "wait-for LoginPage/EnterPage/LoginBtn\nwait 1\nexpect-no-text 本地存档已损坏\n"
#: A start after the one that found the damage: no word of it again.
AFTER = BATTLE + "wait 2\nexpect-no-text 本地存档已损坏\n"


def flipped(data, at):
    damaged = bytearray(data)
    damaged[at] ^= 0xFF
    return bytes(damaged)


class DamagedSaves(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = pathlib.Path(tempfile.mkdtemp())
        subprocess.run([MAKE_SAVES, cls.folder / "saves"], check=True, capture_output=True)
        cls.late = (cls.folder / "saves" / "late.save").read_bytes()
        # A profile that holds the late character, closed, with its store written out whole.
        cls.whole = cls.folder / "whole"
        cls.play(cls.whole, "save saves/late.save\n" + WHOLE)
        cls.store = (cls.whole / STORE).read_bytes()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder)

    @classmethod
    def play(cls, profile, script, logged=""):
        if logged:
            script = "expect-log " + logged + "\n" + script
        run = subprocess.run([PLAYTEST, "--seed", "5", "--profile", str(profile), "-"], input=script, text=True,
                             capture_output=True, cwd=cls.folder, timeout=300)
        if run.returncode != 0:
            raise AssertionError(f"playtest failed ({run.returncode}) on {profile.name}:\n{run.stderr}")

    def profile(self, name, store, copy=False):
        """A copy of the whole profile with `store` in place of its preferences, and the save's copy only if asked."""
        profile = self.folder / name
        shutil.copytree(self.whole, profile)
        for side in ("-wal", "-shm"):
            (profile / (STORE + side)).unlink(missing_ok=True)
        (profile / STORE).write_bytes(store)
        if not copy:
            (profile / COPY).unlink()
        return profile

    def test_a_damaged_store_is_kept_aside_and_the_player_told(self):
        cases = {
            "cut at one byte": self.store[:1],
            "cut in the header": self.store[:50],
            "cut after the first page": self.store[:4096],
            "cut in half": self.store[: len(self.store) // 2],
            "header flipped": flipped(self.store, 0),
            "first page flipped": flipped(self.store, 100),
        }
        for number, (name, store) in enumerate(cases.items()):
            with self.subTest(name):
                profile = self.profile(f"store-{number}", store)
                self.play(profile, TOLD, "unreadable")
                self.assertEqual((profile / (STORE + ".unreadable-1")).read_bytes(), store)
                # The next start finds the store the first made, and the copy untouched.
                self.play(profile, AFTER)
                self.assertEqual((profile / (STORE + ".unreadable-1")).read_bytes(), store)

    def test_a_lost_or_damaged_store_gives_back_the_last_save_from_its_copy(self):
        cases = {
            "emptied": (b"", RESTORED_LOST, ""),
            "cut in the header": (self.store[:50], RESTORED_DAMAGED, "unreadable"),
            "header flipped": (flipped(self.store, 0), RESTORED_DAMAGED, "unreadable"),
            "first page flipped": (flipped(self.store, 100), RESTORED_DAMAGED, "unreadable"),
        }
        for number, (name, (store, script, logged)) in enumerate(cases.items()):
            with self.subTest(name):
                profile = self.profile(f"restored-{number}", store, copy=True)
                self.play(profile, "expect-log the save was restored from its copy\n" + script, logged)
                # Back in the store, so that the next start needs the copy no more.
                self.play(profile, AFTER)

    def test_a_store_that_cannot_be_written_is_kept_aside_and_its_save_played_on(self):
        # The write version of a later SQLite in the header: the store opens, but only to be read.
        store = flipped(self.store, 18)
        for number, copy in enumerate((True, False)):
            with self.subTest(copy=copy):
                profile = self.profile(f"unwritable-{number}", store, copy)
                self.play(profile, RESTORED_DAMAGED, "can be read but not written")
                self.assertEqual((profile / (STORE + ".unreadable-1")).read_bytes(), store)
                self.play(profile, AFTER)

    def test_a_start_plays_on_from_the_newer_of_the_store_and_its_copy(self):
        older = self.folder / "older"
        self.play(older, "save saves/new.save\n" + BATTLE + "wait-for battlePage/battleField/mapName\nwait 1\n"
                  "expect-text 李逍遥  Lv.1\n")
        # The same character played on, as when the store could not take its saves and the copy could.
        later = self.folder / "later"
        shutil.copytree(older, later)
        self.play(later, BATTLE + "wait-for battlePage/battleField/mapName\ntimeout 120\nwait-text 李逍遥  Lv.2\n")
        shutil.copy(later / COPY, older / COPY)

        self.play(older, "expect-log the save was restored from its copy\n" + BATTLE +
                  "wait-text 本地存档已丢失，已恢复最近一次保存的存档\ntap-text 确定\n"
                  "wait-for battlePage/battleField/mapName\nexpect-text 李逍遥  Lv.2\n")
        # The copy no newer than the store: nothing to say.
        self.play(older, AFTER + "expect-text 李逍遥  Lv.2\n")

    def test_an_empty_store_is_a_first_start(self):
        self.play(self.profile("store-empty", b""), FRESH)

    def test_a_damaged_save_is_kept_in_the_store_and_the_player_told(self):
        middle = len(self.late) // 2
        # Base64 still, but not the record it was.
        swapped = self.late[:middle] + (b"B" if self.late[middle:middle + 1] != b"B" else b"C") + self.late[middle + 1:]
        cases = {
            "a letter changed": swapped,
            "cut short": self.late[:10],
            "cut in half": self.late[:middle],
            "its last bytes gone": self.late[:-4],
            "not text at all": flipped(self.late, middle),
        }
        for number, (name, save) in enumerate(cases.items()):
            with self.subTest(name):
                profile = self.folder / f"save-{number}"
                (self.folder / "saves" / f"damaged-{number}.save").write_bytes(save)
                self.play(profile, f"save saves/damaged-{number}.save\nexpect-log the save cannot be read\n" + TOLD_READ)
                self.assertEqual(self.kept(profile), self.unwrapped(save))
                self.play(profile, AFTER)
                self.assertEqual(self.kept(profile), self.unwrapped(save))

    def kept(self, profile):
        with sqlite3.connect(profile / STORE) as store:
            (text,) = store.execute("SELECT value FROM preference WHERE key = ?", (KEPT_KEY,)).fetchone()
        return self.unwrapped(text)

    @staticmethod
    def unwrapped(save):
        """The save's own text: a prepared save is kept in the store's typed form, which a damaged one may have lost."""
        if isinstance(save, bytes):
            try:
                save = save.decode("utf-8")
            except UnicodeDecodeError:
                # Not text, so not in the typed form either: kept as it stands.
                return save.decode("utf-8", "replace")
        text = save
        try:
            return json.loads(text)["Data"]
        except (ValueError, KeyError, TypeError):
            return text


if __name__ == "__main__":
    unittest.main()
