"""Ink-wash landscapes on paper: ridges that fade into mist, pines, water, and a pale sun."""

import math
import random
from dataclasses import dataclass

import svg
from catalog import Picture

PAPER_LIGHT = "#efe5cc"
PAPER_DARK = "#d9c9a3"
SUN = "#c8553d"
#: How far past its edges a landscape sprite is drawn before they are cut away: the wash moves the ranges by up to 9
#: units, and at an edge of the drawing it would pull in nothing but the paper below.
BLEED = 12


def _ridge(rnd, width, base, height, roughness, steps=64):
    """The top line of a mountain range across the picture: a few slow waves and some sharper ones."""
    waves = [(rnd.uniform(0.5, 1.0) * height, rnd.uniform(1.0, 2.5), rnd.uniform(0, 6.3)) for _ in range(2)]
    waves += [(rnd.uniform(0.1, 0.3) * height * roughness, rnd.uniform(5, 11), rnd.uniform(0, 6.3)) for _ in range(3)]
    points = []
    for step in range(steps + 1):
        share = step / steps
        # The ends reach past the edges, so that the ragged wash never shows a margin.
        x = -40 + (width + 80) * share
        y = base - sum(amplitude * (0.5 + 0.5 * math.sin(frequency * share * 2 * math.pi + phase)) for amplitude, frequency, phase in waves)
        points.append((x, y))
    return points


def _range_path(points, floor):
    line = " ".join(f"L{x:.0f} {y:.0f}" for x, y in points)
    return f"M{points[0][0]:.0f} {floor:.0f} {line} L{points[-1][0]:.0f} {floor:.0f}Z"


def pine(x, y, size, ink):
    trunk = f'<path d="M{x:.0f} {y:.0f} q{size * 0.05:.1f} {-size * 0.5:.1f} {-size * 0.02:.1f} {-size:.1f}" stroke="{ink}" stroke-width="{size * 0.06:.1f}" fill="none"/>'
    tiers = "".join(
        f'<ellipse cx="{x + (k % 2 - 0.5) * size * 0.2:.0f}" cy="{y - size * (0.45 + 0.18 * k):.0f}" rx="{size * (0.42 - 0.08 * k):.1f}" ry="{size * 0.08:.1f}" fill="{ink}"/>'
        for k in range(4)
    )
    return trunk + tiers


def pagoda(x, y, size, ink):
    floors = ""
    for k in range(5):
        w = size * (0.5 - 0.07 * k)
        top = y - size * 0.22 * (k + 1)
        floors += f'<rect x="{x - w * 0.35:.0f}" y="{top:.0f}" width="{w * 0.7:.0f}" height="{size * 0.16:.0f}" fill="{ink}" fill-opacity="0.8"/>'
        floors += f'<path d="M{x - w:.0f} {top + 2:.0f} Q{x:.0f} {top - size * 0.1:.0f} {x + w:.0f} {top + 2:.0f} Z" fill="{ink}"/>'
    spire = f'<path d="M{x:.0f} {y - size * 1.25:.0f} L{x:.0f} {y - size * 1.5:.0f}" stroke="{ink}" stroke-width="{size * 0.03:.1f}"/>'
    return floors + spire


def house(x, y, size, ink, paper):
    w, h = size, size * 0.45
    walls = f'<rect x="{x - w * 0.4:.0f}" y="{y - h:.0f}" width="{w * 0.8:.0f}" height="{h:.0f}" fill="{paper}" stroke="{ink}" stroke-width="2"/>'
    roof = f'<path d="M{x - w * 0.6:.0f} {y - h:.0f} Q{x:.0f} {y - h - size * 0.45:.0f} {x + w * 0.6:.0f} {y - h:.0f} Q{x:.0f} {y - h - size * 0.2:.0f} {x - w * 0.6:.0f} {y - h:.0f}Z" fill="{ink}"/>'
    door = f'<rect x="{x - w * 0.08:.0f}" y="{y - h * 0.6:.0f}" width="{w * 0.16:.0f}" height="{h * 0.6:.0f}" fill="{ink}" fill-opacity="0.7"/>'
    return walls + roof + door


def landscape_picture(density, *arguments, **options):
    """A landscape as an opaque sprite, drawn past its edges so that the wash leaves them whole."""
    return Picture(landscape(*arguments, bleed=BLEED, **options), density, opaque=True, bleed=BLEED)


@dataclass(frozen=True)
class Sky:
    """The paper's wash from the top down, the sun's or the moon's colour, and the ink of the ranges."""

    top: str = PAPER_LIGHT
    bottom: str = PAPER_DARK
    sun: str = SUN
    ink: str = "#1d1814"
    #: The sun's radius and how far down it hangs, as shares of the height.
    sun_size: float = 0.07
    sun_height: tuple = (0.12, 0.22)


SKIES = {
    "day": Sky(),
    "dusk": Sky("#ead0b0", "#d6b088", "#c0452e", "#2a1a14", 0.08),
    "sunset": Sky("#efc48e", "#c98e62", "#b8321e", "#2e1a12", 0.11, (0.3, 0.36)),
    "night": Sky("#2a2c3a", "#4a4a52", "#e8e4d0"),
    "snow": Sky(ink="#3a4450"),
    "frost": Sky("#eef0f0", "#cdd4da", "#c8553d", "#3a4450"),
    "mist": Sky("#f2ebd8", "#e0d4b6", "#d08a6a", "#3a3630", 0.06),
    "jade": Sky("#e6e6cc", "#c8cca4", "#c8553d", "#1a2420"),
}

#: The land the fighters walk on: its wash from the horizon down, and the tufts drawn on it.
LANDS = {
    "earth": (("#b8a47a", "#a8926a", "#8a7450"), 40),
    "grass": (("#a8a87a", "#8e9462", "#6e7448"), 46),
    "dry": (("#c4a870", "#b09058", "#8c6c3c"), 60),
    "stone": (("#b0a890", "#9c9480", "#7c7462"), 0),
    "sand": (("#d4c49a", "#c4b083", "#a8925e"), 12),
    "snow": (("#e4e6e4", "#d2d6d6", "#b4bcc0"), 10),
}


def landscape(width, height, seed, theme="mountains", ground=False, bleed=0, sky=None, land="earth", relief=1.0,
              sights=()):
    """An opaque picture, drawn `bleed` beyond every side. Themes: mountains, temple, village, water, snow, night.

    `sky` names one of SKIES in place of the theme's own, `land` one of LANDS under a ground, and `relief` scales the
    ranges' height. Each of `sights` is (where, draw): draw(rnd, width, height, horizon, ink, paper) gives the SVG of
    what stands on the horizon, drawn "far" (among the far ranges), "near" (over the ranges) or "ground" (over the
    land)."""
    rnd = random.Random(seed)
    look = SKIES[sky or ("night" if theme == "night" else "snow" if theme == "snow" else "day")]
    ink = look.ink
    paper_top, paper_bottom = look.top, look.bottom
    drawn = {place: "".join(draw(rnd, width, height, height * (0.62 if ground else 0.78), ink, paper_top) for where, draw in sights if where == place) for place in ("far", "near", "ground")}
    defs = (
        svg.linear_gradient("paper", [(0, paper_top), (1, paper_bottom)])
        + '<filter id="grain" x="0" y="0" width="100%" height="100%">'
        '<feTurbulence type="fractalNoise" baseFrequency="0.8" numOctaves="2" seed="3"/>'
        '<feColorMatrix values="0 0 0 0 0.35  0 0 0 0 0.28  0 0 0 0 0.18  0 0 0 0.16 0"/></filter>'
        '<filter id="mist"><feGaussianBlur stdDeviation="14"/></filter>'
        f'<filter id="wash" x="-5%" y="-5%" width="110%" height="110%"><feTurbulence type="fractalNoise" baseFrequency="0.012 0.05" numOctaves="3" seed="{seed % 97}"/>'
        '<feDisplacementMap in="SourceGraphic" scale="18" xChannelSelector="R" yChannelSelector="G"/></filter>'
        # A lighter wash for what stands on the horizon: its lines waver as a brush's do and still read.
        f'<filter id="brush" x="-5%" y="-5%" width="110%" height="110%"><feTurbulence type="fractalNoise" baseFrequency="0.04" numOctaves="2" seed="{seed % 89}"/>'
        '<feDisplacementMap in="SourceGraphic" scale="5" xChannelSelector="R" yChannelSelector="G"/></filter>'
    )
    body = [f'<rect width="{width}" height="{height}" fill="url(#paper)"/>']
    sun_x, sun_y = rnd.uniform(0.6, 0.85) * width, rnd.uniform(*look.sun_height) * height
    body.append(f'<circle cx="{sun_x:.0f}" cy="{sun_y:.0f}" r="{height * look.sun_size:.0f}" fill="{look.sun}" fill-opacity="0.75"/>')

    layers = 4
    horizon = height * (0.62 if ground else 0.78)
    for layer in range(layers):
        depth = layer / (layers - 1)
        name = f"ridge{layer}"
        tone = svg.mix(paper_bottom, ink, 0.25 + 0.6 * depth)
        defs += svg.linear_gradient(name, [(0, tone, 0.95), (0.55, tone, 0.35 + 0.2 * depth), (1, tone, 0)])
        base = horizon - height * (0.32 - 0.09 * layer)
        peak = height * (0.32 - 0.05 * layer) * relief
        points = _ridge(rnd, width, base + height * 0.12, peak, 1 + depth)
        body.append(f'<path d="{_range_path(points, base + height * 0.35)}" fill="url(#{name})" filter="url(#wash)"/>')
        if layer == layers - 1 or theme == "snow":
            for x, y in points[:: rnd.choice((5, 7))]:
                if rnd.random() < 0.5:
                    body.append(pine(x + rnd.uniform(-10, 10), y + 8, height * rnd.uniform(0.05, 0.08), tone))
        body.append(f'<ellipse cx="{width * rnd.uniform(0.2, 0.8):.0f}" cy="{base + height * 0.2:.0f}" rx="{width * 0.5:.0f}" ry="{height * 0.05:.0f}" fill="{paper_top}" fill-opacity="0.55" filter="url(#mist)"/>')
        if layer == 1:
            body.append(drawn["far"])
    body.append(drawn["near"])

    if theme == "temple":
        body.append(pagoda(width * rnd.uniform(0.15, 0.35), horizon - height * 0.1, height * 0.22, ink))
    if theme == "village":
        for k in range(3):
            body.append(house(width * (0.2 + 0.22 * k + rnd.uniform(-0.04, 0.04)), horizon + height * 0.02 * k, height * 0.16, ink, paper_top))
    if theme in ("water", "night"):
        for k in range(14):
            y = horizon + height * (0.04 + 0.015 * k)
            x = rnd.uniform(0, width * 0.8)
            body.append(f'<path d="M{x:.0f} {y:.0f} h{rnd.uniform(40, 160):.0f}" stroke="{ink}" stroke-opacity="0.35" stroke-width="2" stroke-linecap="round"/>')
    if ground:
        (edge, middle, near), tufts = LANDS[land]
        defs += svg.linear_gradient("ground", [(0, edge, 0), (0.3, middle, 0.7), (1, near, 0.9)])
        body.append(f'<rect x="-40" y="{horizon - height * 0.02:.0f}" width="{width + 80}" height="{height - horizon + height * 0.02 + 40:.0f}" fill="url(#ground)" filter="url(#wash)"/>')
        body.append(drawn["ground"])
        for _ in range(tufts):
            x, y = rnd.uniform(0, width), rnd.uniform(horizon + 10, height)
            body.append(f'<path d="M{x:.0f} {y:.0f} q3 -10 {rnd.uniform(-6, 6):.0f} -18 M{x:.0f} {y:.0f} q6 -6 12 -12" stroke="{ink}" stroke-opacity="0.45" stroke-width="2" fill="none"/>')

    body.append(f'<rect width="{width}" height="{height}" filter="url(#grain)"/>')
    return svg.document(width, height, "".join(body), defs, bleed)
