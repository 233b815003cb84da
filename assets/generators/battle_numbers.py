"""The rising numbers of the battle: three sets of digits, the two signs and the two state words.

Each glyph is brush lettering over a heavy ink outline and a soft drop shadow, so that it reads over any landscape.
"""

from catalog import Picture
from svg import INK, document, linear_gradient

ATLAS = "prefab_p/battle/number"

_FONT = 'font-family="LXGW WenKai" font-weight="bold"'

#: Each look: top, middle and bottom of the fill, and the coloured rim just inside the ink.
_HEAL = ("#f2ffd8", "#8fe07a", "#2f9a5c", "#0d3a24")
_CRITICAL = ("#fff6c4", "#ffc43c", "#e0452a", "#4c0d05")
_PLAIN = ("#ffffff", "#f6ecd2", "#d6bf92", "#3a2c1e")
_MISS = ("#f4fbff", "#c6dcec", "#7d9cb8", "#1a2a3a")
_PARALYSIS = ("#f8eaff", "#cf9ef0", "#8a4cc0", "#2a0f40")

#: Native sizes in design units: (width, height, font size) of one glyph.
_DIGIT = (34, 46, 46)
_BIG_DIGIT = (48, 66, 66)
_WORD = (112, 58, 48)


def _lettering(text, size):
    """The text as one shape, for _glyph to paint in layers."""
    width, height, font_size = size
    # The glyph sits on a baseline low in the box; brush digits have no descenders.
    place = f'x="{width / 2}" y="{height * 0.8}" font-size="{font_size}" text-anchor="middle" {_FONT}'
    return lambda paint: f"<text {place} {paint}>{text}</text>"


def _strokes(path):
    """Brush strokes drawn as outlines, for the signs, which the typeface draws too thin to read."""
    return lambda paint: f'<path d="{path}" {paint}/>'


#: A bar that swells from a pointed start to a round, pressed end, and a downstroke across it.
_BAR = "M6.5 22.8 Q16.5 19.8 26 20.4 Q28.6 21.4 28.2 24.4 Q27.4 27.4 24.8 27.4 Q16 26.6 7.4 27.8 Q5 25.4 6.5 22.8 Z"
_DOWN = "M15.2 8.4 Q17.4 6.8 19.8 8.2 Q20.6 22 19.6 37.4 Q17.6 40 15.4 38 Q14.6 23 15.2 8.4 Z"


def _glyph(name, shape, look, size):
    width, height, font_size = size
    top, middle, bottom, rim = look
    gradient = linear_gradient(name, [(0, top), (0.45, middle), (1, bottom)])
    ink = max(4.0, font_size * 0.16)
    rounded = 'stroke-linejoin="round" stroke-linecap="round"'
    layers = (
        shape(
            f'transform="translate(1.5 2.5)" fill="{INK}" fill-opacity="0.55" stroke="{INK}" stroke-opacity="0.55" '
            f'stroke-width="{ink}" {rounded}'
        )
        + shape(f'fill="{INK}" stroke="{INK}" stroke-width="{ink}" {rounded}')
        + shape(f'fill="{rim}" stroke="{rim}" stroke-width="{ink * 0.45}" {rounded}')
        + shape(f'fill="url(#{name})"')
    )
    return Picture(document(width, height, layers, defs=gradient))


def glyphs():
    """The sprites of the atlas by name."""
    pictures = {}
    for digit in range(10):
        pictures[f"heal_{digit}"] = _glyph("fill", _lettering(digit, _DIGIT), _HEAL, _DIGIT)
        pictures[f"critical_{digit}"] = _glyph("fill", _lettering(digit, _BIG_DIGIT), _CRITICAL, _BIG_DIGIT)
        pictures[f"damage_{digit}"] = _glyph("fill", _lettering(digit, _DIGIT), _PLAIN, _DIGIT)
    pictures["plus"] = _glyph("fill", _strokes(_BAR + _DOWN), _HEAL, _DIGIT)
    pictures["minus"] = _glyph("fill", _strokes(_BAR), _CRITICAL, _DIGIT)
    pictures["miss"] = _glyph("fill", _lettering("闪避", _WORD), _MISS, _WORD)
    pictures["paralysis"] = _glyph("fill", _lettering("麻痹", _WORD), _PARALYSIS, _WORD)
    return pictures


def generate(catalog):
    catalog.atlas(ATLAS, glyphs())
