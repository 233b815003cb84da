"""Frame animations of the interface: the tap ripple, the level-up burst, the pick mark, the glow of the skill book,
the aura under the hero, and the glow behind an item slot of each grade.

Each is an atlas whose frames are numbered in playing order. Looping ones are drawn at phases 0 to 1 of one period,
so the last frame leads smoothly into the first. Light has no edges to keep sharp, so the large soft ones are
rendered at one pixel a unit, which keeps the bundle small.
"""

import math
import random

import svg
from catalog import Picture

FOLDER = "effect_p/"

#: The colours that name the grades 1 to 5.
GRADE_COLORS = {1: "#4eff0d", 2: "#00bdff", 3: "#bd12e0", 4: "#ef0c2d", 5: "#ffa300"}
_LIGHT = "#fff4c8"

_BLUR = '<filter id="soft" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="{}"/></filter>'


def _frames(count, side, draw, defs="", density=2):
    """Frames "1" to `count`: draw(phase) gives the markup at phase 0 to 1 (exclusive)."""
    return {
        str(index + 1): Picture(svg.document(side, side, draw(index / count), defs), density) for index in range(count)
    }


def _haze(name, color, inner=1.0):
    return svg.radial_gradient(name, [(0, color, inner), (0.45, color, inner * 0.45), (1, color, 0)])


def _ray(cx, cy, angle, inner, outer, width):
    """A thin wedge pointing away from the centre."""
    a = math.radians(angle)
    side = math.radians(angle + 90)
    tip = (cx + outer * math.cos(a), cy + outer * math.sin(a))
    base = (cx + inner * math.cos(a), cy + inner * math.sin(a))
    dx, dy = width / 2 * math.cos(side), width / 2 * math.sin(side)
    return f"M{base[0] + dx:.1f} {base[1] + dy:.1f}L{tip[0]:.1f} {tip[1]:.1f}L{base[0] - dx:.1f} {base[1] - dy:.1f}Z"


def _sparkle(x, y, size, opacity, color=_LIGHT):
    arms = size * 0.22
    shape = f"M{x} {y - size}Q{x + arms * 0.3} {y - arms * 0.3} {x + size} {y}Q{x + arms * 0.3} {y + arms * 0.3} {x} {y + size}"
    shape += f"Q{x - arms * 0.3} {y + arms * 0.3} {x - size} {y}Q{x - arms * 0.3} {y - arms * 0.3} {x} {y - size}Z"
    return f'<path d="{shape}" fill="{color}" fill-opacity="{opacity:.2f}"/>'


def _ease_out(t):
    return 1 - (1 - t) ** 3


# Played once.


def click_ripple():
    """A gold ring that spreads from the point of the tap, and sparks flung out of it."""
    side, centre = 96, 48
    chance = random.Random(3)
    sparks = [(chance.uniform(0, 360), chance.uniform(0.7, 1)) for _ in range(7)]

    def draw(t):
        grow = _ease_out(t)
        fade = 1 - t
        radius = 8 + 34 * grow
        body = f'<circle cx="{centre}" cy="{centre}" r="{radius:.1f}" fill="none" stroke="{svg.GOLD}" '
        body += f'stroke-width="{1 + 5 * fade:.1f}" stroke-opacity="{fade:.2f}"/>'
        body += f'<circle cx="{centre}" cy="{centre}" r="{radius * 0.7:.1f}" fill="none" stroke="#fff" '
        body += f'stroke-width="{0.5 + 2 * fade:.1f}" stroke-opacity="{0.6 * fade:.2f}"/>'
        if t < 0.4:
            body += f'<circle cx="{centre}" cy="{centre}" r="{14 + 20 * t:.1f}" fill="url(#flash)" fill-opacity="{1 - t / 0.4:.2f}"/>'
        for angle, speed in sparks:
            distance = (12 + 34 * grow) * speed
            x = centre + distance * math.cos(math.radians(angle))
            y = centre + distance * math.sin(math.radians(angle))
            body += _sparkle(x, y, 5 * fade + 1, fade)
        return body

    return _frames(8, side, draw, _haze("flash", _LIGHT))


def level_up():
    """A burst of gold light: a flash, turning rays, a ring spreading over the ground and motes rising."""
    side, cx, cy = 240, 120, 130
    chance = random.Random(7)
    motes = [(chance.uniform(40, 200), chance.uniform(0, 0.5), chance.uniform(2, 5)) for _ in range(16)]

    def draw(t):
        fade = 1 if t < 0.6 else 1 - (t - 0.6) / 0.4
        body = f'<circle cx="{cx}" cy="{cy}" r="{40 + 70 * _ease_out(min(1, t * 2)):.1f}" fill="url(#burst)" '
        body += f'fill-opacity="{0.9 * fade:.2f}"/>'
        rays = "".join(_ray(cx, cy, angle + 40 * t, 22, 60 + 55 * _ease_out(min(1, t * 1.6)), 9) for angle in range(0, 360, 30))
        body += f'<path d="{rays}" fill="url(#rays)" fill-opacity="{0.85 * fade:.2f}"/>'
        ring = 20 + 95 * _ease_out(t)
        body += f'<ellipse cx="{cx}" cy="{cy + 70}" rx="{ring:.1f}" ry="{ring * 0.28:.1f}" fill="none" stroke="{svg.GOLD}" '
        body += f'stroke-width="{2 + 5 * (1 - t):.1f}" stroke-opacity="{fade:.2f}"/>'
        column = f'<path d="M{cx - 26} {cy + 70}L{cx - 10} 0H{cx + 10}L{cx + 26} {cy + 70}Z" fill="url(#column)" '
        body += column + f'fill-opacity="{0.7 * fade * min(1, t * 4):.2f}"/>'
        for x, start, size in motes:
            rise = (t - start) / (1 - start) if t > start else -1
            if rise >= 0:
                y = cy + 70 - rise * 170
                body += _sparkle(x, y, size * (1 - rise * 0.5), (1 - rise) * fade)
        return body

    defs = (
        _haze("burst", "#ffe08a")
        + svg.radial_gradient("rays", [(0, "#fff8dc"), (1, svg.GOLD, 0.2)], radius=0.5)
        + svg.linear_gradient("column", [(0, "#fff4c8", 0), (0.6, "#ffe08a", 0.7), (1, "#ffe08a", 0)])
    )
    return _frames(14, side, draw, defs, density=1)


# Looping.


def pick_mark():
    """A gold tick on a jade disc, whose glow breathes."""
    side = 48
    tick = "M13 25l7 8C24 25 29 18 37 13C30 20 25 28 21 37L19 37Z"

    def draw(t):
        pulse = 0.5 + 0.5 * math.sin(2 * math.pi * t)
        body = f'<circle cx="24" cy="24" r="{19 + 3 * pulse:.1f}" fill="url(#halo)" fill-opacity="{0.5 + 0.4 * pulse:.2f}"/>'
        body += f'<circle cx="24" cy="24" r="15" fill="{svg.JADE}" stroke="{svg.INK}" stroke-width="2.4"/>'
        body += f'<circle cx="24" cy="24" r="13" fill="none" stroke="{svg.GOLD}" stroke-width="1.2"/>'
        body += f'<path d="{tick}" fill="{svg.INK}" stroke="{svg.INK}" stroke-width="3" stroke-linejoin="round"/>'
        body += f'<path d="{tick}" fill="#ffe9a8"/>'
        return body

    return _frames(6, side, draw, _haze("halo", "#b8ffd8"), density=3)


def book_aura():
    """Light that wells up round the open skill book, with motes circling it."""
    side, centre = 220, 110

    def draw(t):
        breath = 0.5 + 0.5 * math.sin(2 * math.pi * t)
        body = f'<circle cx="{centre}" cy="{centre}" r="{80 + 10 * breath:.1f}" fill="url(#aura)" fill-opacity="{0.55 + 0.25 * breath:.2f}"/>'
        rays = "".join(_ray(centre, centre, angle + 30 * t, 30, 92 + 8 * math.sin(angle + 6.28 * t), 7) for angle in range(0, 360, 24))
        body += f'<path d="{rays}" fill="#fff2c0" fill-opacity="{0.25 + 0.15 * breath:.2f}"/>'
        for index in range(8):
            angle = 2 * math.pi * (t + index / 8)
            x = centre + 78 * math.cos(angle)
            y = centre + 36 * math.sin(angle)
            near = 0.55 + 0.45 * math.sin(angle)
            body += _sparkle(x, y, 3 + 4 * near, 0.4 + 0.6 * near, "#d8ffe8" if index % 2 else _LIGHT)
        return body

    return _frames(12, side, draw, _haze("aura", "#ffd87a"), density=1)


def hero_aura():
    """The hero's breath of inner strength: a flame of pale light that wraps the figure and flickers upward, over a
    ring turning on the ground, with sparks rising through it."""
    side, cx, ground = 320, 160, 262
    chance = random.Random(5)
    sparks = [(chance.uniform(-80, 80), chance.uniform(0, 1), chance.uniform(2, 4)) for _ in range(12)]

    def flame(t, width, height, tongues, opacity):
        points = []
        for step in range(73):
            turn = 2 * math.pi * step / 72
            # Flat along the ground, tall and pointed at the top; tongues run up the sides as the phase turns.
            lick = 1 + 0.12 * math.sin(tongues * turn - 2 * math.pi * t * 2) * (1 - math.cos(turn)) / 2
            x = cx + width * math.sin(turn) * lick
            rise = (1 - math.cos(turn)) / 2
            y = ground - height * rise**0.8 * lick + 6 * math.cos(turn)
            points.append(f"{x:.1f} {y:.1f}")
        return f'<path d="M{"L".join(points)}Z" fill="url(#flame)" fill-opacity="{opacity:.2f}" filter="url(#soft)"/>'

    def draw(t):
        breath = 0.5 + 0.5 * math.sin(2 * math.pi * t)
        body = f'<ellipse cx="{cx}" cy="{ground}" rx="130" ry="34" fill="url(#pool)"/>'
        body += flame(t, 92, 240, 5, 0.35 + 0.15 * breath) + flame(t + 0.5, 70, 200, 7, 0.3)
        for k in range(6):
            a = 2 * math.pi * (t + k / 6)
            start = f"{cx + 118 * math.cos(a):.1f} {ground + 30 * math.sin(a):.1f}"
            end = f"{cx + 118 * math.cos(a + 0.5):.1f} {ground + 30 * math.sin(a + 0.5):.1f}"
            body += f'<path d="M{start}A118 30 0 0 1 {end}" stroke="{svg.GOLD}" stroke-width="3" fill="none" '
            body += f'stroke-opacity="{0.5 + 0.4 * math.sin(a):.2f}"/>'
        for offset, start, size in sparks:
            rise = (t + start) % 1
            x = cx + offset * (1 - rise * 0.5)
            y = ground - 10 - rise * 230
            body += _sparkle(x, y, size * (1.4 - rise), math.sin(math.pi * rise), "#e8f8ff")
        return body

    defs = (
        _haze("pool", "#9ad8ff", 0.7)
        + _BLUR.format(4)
        + svg.linear_gradient("flame", [(0, "#e8f8ff", 0), (0.45, "#bfe8ff", 0.5), (1, "#7fc8f0", 0.9)])
    )
    return _frames(12, side, draw, defs, density=1)


def grade_glow(grade):
    """The glow behind an item slot: a halo in the grade's colour with slowly turning rays; sparks on the top grade."""
    side, centre = 100, 50
    color = GRADE_COLORS[grade]
    chance = random.Random(grade)
    sparks = [(chance.uniform(15, 85), chance.uniform(15, 85), chance.uniform(0, 1)) for _ in range(grade)]

    def draw(t):
        breath = 0.5 + 0.5 * math.sin(2 * math.pi * t)
        # Soft enough that the icon in front stays the thing one sees.
        body = f'<circle cx="{centre}" cy="{centre}" r="46" fill="url(#halo)" fill-opacity="{0.35 + 0.2 * breath:.2f}"/>'
        rays = "".join(_ray(centre, centre, angle + 45 * t, 14, 47, 8) for angle in range(0, 360, 45))
        body += f'<path d="{rays}" fill="url(#rays)" fill-opacity="{0.22 + 0.14 * breath:.2f}"/>'
        for x, y, phase in sparks:
            glint = max(0, math.sin(2 * math.pi * (t + phase)))
            body += _sparkle(x, y, 2 + 4 * glint, glint)
        return body

    defs = _haze("halo", color) + svg.radial_gradient("rays", [(0, "#ffffff"), (1, color, 0)], radius=0.5)
    return _frames(8, side, draw, defs, density=1.5)


def generate(catalog):
    catalog.atlas(FOLDER + "clickEffect", click_ripple())
    catalog.atlas(FOLDER + "levelUp", level_up())
    catalog.atlas(FOLDER + "select", pick_mark())
    catalog.atlas(FOLDER + "book", book_aura())
    catalog.atlas(FOLDER + "roleEffect", hero_aura())
    for grade in GRADE_COLORS:
        catalog.atlas(FOLDER + str(grade), grade_glow(grade))
