"""The treasure wheel and the alchemy furnace of the sect hub: the wheel's rim, disc, sockets and highlight over the
hills of the old tombs, and the furnace's hall, its turning ring of fire and the flames and smoke that play while a
brew runs. The flames and the smoke loop, so their frames are drawn at phases 0 to 1 of one period."""

import math
import random

import svg
from catalog import Picture
from scenery.landscape import landscape_picture

INK = svg.INK
LACQUER_RED = "#8e2a20"
EMBER = "#e0602a"
FLAME = "#f0a030"
FLAME_CORE = "#fff0a0"

_BLUR = '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="{}"/></filter>'


def _point(cx, cy, radius, degrees):
    """Degrees clockwise from twelve o'clock, as the wheel's slots go round."""
    a = math.radians(degrees - 90)
    return cx + radius * math.cos(a), cy + radius * math.sin(a)


def rim(size=452):
    """The lacquer ring that holds the twelve prizes, gold-edged, with a stud between each pair of slots."""
    c = size / 2
    outer, inner = size * 0.49, size * 0.33
    defs = svg.radial_gradient("rim", [(0, svg.LACQUER), (0.7, "#3a2a20"), (1, "#16110d")])
    defs += svg.radial_gradient("rimglow", [(0, svg.GOLD, 0), (0.8, svg.GOLD, 0), (0.9, svg.GOLD, 0.35), (1, svg.GOLD, 0)])
    studs = "".join(
        '<circle cx="{:.1f}" cy="{:.1f}" r="6" fill="#fff1b8" stroke="{}" stroke-width="2"/>'.format(
            *_point(c, c, size * 0.39, 15 + 30 * k), INK)
        for k in range(12)
    )
    ticks = "".join(
        '<line x1="{:.1f}" y1="{:.1f}" x2="{:.1f}" y2="{:.1f}" stroke="{}" stroke-width="2" stroke-opacity="0.6"/>'.format(
            *_point(c, c, inner + 4, 15 + 30 * k), *_point(c, c, outer - 6, 15 + 30 * k), svg.GOLD)
        for k in range(12)
    )
    body = (
        f'<circle cx="{c}" cy="{c}" r="{outer + 2}" fill="url(#rimglow)"/>'
        f'<circle cx="{c}" cy="{c}" r="{outer - 4}" fill="url(#rim)" stroke="{INK}" stroke-width="6"/>'
        f'<circle cx="{c}" cy="{c}" r="{outer - 8}" fill="none" stroke="{svg.GOLD}" stroke-width="5"/>'
        f'<circle cx="{c}" cy="{c}" r="{outer - 16}" fill="none" stroke="{svg.GOLD}" stroke-width="1.5" stroke-opacity="0.7"/>'
        f"{ticks}{studs}"
        f'<circle cx="{c}" cy="{c}" r="{inner}" fill="{INK}" stroke="{svg.GOLD}" stroke-width="4"/>'
    )
    return svg.document(size, size, body, defs)


def disc(size=300, segments=12):
    """The turning disc inside the rim: a segment under each slot, red and black by turns, with a gold mark on each."""
    c, r = size / 2, size * 0.48
    parts = []
    for k in range(segments):
        a0, a1 = 360 * k / segments - 180 / segments, 360 * (k + 1) / segments - 180 / segments
        x0, y0 = _point(c, c, r, a0)
        x1, y1 = _point(c, c, r, a1)
        fill = LACQUER_RED if k % 2 == 0 else "#2a201a"
        parts.append(
            f'<path d="M{c} {c} L{x0:.1f} {y0:.1f} A{r} {r} 0 0 1 {x1:.1f} {y1:.1f}Z" fill="{fill}" '
            f'stroke="{svg.GOLD}" stroke-width="3"/>'
        )
        mx, my = _point(c, c, r * 0.78, 360 * k / segments)
        parts.append(f'<circle cx="{mx:.1f}" cy="{my:.1f}" r="{size * 0.022:.1f}" fill="{svg.GOLD}" fill-opacity="0.8"/>')
    defs = svg.radial_gradient("hub", [(0, "#fff1b8"), (1, svg.GOLD)])
    defs += svg.radial_gradient("sheen", [(0, "#ffffff", 0.18), (1, "#ffffff", 0)], center=(0.35, 0.3), radius=0.6)
    body = (
        f'<circle cx="{c}" cy="{c}" r="{r + 4}" fill="{INK}"/>' + "".join(parts)
        + f'<circle cx="{c}" cy="{c}" r="{r * 0.5}" fill="none" stroke="{svg.GOLD}" stroke-width="2" stroke-opacity="0.6"/>'
        + f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#sheen)"/>'
        + f'<circle cx="{c}" cy="{c}" r="{r * 0.18}" fill="url(#hub)" stroke="{INK}" stroke-width="3"/>'
    )
    return svg.document(size, size, body, defs)


def socket(edge, inner, size=80):
    """The round seat of one prize."""
    c = size / 2
    defs = svg.radial_gradient("seat", [(0, svg.lighter(inner, 0.15)), (1, svg.darker(inner, 0.4))])
    body = (
        f'<circle cx="{c}" cy="{c + 2}" r="{c - 2}" fill="{INK}" fill-opacity="0.5"/>'
        f'<circle cx="{c}" cy="{c}" r="{c - 4}" fill="url(#seat)" stroke="{edge}" stroke-width="4"/>'
        f'<circle cx="{c}" cy="{c}" r="{c - 10}" fill="none" stroke="{edge}" stroke-width="1.5" stroke-opacity="0.6"/>'
    )
    return svg.document(size, size, body, defs)


def grand_socket(size=80):
    """The grand prize's seat: gold with a crown of rays."""
    c = size / 2
    rays = "".join(
        '<path d="M{:.1f} {:.1f} L{:.1f} {:.1f} L{:.1f} {:.1f}Z" fill="{}"/>'.format(
            *_point(c, c, c - 6, a - 8), *_point(c, c, c, a), *_point(c, c, c - 6, a + 8), svg.GOLD)
        for a in range(0, 360, 30)
    )
    defs = svg.radial_gradient("seat", [(0, "#5a2a18"), (1, "#2a120a")])
    body = (
        rays
        + f'<circle cx="{c}" cy="{c}" r="{c - 7}" fill="url(#seat)" stroke="#fff1b8" stroke-width="4"/>'
        + f'<circle cx="{c}" cy="{c}" r="{c - 13}" fill="none" stroke="{svg.GOLD}" stroke-width="2"/>'
    )
    return svg.document(size, size, body, defs)


def highlight(size=120):
    """The light that stands on the slot the spin has reached: a soft gold glow inside a bright ring."""
    c = size / 2
    defs = svg.radial_gradient("glow", [(0, "#fff4c8", 0), (0.5, "#ffe08a", 0.1), (0.72, "#ffd060", 0.85), (1, "#ffd060", 0)])
    defs += _BLUR.format(2)
    body = (
        f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#glow)"/>'
        f'<circle cx="{c}" cy="{c}" r="{c * 0.7}" fill="none" stroke="#fff8dc" stroke-width="4" filter="url(#soft)"/>'
    )
    return svg.document(size, size, body, defs)


def fire_ring(size=300):
    """The ring of fire behind the furnace: tongues of flame of unequal length, so that its turning shows."""
    c = size / 2
    rnd = random.Random(17)
    tongues = []
    for k in range(14):
        angle = k * 360 / 14 + rnd.uniform(-6, 6)
        length = rnd.uniform(0.1, 0.2) * size
        base = size * 0.3
        x0, y0 = _point(c, c, base, angle - 9)
        x1, y1 = _point(c, c, base, angle + 9)
        tx, ty = _point(c, c, base + length, angle + 12)
        colour = FLAME if k % 3 else EMBER
        tongues.append(f'<path d="M{x0:.1f} {y0:.1f} Q{tx:.1f} {ty:.1f} {x1:.1f} {y1:.1f}Z" fill="{colour}" fill-opacity="0.85"/>')
    defs = svg.radial_gradient("halo", [(0, FLAME_CORE, 0), (0.55, FLAME, 0.15), (0.68, EMBER, 0.55), (1, EMBER, 0)])
    defs += _BLUR.format(3)
    runes = "".join(
        '<circle cx="{:.1f}" cy="{:.1f}" r="4" fill="{}"/>'.format(*_point(c, c, size * 0.27, a), FLAME_CORE)
        for a in range(0, 360, 45)
    )
    body = (
        f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#halo)"/>'
        f'<g filter="url(#soft)">{"".join(tongues)}</g>'
        f'<circle cx="{c}" cy="{c}" r="{size * 0.27}" fill="none" stroke="{FLAME}" stroke-width="3" stroke-dasharray="14 8"/>'
        + runes
    )
    return svg.document(size, size, body, defs)


def flames(frames=8, width=200, height=110):
    """The fire under the cauldron: tongues that rise and fall each at its own phase."""
    rnd = random.Random(5)
    tongues = [(rnd.uniform(0.15, 0.85), rnd.uniform(0.45, 0.95), rnd.uniform(0, 1), rnd.uniform(0.06, 0.1)) for _ in range(9)]
    defs = svg.linear_gradient("fire", [(0, FLAME_CORE), (0.4, FLAME), (1, EMBER, 0.2)], (0, 1), (0, 0))
    defs += _BLUR.format(1.2)

    def draw(t):
        parts = [f'<ellipse cx="{width / 2}" cy="{height - 8}" rx="{width * 0.42}" ry="10" fill="{EMBER}" fill-opacity="0.6" filter="url(#soft)"/>']
        for x, tall, phase, half in tongues:
            wave = math.sin(2 * math.pi * (t + phase))
            h = height * tall * (0.75 + 0.25 * wave)
            cx = width * x
            sway = width * 0.04 * math.sin(2 * math.pi * (t * 2 + phase))
            w = width * half
            parts.append(
                f'<path d="M{cx - w:.1f} {height - 6} Q{cx - w * 0.6 + sway:.1f} {height - h * 0.6:.1f} {cx + sway * 1.6:.1f} {height - h:.1f} '
                f'Q{cx + w * 0.6 + sway:.1f} {height - h * 0.6:.1f} {cx + w:.1f} {height - 6}Z" fill="url(#fire)" filter="url(#soft)"/>'
            )
        return "".join(parts)

    return {str(k + 1): Picture(svg.document(width, height, draw(k / frames), defs)) for k in range(frames)}


def smoke(frames=8, size=170):
    """The steam over the cauldron: puffs that rise, swell and thin out, one after another."""
    puffs = 4
    defs = svg.radial_gradient("puff", [(0, "#f4ecdc", 0.75), (0.6, "#d8cdb8", 0.35), (1, "#d8cdb8", 0)])

    def draw(t):
        parts = []
        for k in range(puffs):
            share = (t + k / puffs) % 1
            y = size * (0.95 - 0.8 * share)
            x = size / 2 + size * 0.12 * math.sin(2 * math.pi * (share + k * 0.3))
            r = size * (0.1 + 0.16 * share)
            opacity = math.sin(math.pi * share) * 0.9
            parts.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="url(#puff)" fill-opacity="{opacity:.2f}"/>')
        return "".join(parts)

    return {str(k + 1): Picture(svg.document(size, size, draw(k / frames), defs), 1) for k in range(frames)}


def generate(catalog):
    catalog.sprite("scene_p/tomb", landscape_picture(1, 642, 452, 61, "mountains"))
    catalog.sprite("scene_p/alchemy_hall", landscape_picture(1, 380, 452, 29, "temple"))
    catalog.sprite("scene_p/lottery_rim", Picture(rim()))
    catalog.sprite("scene_p/lottery_disc", Picture(disc()))
    catalog.sprite("scene_p/lottery_socket", Picture(socket(svg.GOLD, "#3a2c22")))
    catalog.sprite("scene_p/lottery_socket_jade", Picture(socket("#7fd3a8", "#1f3a30")))
    catalog.sprite("scene_p/lottery_socket_grand", Picture(grand_socket()))
    catalog.sprite("scene_p/lottery_light", Picture(highlight()))
    catalog.sprite("scene_p/furnace_ring", Picture(fire_ring()))
    catalog.atlas("effect_p/furnaceFire", flames())
    catalog.atlas("effect_p/furnaceSmoke", smoke())
