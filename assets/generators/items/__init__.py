"""The item atlas: an icon for every sprite name that the item and sect tables give."""

from catalog import Picture

from .catalogue import SECTS, pictures

_DENSITY = 2
#: The sects' books and manuals are also shown large, on the character-creation page.
_LARGE_DENSITY = 4


def generate(catalog):
    large = set(SECTS) | {secret for *_, secret in SECTS.values()}
    catalog.atlas(
        "item_p/item",
        {name: Picture(svg, _LARGE_DENSITY if name in large else _DENSITY) for name, svg in pictures().items()},
    )
