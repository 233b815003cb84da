"""Every sound of the game, from scores: the music, the sects' phrases, the blows and the clicks."""

from catalog import Clip

from .cues import BATTLE, CLICK, SECTS, TICK
from .score import midi
from .tracks import TRACKS

#: The music sits under everything else; the clicks a little below the blows.
MUSIC_DB = -22
PHRASE_DB = -18
BLOW_DB = -18
CLICK_DB = -21


def generate(catalog):
    for name, score in TRACKS.items():
        catalog.clip(f"voice_p/area/{name}", Clip(midi=midi(score), loop_seconds=score.seconds(), level_db=MUSIC_DB))
    for name, score in SECTS.items():
        catalog.clip(f"voice_p/roleSelect/{name}", Clip(midi=midi(score), level_db=PHRASE_DB))
    for name, score in BATTLE.items():
        catalog.clip(f"voice_p/{name}", Clip(midi=midi(score), level_db=BLOW_DB))
    catalog.clip("etc_p/click", Clip(midi=midi(CLICK), level_db=CLICK_DB))
    catalog.clip("etc_p/oneSlot", Clip(midi=midi(TICK), level_db=CLICK_DB))
