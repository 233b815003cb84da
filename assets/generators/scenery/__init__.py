"""The scenery of the screens and the things the pages show, in the bundle "scene_p"."""

import pathlib
import re

import svg
from catalog import Picture

from . import manor, props, stages
from .landscape import landscape_picture

_SCREEN = (1280, 720)
_BUILDINGS = 12
_MAPS = pathlib.Path(__file__).parents[3] / "tables/catalogue/game_map.cpp"


def generate(catalog):
    screens = {
        "battlefield": landscape_picture(1, *_SCREEN, 11, "mountains", ground=True),
        "login": landscape_picture(1, *_SCREEN, 23, "temple"),
        "intro_courtyard": landscape_picture(1, *_SCREEN, 37, "village", ground=True),
        "intro_peak": landscape_picture(1, *_SCREEN, 41, "water"),
    }
    for name, picture in screens.items():
        catalog.sprite(f"scene_p/{name}", picture)
    # Each stage is fought on its own field; its card on the stage map is the same place.
    for stage, name in _stages():
        field, card = stages.pictures(stage, name)
        catalog.sprite(f"scene_p/field/{stage}", field)
        catalog.sprite(f"scene_p/stage/{stage}", card)

    wood = [(0, "#c89060"), (1, "#5a3418")]
    sprites = {
        "book": Picture(props.book()),
        "drumstick": Picture(props.inked_icon("meat", 160, [(0, "#f0b060"), (0.6, "#b8642a"), (1, "#6a3010")], shadow=False)),
        "furnace": Picture(props.furnace()),
        "anvil": Picture(props.inked_icon("anvil-impact", 240, [(0, "#d8dce4"), (0.5, "#7a808c"), (1, "#2e323a")])),
        "wagon": Picture(props.inked_icon("old-wagon", 400, wood)),
        "training_dummy": Picture(props.inked_icon("target-dummy", 360, wood)),
        "trophy": Picture(props.inked_icon("laurels-trophy", 360, [(0, "#fbeebe"), (0.5, "#e2bf6e"), (1, "#8a6430")])),
        "wheel": Picture(props.wheel()),
        "wheel_pointer": Picture(props.wheel_pointer()),
        "meridian_chart": Picture(props.meridian_chart()),
        "acupoint": Picture(props.acupoint()),
        "channel": Picture(props.channel()),
    }
    sprites |= {f"building/{kind}": Picture(props.building(kind)) for kind in range(1, _BUILDINGS + 1)}
    sprites |= {"manor": Picture(manor.grounds(), 1.5, opaque=True), "cabinet": Picture(manor.cabinet()),
                "shelf": Picture(manor.shelf())}
    for name, picture in sprites.items():
        catalog.sprite(f"scene_p/{name}", picture)


def _stages():
    """The stages' ids and names, as the stage table lists them."""
    rows = re.findall(r'\{(\d+), "([^"]+)"', _MAPS.read_text(encoding="utf-8"))
    if not rows:
        raise ValueError(f"no stages found in {_MAPS.name}")
    # A name may end in an escaped ideographic space, which the shown name leaves out.
    unescaped = (re.sub(r"\\u([0-9a-fA-F]{4})", lambda code: chr(int(code[1], 16)), name) for _, name in rows)
    return [(int(stage), name.strip()) for (stage, _), name in zip(rows, unescaped)]
