"""The pictures of the ranking and the sign-in: the podium of the first three with their medals, the strip of a ranked
row, the treasure chest of the big rewards and the seal pressed on a day that was taken."""

import svg
from catalog import Picture

RANK = "prefab_p/rank/"
SIGN = "prefab_p/sign/"

#: Gold, silver and bronze: the light, the body and the shadow of each metal.
METALS = (("#fff1b8", "#e0b450", "#8a6220"), ("#ffffff", "#c4cad0", "#6c737a"), ("#ffd9b0", "#c07a3e", "#6e3a16"))


def _metal(name, light, body, shadow):
    return svg.linear_gradient(name, [(0, light), (0.45, body), (1, shadow)], (0, 0), (0.4, 1))


def podium():
    """Three lacquered steps under vermilion cloth, the highest in the middle, on a stone base with a long shadow."""
    width, height = 600, 250
    defs = svg.linear_gradient("wood", [(0, "#4a3a2c"), (0.5, "#2c221a"), (1, "#18120e")])
    defs += svg.linear_gradient("top", [(0, "#5e4a36"), (1, "#3a2d22")])
    defs += svg.linear_gradient("cloth", [(0, "#d0503c"), (0.6, svg.VERMILION), (1, "#6e1a14")])
    defs += svg.linear_gradient("rim", [(0, "#f6e3a6"), (0.45, svg.GOLD), (1, "#97733a")])
    defs += '<filter id="soft" x="-20%" y="-50%" width="140%" height="200%"><feGaussianBlur stdDeviation="9"/></filter>'
    body = f'<ellipse cx="{width / 2}" cy="{height - 16}" rx="290" ry="18" fill="#000" fill-opacity="0.45" filter="url(#soft)"/>'
    # (left, width, top) of each step; the base reaches the same floor.
    floor = height - 24
    steps = [(200, 200, 40), (14, 196, 110), (390, 196, 140)]
    for left, step_width, top in steps:
        right = left + step_width
        body += f'<rect x="{left}" y="{top}" width="{step_width}" height="{floor - top}" fill="url(#wood)"/>'
        body += f'<rect x="{left - 6}" y="{top - 14}" width="{step_width + 12}" height="18" rx="3" fill="url(#top)"/>'
        body += f'<path d="M{left - 6} {top - 14}h{step_width + 12}" stroke="{svg.GOLD}" stroke-width="3"/>'
        # The cloth hangs over the front edge, cut into a swallow-tail.
        mid = (left + right) / 2
        body += (
            f'<path d="M{left + 18} {top + 4}H{right - 18}V{top + 62}L{mid} {top + 48}L{left + 18} {top + 62}Z" '
            f'fill="url(#cloth)"/>'
        )
        body += f'<path d="M{left + 18} {top + 10}H{right - 18}" stroke="{svg.GOLD}" stroke-width="2"/>'
        for x in (left + 8, right - 8):
            body += f'<path d="M{x} {top + 8}V{floor - 8}" stroke="{svg.GOLD}" stroke-width="2" stroke-opacity="0.6"/>'
    body += f'<rect x="0" y="{floor}" width="{width}" height="12" rx="4" fill="#121010"/>'
    body += f'<path d="M0 {floor}H{width}" stroke="{svg.GOLD}" stroke-width="2.5"/>'
    return Picture(svg.document(width, height, body, defs), density=2)


def medal(place):
    """A round medal on a ribbon, in the place's metal, with a sunk ring for the number drawn over it."""
    light, body_color, shadow = METALS[place - 1]
    defs = _metal("metal", light, body_color, shadow)
    defs += svg.linear_gradient("ribbon", [(0, "#d0503c"), (1, "#7a1e16")])
    body = '<path d="M18 0H34L42 30H26ZM46 0H30L22 30H38Z" fill="url(#ribbon)"/>'
    body += '<path d="M18 0H34L42 30H26Z" fill="#2a1810" fill-opacity="0.25"/>'
    body += f'<circle cx="32" cy="40" r="22" fill="{shadow}"/><circle cx="32" cy="39" r="20.5" fill="url(#metal)"/>'
    body += f'<circle cx="32" cy="39" r="15" fill="none" stroke="{shadow}" stroke-width="1.6" stroke-opacity="0.7"/>'
    body += f'<path d="M20 30a15 15 0 0 1 14-6" stroke="{light}" stroke-width="2.5" fill="none" stroke-linecap="round"/>'
    return Picture(svg.document(64, 64, body, defs), density=3)


def row():
    """A ranked row: a lacquer strip light enough that a tint shows, with a gold line along its edges."""
    width, height = 96, 80
    defs = svg.linear_gradient("strip", [(0, "#7c6a56"), (0.5, "#66564a"), (1, "#524438")])
    defs += svg.linear_gradient("rim", [(0, "#f6e3a6"), (0.45, svg.GOLD), (1, "#97733a")])
    body = f'<rect x="1" y="1" width="{width - 2}" height="{height - 2}" rx="10" fill="url(#strip)"/>'
    body += f'<rect x="1.5" y="1.5" width="{width - 3}" height="{height - 3}" rx="10" fill="none" stroke="url(#rim)" stroke-width="2"/>'
    body += f'<rect x="6" y="6" width="{width - 12}" height="{height / 2 - 6}" rx="6" fill="#fff" fill-opacity="0.07"/>'
    return Picture(svg.document(width, height, body, defs), density=2, border=(16, 16, 16, 16))


def chest():
    """A lacquer treasure chest with gold fittings, its lid ajar and light spilling out."""
    width, height = 220, 180
    defs = svg.linear_gradient("lid", [(0, "#c0463a"), (1, "#6e1a14")])
    defs += svg.linear_gradient("box", [(0, svg.VERMILION), (1, "#4e120e")])
    defs += svg.linear_gradient("rim", [(0, "#f6e3a6"), (0.45, svg.GOLD), (1, "#97733a")])
    defs += svg.radial_gradient("shine", [(0, "#fff6c8", 0.95), (0.5, "#f0d68e", 0.5), (1, "#f0d68e", 0)])
    body = '<ellipse cx="110" cy="62" rx="100" ry="54" fill="url(#shine)"/>'
    body += '<ellipse cx="110" cy="166" rx="92" ry="10" fill="#000" fill-opacity="0.4"/>'
    body += '<path d="M26 96H194V160Q194 166 188 166H32Q26 166 26 160Z" fill="url(#box)"/>'
    body += '<path d="M22 92Q24 52 70 44H150Q196 52 198 92Z" fill="url(#lid)" transform="rotate(-6 110 92)"/>'
    for x in (40, 102, 164):
        body += f'<rect x="{x}" y="96" width="16" height="70" fill="url(#rim)"/>'
    body += f'<path d="M26 96H194" stroke="{svg.GOLD}" stroke-width="6"/>'
    body += f'<path d="M26 162H194" stroke="{svg.GOLD}" stroke-width="4"/>'
    body += '<rect x="96" y="104" width="28" height="30" rx="4" fill="url(#rim)" stroke="#5a3c12" stroke-width="2"/>'
    body += '<circle cx="110" cy="116" r="4" fill="#3a240c"/><path d="M110 118v9" stroke="#3a240c" stroke-width="3"/>'
    for cx, cy, r in ((70, 40, 10), (150, 30, 8), (112, 20, 12), (182, 58, 6)):
        body += f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#e0b450" stroke="#8a6220" stroke-width="2"/>'
        body += f'<rect x="{cx - r * 0.3:.1f}" y="{cy - r * 0.3:.1f}" width="{r * 0.6:.1f}" height="{r * 0.6:.1f}" fill="#8a6220"/>'
    return Picture(svg.document(width, height, body, defs), density=2)


def seal():
    """The square vermilion seal of a day that was taken; its words are drawn over it."""
    body = '<rect x="4" y="4" width="72" height="72" rx="8" fill="#c0392b" fill-opacity="0.88" transform="rotate(-8 40 40)"/>'
    body += '<rect x="10" y="10" width="60" height="60" rx="5" fill="none" stroke="#f6e0c8" stroke-width="3" transform="rotate(-8 40 40)"/>'
    return Picture(svg.document(80, 80, body), density=2)


def today_frame():
    """The frame around the day that today's tap claims: a gold line with a warm glow outside it."""
    side = 96
    defs = '<filter id="glow" x="-30%" y="-30%" width="160%" height="160%"><feGaussianBlur stdDeviation="5"/></filter>'
    body = f'<rect x="12" y="12" width="{side - 24}" height="{side - 24}" rx="12" fill="none" stroke="#ffd27a" stroke-width="10" filter="url(#glow)"/>'
    body += f'<rect x="14" y="14" width="{side - 28}" height="{side - 28}" rx="10" fill="none" stroke="#f6e3a6" stroke-width="3.5"/>'
    return Picture(svg.document(side, side, body, defs), density=2, border=(30, 30, 30, 30))


def generate(catalog):
    catalog.sprite(SIGN + "today", today_frame())
    catalog.sprite(RANK + "podium", podium())
    catalog.sprite(RANK + "row", row())
    for place in (1, 2, 3):
        catalog.sprite(f"{RANK}medal{place}", medal(place))
    catalog.sprite(SIGN + "chest", chest())
    catalog.sprite(SIGN + "seal", seal())
