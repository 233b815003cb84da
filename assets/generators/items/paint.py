"""The item style: an object in one or more coloured materials, cel-shaded under a light from the upper right, with a
firm ink line around it and thin ink lines within.

Shapes are drawn in a square of svg.ICON_SIZE units, the icon set's own. A shape is an outline of the icon set or
path data of our own; parts of it can take other materials, each within a region of the square.
"""

import re
from dataclasses import dataclass, field

import svg

#: The side of an item picture in design units, a little smaller than the slot that shows it.
SIDE = 72
_MARGIN = 4
_CONTOUR = 26
_INNER_LINE = 5
_SHADE = (13, -10)

#: Name: (colour, gloss). Gloss is the strength of the sheen band that polished materials show.
MATERIALS = {
    "steel": ("#b7c2cc", 0.5),
    "dark_steel": ("#6a7480", 0.45),
    "iron": ("#585d66", 0.3),
    "rust": ("#97603e", 0.1),
    "gold": ("#e2b54e", 0.55),
    "pale_gold": ("#efd690", 0.5),
    "bronze": ("#b4803f", 0.4),
    "copper": ("#c9764a", 0.45),
    "brass": ("#d3b258", 0.45),
    "silver": ("#dfe4ea", 0.55),
    "platinum": ("#e9eef2", 0.6),
    "tungsten": ("#8d96a2", 0.5),
    "black_iron": ("#3a3e48", 0.4),
    "wood": ("#946034", 0.1),
    "pale_wood": ("#c79a62", 0.1),
    "dark_wood": ("#5a3524", 0.15),
    "red_wood": ("#8e3c2c", 0.2),
    "gold_wood": ("#c99a46", 0.25),
    "bamboo": ("#b8b060", 0.2),
    "jade": ("#5cb08a", 0.55),
    "white_jade": ("#e6f0e4", 0.55),
    "ice": ("#a6dcef", 0.6),
    "fire": ("#e85a2c", 0.4),
    "ember": ("#f29a3a", 0.45),
    "crimson": ("#b0302c", 0.3),
    "vermilion": (svg.VERMILION, 0.3),
    "purple": ("#7c4aa6", 0.35),
    "violet": ("#a070d0", 0.45),
    "azure": ("#3f7ab8", 0.35),
    "teal": ("#2f8c8a", 0.35),
    "black": ("#30323a", 0.2),
    "ink_cloth": ("#2a2c34", 0.15),
    "blue_cloth": ("#46699a", 0.1),
    "grey_cloth": ("#8c8a80", 0.05),
    "hemp": ("#b49a6c", 0.05),
    "brown_cloth": ("#7a5a3e", 0.05),
    "red_cloth": ("#a8382e", 0.15),
    "orange_cloth": ("#d0802e", 0.15),
    "green_cloth": ("#4f7c4a", 0.1),
    "yellow_cloth": ("#d4aa3c", 0.15),
    "silk": ("#f0e8d4", 0.3),
    "leather": ("#8e5e38", 0.2),
    "dark_leather": ("#5c3a26", 0.2),
    "straw": ("#cfb36a", 0.1),
    "paper": (svg.PAPER, 0.05),
    "old_paper": ("#cdb88a", 0.05),
    "bone": ("#e8dec4", 0.25),
    "ivory": ("#f2ead6", 0.35),
    "flesh": ("#c45a4e", 0.35),
    "meat": ("#b8463c", 0.3),
    "fat": ("#f0d8c0", 0.2),
    "fur": ("#a07a50", 0.05),
    "herb": ("#6aa040", 0.15),
    "leaf": ("#4f8c3a", 0.2),
    "root": ("#c09058", 0.1),
    "ginseng": ("#e2c48c", 0.2),
    "fungus": ("#a2482c", 0.45),
    "saffron": ("#c8322e", 0.3),
    "petal": ("#e07aa0", 0.3),
    "pearl": ("#f4eee6", 0.7),
    "cinnabar": ("#cc3e26", 0.35),
    "ochre": ("#a65a34", 0.2),
    "realgar": ("#e08a2a", 0.35),
    "alum": ("#eef0f2", 0.5),
    "stone": ("#9a958a", 0.1),
    "dark_stone": ("#5e5a54", 0.15),
    "ore": ("#7a6a5a", 0.2),
    "crystal": ("#c8e6f4", 0.7),
    "amethyst": ("#9a6ad0", 0.6),
    "emerald": ("#3ab87a", 0.6),
    "ruby": ("#d8304a", 0.6),
    "sapphire": ("#3a6ad8", 0.6),
    "amber": ("#e8a030", 0.55),
    "glaze": ("#3e9ab0", 0.6),
    "porcelain": ("#eef2f4", 0.5),
    "celadon": ("#9cc8b0", 0.5),
    "feather": ("#e8e4d4", 0.15),
    "peacock": ("#2a8a8a", 0.5),
    "wool": ("#ece2cc", 0.05),
    "shell": ("#6e7a48", 0.4),
    "toad": ("#7a8a4a", 0.3),
    "snake": ("#5a8a3a", 0.45),
    "gall": ("#3f7a3a", 0.6),
    "centipede": ("#8a3a2a", 0.45),
    "grain": ("#d8b868", 0.2),
    "rice": ("#efe6cc", 0.2),
    "grain_gold": ("#e2a83a", 0.3),
    "seed": ("#8a6a3a", 0.2),
}

_INK = svg.INK
def _shaded(color, share=0.32):
    return svg.shaded(color, share)


def _lit(color, share=0.3):
    return svg.lit(color, share)


@dataclass
class Shape:
    """One outline in one or more materials.

    `source` is the name of an icon of the icon set, or path data that starts with "M" or "m" and a number. `parts`
    pairs a region (path data in the square, or None for the whole shape) with a material; later parts lie over
    earlier ones.
    `move` is a transform in the square: "translate(..) rotate(..)" and the like.
    """

    source: str
    parts: list
    move: str = ""
    contour: float = _CONTOUR


def shape(source, material, *regions, move="", contour=_CONTOUR):
    """A Shape in `material`, with further (region, material) pairs over it."""
    return Shape(source, [(None, material), *regions], move, contour)


def band(x0, y0, x1, y1):
    """A rectangular region."""
    return f"M{x0} {y0}H{x1}V{y1}H{x0}Z"


def poly(text):
    """A region through "x,y x,y ...".""" 
    first, *rest = text.split()
    return f"M{first}L{'L'.join(rest)}Z"


def circle(x, y, r):
    return f"M{x - r} {y}a{r} {r} 0 1 0 {2 * r} 0a{r} {r} 0 1 0 {-2 * r} 0Z"


def ellipse(x, y, rx, ry):
    return f"M{x - rx} {y}a{rx} {ry} 0 1 0 {2 * rx} 0a{rx} {ry} 0 1 0 {-2 * rx} 0Z"


def _outline(source):
    if re.match(r"[Mm]\s*-?[\d.]", source):
        return source
    body = svg.icon(source, "")
    return " ".join(re.findall(r'\sd="([^"]+)"', body))


@dataclass
class _Document:
    defs: dict = field(default_factory=dict)

    def define(self, key, markup):
        """The id of a definition; equal definitions are kept once."""
        if key not in self.defs:
            self.defs[key] = (f"d{len(self.defs)}", markup)
        return self.defs[key][0]

    def outline(self, data):
        return self.define(("path", data), lambda name: f'<path id="{name}" d="{data}"/>')

    def clip(self, data):
        inner = self.outline(data)
        return self.define(("clip", data), lambda name: f'<clipPath id="{name}"><use href="#{inner}"/></clipPath>')

    def gradient(self, material):
        color, _ = MATERIALS[material]
        stops = [(0, _lit(color, 0.45)), (0.4, color), (1, _shaded(color, 0.12))]
        return self.define(("paint", material), lambda name: svg.linear_gradient(name, stops, (0.85, 0), (0.2, 1)))

    def markup(self):
        return "".join(make(name) if callable(make) else make for name, make in self.defs.values())


def _draw(document, item):
    outline = document.outline(_outline(item.source))
    use = f'<use href="#{outline}"'
    own = document.clip(_outline(item.source))
    body = [f'{use} fill="{_INK}" stroke="{_INK}" stroke-width="{item.contour}"/>']
    for region, material in item.parts:
        color, gloss = MATERIALS[material]
        layer = f'{use} fill="{_shaded(color)}"/>'
        layer += f'<g clip-path="url(#{own})">{use} x="{_SHADE[0]}" y="{_SHADE[1]}" fill="url(#{document.gradient(material)})"/>'
        if gloss:
            layer += f'<path d="M330 -40L420 -40L80 560L-10 560Z" fill="#fff" fill-opacity="{gloss * 0.35:.2f}"/>'
        layer += "</g>"
        if region:
            layer = f'<g clip-path="url(#{document.clip(region)})">{layer}</g>'
        body.append(layer)
    edge = svg.mix(MATERIALS[item.parts[0][1]][0], _INK, 0.75)
    body.append(f'{use} fill="none" stroke="{edge}" stroke-width="{_INNER_LINE}"/>')
    return f'<g transform="{item.move}">{"".join(body)}</g>' if item.move else "".join(body)


def _glow(color, opacity):
    return f'<circle cx="256" cy="256" r="250" fill="url(#aura)" fill-opacity="{opacity}"/>', svg.radial_gradient(
        "aura", [(0, color, 0.8), (0.55, color, 0.3), (1, color, 0)]
    )


def compose(items, extra="", under="", glow=None, side=SIDE):
    """The SVG of shapes drawn back to front, with free markup `under` them and `extra` over them, in the square.

    `glow` is a colour for a soft halo behind the object, for things that shine of themselves. `side` is the size of
    the picture in design units.
    """
    document = _Document()
    body = "".join(_draw(document, item) for item in items)
    halo, halo_paint = _glow(glow, 0.7) if glow else ("", "")
    margin = _MARGIN * side / SIDE
    scale = (side - 2 * margin) / svg.ICON_SIZE
    inner = (
        f'<g transform="translate({margin} {margin}) scale({scale:.5f})" stroke-linejoin="round" '
        f'stroke-linecap="round">{halo}{under}{body}{extra}</g>'
    )
    return svg.document(side, side, inner, document.markup() + halo_paint)
