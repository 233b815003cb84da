"""A person: a pose, a face, a palette and a list of worn parts, drawn in layers."""

import enum
from dataclasses import dataclass

from . import palette
from .geometry import heading
from .poses import POSES


class Layer(enum.Enum):
    """Where a worn part goes. Those on the head draw around its centre, those on the trunk around the waist."""

    BEHIND_TRUNK = enum.auto()
    BEHIND_HEAD = enum.auto()
    CHEST = enum.auto()
    BELT = enum.auto()
    SHOULDERS = enum.auto()
    HEAD = enum.auto()


#: Worn parts by name: for each, what it draws in which layer.
PARTS = {}

#: Words of a person's `wears` that change the cut of the clothes or the body instead of adding a part.
CUTS = {"long", "wide", "sleeveless", "shirtless", "ragged", "slim", "burly", "fat", "short"}

_GIRTHS = {"slim": 0.86, "burly": 1.22, "fat": 1.4}


def part(layer, name=None):
    """Registers a function of (canvas, person) as a worn part, by default under its own name."""

    def register(draw):
        PARTS.setdefault(name or draw.__name__, {})[layer] = draw
        return draw

    return register


@dataclass(frozen=True)
class Person:
    stance: str
    weapon: str
    face: str
    robe: str
    trim: str
    sash: str
    #: Names of PARTS and CUTS. Within a layer, later parts cover earlier ones.
    wears: str
    skin: str = palette.WARM
    hair: str = palette.RAVEN

    def __post_init__(self):
        if unknown := set(self.wears.split()) - PARTS.keys() - CUTS:
            raise ValueError(f"nobody can wear {sorted(unknown)}")

    @property
    def pose(self):
        return POSES[self.stance]

    @property
    def girth(self):
        return next((girth for build, girth in _GIRTHS.items() if self.has(build)), 1)

    def has(self, word):
        return word in self.wears.split()

    def on_trunk(self, point):
        """Where a point of the trunk, measured from the waist, lies on the figure's square."""
        return self.pose.waist + complex(point.real * self.girth, point.imag) * heading(self.pose.lean)

    def draw_layer(self, canvas, layer):
        for name in self.wears.split():
            if draw := PARTS.get(name, {}).get(layer):
                draw(canvas, self)
