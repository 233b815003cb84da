"""What a generator hands to the asset build.

Every module of assets/generators/ that defines `generate(catalog)` is called once with a Catalog. An asset's path
starts with its bundle ("etc_p/red"). Equal sources are rendered once and stored once, so frames are shared simply by
handing in the same picture again.
"""

from dataclasses import dataclass, field


@dataclass(frozen=True)
class Picture:
    """An SVG document whose width and height are the sprite's native size in design units."""

    svg: str
    #: Pixels rendered for each design unit.
    density: float = 2
    #: Nine-slice insets in design units: left, top, right, bottom.
    border: tuple = (0, 0, 0, 0)
    #: Scenery with no transparency is stored as a JPEG.
    opaque: bool = False
    #: Design units that the document draws beyond each side of the sprite and that are cut away: a filter that reads
    #: its neighbours near an edge finds the picture there, where the renderer would give it nothing. Opaque only.
    bleed: float = 0


@dataclass(frozen=True)
class Clip:
    """A sound, given either as a standard MIDI file or as a WAV file."""

    midi: bytes = b""
    wav: bytes = b""
    #: The exact length of a looping track; what rings on past it is folded back onto its start. 0 for a one-shot.
    loop_seconds: float = 0
    #: The RMS level of the loud stretches, in dB below full scale.
    level_db: float = -18


@dataclass
class Catalog:
    sprites: dict = field(default_factory=dict)
    atlases: dict = field(default_factory=dict)
    clips: dict = field(default_factory=dict)

    def sprite(self, path, picture):
        """Adds one Picture."""
        _add(self.sprites, path, picture)

    def atlas(self, path, pictures):
        """Adds Pictures by name. Several generators may add to one atlas. Frames play in the order of their numbers."""
        for name, picture in pictures.items():
            _add(self.atlases.setdefault(path, {}), name, picture)

    def clip(self, path, clip):
        """Adds one Clip."""
        _add(self.clips, path, clip)


def _add(assets, name, asset):
    if name in assets:
        raise ValueError(f"{name} is generated twice")
    assets[name] = asset
