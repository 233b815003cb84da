"""The few SVG helpers and the colours that all the art shares."""

import functools
import json
import pathlib

_ICON_SET = pathlib.Path(__file__).parents[2] / ".cache/icons/node_modules/@iconify-json/game-icons/icons.json"

#: The side of the square in which the icon set draws.
ICON_SIZE = 512

INK = "#1d1814"
PAPER = "#e9dcbc"
LACQUER = "#221c17"
GOLD = "#d4b062"
VERMILION = "#b5362a"
JADE = "#3f7d68"


def document(width, height, body, defs="", bleed=0):
    """A picture of `width` by `height`, drawn `bleed` further on every side (see Picture.bleed)."""
    box = f"{-bleed} {-bleed} {width + 2 * bleed} {height + 2 * bleed}"
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width + 2 * bleed}" height="{height + 2 * bleed}" viewBox="{box}">'
        f"<defs>{defs}</defs>{body}</svg>"
    )


def mix(first, second, share):
    """The "#rrggbb" colour that lies `share` of the way from `first` to `second`."""
    channels = zip(bytes.fromhex(first[1:]), bytes.fromhex(second[1:]))
    return "#" + bytes(round(a + (b - a) * share) for a, b in channels).hex()


SHADOW_TINT = "#2a1838"
LIGHT_TINT = "#fff6dc"


def shaded(color, share):
    """The colour in shadow. Warm colours turn red there, which keeps skin and gold from looking dirty."""
    red, _, blue = bytes.fromhex(color[1:])
    return mix(color, "#7c2a26" if red > 190 and red > blue + 35 else SHADOW_TINT, share)


def lit(color, share):
    """The colour in warm light."""
    return mix(color, LIGHT_TINT, share)


def lighter(color, share):
    return mix(color, "#ffffff", share)


def darker(color, share):
    return mix(color, "#000000", share)


def _stops(stops):
    """Each stop is (offset, colour) or (offset, colour, opacity)."""
    return "".join(
        f'<stop offset="{offset}" stop-color="{color}" stop-opacity="{opacity[0] if opacity else 1}"/>'
        for offset, color, *opacity in stops
    )


def linear_gradient(name, stops, start=(0, 0), end=(0, 1)):
    line = f'x1="{start[0]}" y1="{start[1]}" x2="{end[0]}" y2="{end[1]}"'
    return f'<linearGradient id="{name}" {line}>{_stops(stops)}</linearGradient>'


def radial_gradient(name, stops, center=(0.5, 0.5), radius=0.5):
    circle = f'cx="{center[0]}" cy="{center[1]}" r="{radius}"'
    return f'<radialGradient id="{name}" {circle}>{_stops(stops)}</radialGradient>'


@functools.cache
def _icons():
    return json.loads(_ICON_SET.read_text())["icons"]


def icon(name, fill):
    """The shape of one icon of the icon set, ICON_SIZE units square."""
    return _icons()[name]["body"].replace("currentColor", fill)
