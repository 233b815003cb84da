"""The battle effects of the skills: one folder of animations per effect name, in the bundle "skill_p"."""

import functools
import random

from catalog import Picture

from .frame import Frame
from .looks import LOOKS
from .motifs import AREAS, CASTS, FLIGHTS, HITS
from .palettes import PALETTES

_DENSITY = 1.0
# A hit is a little smaller than the hero, who stands at full size, and larger than the monsters of a wave.
#: Each kind of animation: its motifs, size in design units and number of frames.
_KINDS = {
    "hit": (HITS, (150, 150), 5),
    "fly": (FLIGHTS, (180, 60), 4),
    "conjure": (CASTS, (150, 150), 5),
    "range": (AREAS, (300, 150), 5),
}
_MOTIF_OF = {"hit": "hit", "fly": "fly", "conjure": "cast", "range": "area"}


def generate(catalog):
    for folder, look in LOOKS.items():
        for kind, field in _MOTIF_OF.items():
            if motif := getattr(look, field):
                catalog.atlas(f"skill_p/{folder}/{kind}", _frames(kind, motif, look.palette))


@functools.cache
def _frames(kind, motif, palette):
    motifs, (width, height), count = _KINDS[kind]
    draw = motifs[motif]
    pictures = {}
    for index in range(count):
        # The same strokes in every frame, so that a motif moves instead of flickering.
        rnd = random.Random(f"{motif}-{palette}")
        frame = Frame(width, height, PALETTES[palette])
        # A looping flight runs from 0 to just short of 1; the others end on their last, faded frame.
        moment = index / count if kind == "fly" else (index + 1) / (count + 0.5)
        draw(frame, moment, rnd)
        pictures[f"{kind}_{index + 1}"] = Picture(frame.svg(), _DENSITY)
    return pictures
