"""What stands on a stage's horizon, in ink: halls, walls, trees, water, boats, cliffs and the like.

Each sight is drawn by a function of (rnd, width, height, horizon, ink, paper) that returns SVG, the horizon being the
line where the land meets the ranges. They stand behind the fighters, so they keep to the ranges' muted tones and
leave the land below the horizon to the fight.
"""

import math

from .landscape import house, pagoda, pine

WASH = 'filter="url(#brush)"'
VERMILION = "#9a3a2a"
LOTUS = "#d98c8c"
LEAF = "#4a5a3a"
MAPLE = "#b0442c"
FIRE = "#d0662a"


def _f(value):
    return f"{value:.0f}"


def _group(body, opacity=0.85):
    return f'<g {WASH} opacity="{opacity}">{body}</g>'


def roof(x, base, w, h, ink):
    """A roof with upturned eaves, its eaves' line at `base`, `w` wide and `h` high."""
    left, right = x - w / 2, x + w / 2
    return (f'<path d="M{_f(left)} {_f(base - h * 0.3)} Q{_f(x - w * 0.36)} {_f(base - h * 0.5)} {_f(x - w * 0.3)} {_f(base - h)} '
            f'L{_f(x + w * 0.3)} {_f(base - h)} Q{_f(x + w * 0.36)} {_f(base - h * 0.5)} {_f(right)} {_f(base - h * 0.3)} '
            f'Q{_f(x)} {_f(base + h * 0.15)} {_f(left)} {_f(base - h * 0.3)}Z" fill="{ink}"/>')


def hall(x, base, w, ink, paper, pillars=None, eaves=1):
    """A hall on a low terrace: pale walls between pillars under one or two roofs."""
    wall = w * 0.3
    body = f'<rect x="{_f(x - w * 0.46)}" y="{_f(base - w * 0.05)}" width="{_f(w * 0.92)}" height="{_f(w * 0.05)}" fill="{ink}" fill-opacity="0.6"/>'
    body += f'<rect x="{_f(x - w * 0.38)}" y="{_f(base - w * 0.05 - wall)}" width="{_f(w * 0.76)}" height="{_f(wall)}" fill="{paper}" fill-opacity="0.9"/>'
    for k in range(6):
        px = x - w * 0.36 + w * 0.72 * k / 5
        body += f'<rect x="{_f(px - w * 0.012)}" y="{_f(base - w * 0.05 - wall)}" width="{_f(w * 0.024)}" height="{_f(wall)}" fill="{pillars or ink}"/>'
    body += f'<rect x="{_f(x - w * 0.07)}" y="{_f(base - w * 0.05 - wall * 0.7)}" width="{_f(w * 0.14)}" height="{_f(wall * 0.7)}" fill="{ink}" fill-opacity="0.75"/>'
    top = base - w * 0.05 - wall
    for k in range(eaves):
        body += roof(x, top - k * w * 0.2, w * (1.05 - 0.3 * k), w * 0.2, ink)
    return body


def wall(left, right, base, h, ink, paper):
    """A white wall under a dark coping of tiles."""
    body = f'<rect x="{_f(left)}" y="{_f(base - h)}" width="{_f(right - left)}" height="{_f(h)}" fill="{paper}" fill-opacity="0.92"/>'
    body += f'<path d="M{_f(left - 6)} {_f(base - h + 2)} L{_f(left + 4)} {_f(base - h - h * 0.22)} L{_f(right - 4)} {_f(base - h - h * 0.22)} L{_f(right + 6)} {_f(base - h + 2)}Z" fill="{ink}"/>'
    return body + f'<rect x="{_f(left)}" y="{_f(base - 3)}" width="{_f(right - left)}" height="3" fill="{ink}" fill-opacity="0.5"/>'


def tree(x, base, size, ink, leaves=None, rnd=None):
    """A broad tree: a crooked trunk under a canopy of wet blots."""
    body = f'<path d="M{_f(x)} {_f(base)} q{_f(size * 0.08)} {_f(-size * 0.4)} {_f(-size * 0.04)} {_f(-size * 0.75)}" stroke="{ink}" stroke-width="{_f(size * 0.07)}" fill="none"/>'
    for k in range(6):
        angle = k * 1.05 + (rnd.uniform(0, 0.5) if rnd else 0)
        cx, cy = x + math.cos(angle) * size * 0.28, base - size * 0.85 + math.sin(angle) * size * 0.16
        body += f'<ellipse cx="{_f(cx)}" cy="{_f(cy)}" rx="{_f(size * 0.26)}" ry="{_f(size * 0.17)}" fill="{leaves or ink}" fill-opacity="0.55"/>'
    return body


def bamboo(x, base, height, ink, rnd):
    body = ""
    for k in range(5):
        sx = x + k * height * 0.05 + rnd.uniform(-4, 4)
        top = base - height * rnd.uniform(0.75, 1.0)
        body += f'<path d="M{_f(sx)} {_f(base)} L{_f(sx + height * 0.03)} {_f(top)}" stroke="{ink}" stroke-width="{_f(height * 0.018 + 1)}"/>'
        for node in range(1, 5):
            ny = base - (base - top) * node / 5
            body += f'<path d="M{_f(sx)} {_f(ny)} q{_f(height * 0.08)} {_f(-height * 0.02)} {_f(height * 0.13)} {_f(height * 0.03)}" stroke="{LEAF}" stroke-width="3" fill="none" stroke-linecap="round"/>'
    return body


def water(width, top, bottom, ink, rnd, tint="#6a7a7a", lines=18):
    """A still band of water with ripples, from edge to edge."""
    body = f'<rect x="-40" y="{_f(top)}" width="{_f(width + 80)}" height="{_f(bottom - top)}" fill="{tint}" fill-opacity="0.35"/>'
    for _ in range(lines):
        y = rnd.uniform(top + 4, bottom - 2)
        x = rnd.uniform(-20, width)
        body += f'<path d="M{_f(x)} {_f(y)} h{_f(rnd.uniform(40, 180))}" stroke="{ink}" stroke-opacity="0.3" stroke-width="2" stroke-linecap="round"/>'
    return body


def boat(x, y, size, ink, sail=True):
    body = f'<path d="M{_f(x - size)} {_f(y - size * 0.2)} Q{_f(x)} {_f(y + size * 0.25)} {_f(x + size)} {_f(y - size * 0.25)} Z" fill="{ink}"/>'
    if sail:
        body += f'<path d="M{_f(x)} {_f(y - size * 0.1)} L{_f(x)} {_f(y - size * 1.4)}" stroke="{ink}" stroke-width="3"/>'
        body += f'<path d="M{_f(x + 3)} {_f(y - size * 1.3)} Q{_f(x + size * 0.75)} {_f(y - size * 0.8)} {_f(x + size * 0.55)} {_f(y - size * 0.25)} L{_f(x + 3)} {_f(y - size * 0.25)}Z" fill="{ink}" fill-opacity="0.55"/>'
    return body


def horse(x, base, size, ink, facing=1):
    """A horse in profile, grazing or standing."""
    s, f = size, facing
    body = f'<ellipse cx="{_f(x)}" cy="{_f(base - s * 0.62)}" rx="{_f(s * 0.42)}" ry="{_f(s * 0.17)}" fill="{ink}"/>'
    body += f'<path d="M{_f(x + f * s * 0.3)} {_f(base - s * 0.7)} L{_f(x + f * s * 0.52)} {_f(base - s * 1.05)} L{_f(x + f * s * 0.72)} {_f(base - s * 0.92)} L{_f(x + f * s * 0.5)} {_f(base - s * 0.6)}Z" fill="{ink}"/>'
    for dx in (-0.32, -0.2, 0.22, 0.32):
        body += f'<path d="M{_f(x + f * s * dx)} {_f(base - s * 0.55)} L{_f(x + f * s * dx)} {_f(base)}" stroke="{ink}" stroke-width="{_f(s * 0.06)}"/>'
    return body + f'<path d="M{_f(x - f * s * 0.4)} {_f(base - s * 0.68)} q{_f(-f * s * 0.2)} {_f(s * 0.1)} {_f(-f * s * 0.16)} {_f(s * 0.42)}" stroke="{ink}" stroke-width="{_f(s * 0.06)}" fill="none"/>'


def fence(left, right, base, h, ink):
    body = ""
    x = left
    while x <= right:
        body += f'<rect x="{_f(x)}" y="{_f(base - h)}" width="5" height="{_f(h)}" fill="{ink}"/>'
        x += h * 0.9
    for share in (0.3, 0.7):
        body += f'<path d="M{_f(left)} {_f(base - h * share)} L{_f(right + 5)} {_f(base - h * share)}" stroke="{ink}" stroke-width="4"/>'
    return body


def palisade(left, right, base, h, ink, rnd):
    body = ""
    x = left
    while x <= right:
        top = base - h * rnd.uniform(0.9, 1.05)
        body += f'<path d="M{_f(x)} {_f(base)} L{_f(x)} {_f(top + 10)} L{_f(x + 7)} {_f(top)} L{_f(x + 14)} {_f(top + 10)} L{_f(x + 14)} {_f(base)}Z" fill="{ink}"/>'
        x += 16
    return body


def rock(x, base, size, ink, rnd):
    """A tall garden rock, worn through with holes."""
    points = []
    for k in range(14):
        angle = math.pi * 2 * k / 14
        r = size * rnd.uniform(0.75, 1.0)
        points.append((x + math.cos(angle) * r * 0.35, base - size * 0.9 + math.sin(angle) * r * 0.9))
    outline = "M" + " L".join(f"{_f(px)} {_f(min(py, base))}" for px, py in points) + "Z"
    body = f'<path d="{outline}" fill="{ink}" fill-opacity="0.7"/>'
    for _ in range(3):
        body += f'<ellipse cx="{_f(x + rnd.uniform(-0.15, 0.15) * size)}" cy="{_f(base - size * rnd.uniform(0.5, 1.4))}" rx="{_f(size * 0.06)}" ry="{_f(size * 0.1)}" fill="#e8dcc0" fill-opacity="0.8"/>'
    return body


def lantern(x, y, size):
    return (f'<path d="M{_f(x)} {_f(y - size)} v{_f(size * 0.3)}" stroke="#3a2a20" stroke-width="2"/>'
            f'<ellipse cx="{_f(x)}" cy="{_f(y)}" rx="{_f(size * 0.45)}" ry="{_f(size * 0.6)}" fill="{VERMILION}"/>')


def banner(x, base, h, ink, colour):
    return (f'<path d="M{_f(x)} {_f(base)} V{_f(base - h)}" stroke="{ink}" stroke-width="3"/>'
            f'<path d="M{_f(x + 2)} {_f(base - h + 4)} h{_f(h * 0.22)} v{_f(h * 0.45)} l{_f(-h * 0.11)} {_f(-h * 0.06)} l{_f(-h * 0.11)} {_f(h * 0.06)}Z" fill="{colour}" fill-opacity="0.8"/>')


def smoke(x, y, h, ink, rnd):
    d = f"M{_f(x)} {_f(y)}"
    for k in range(1, 6):
        d += f" Q{_f(x + rnd.uniform(-30, 30))} {_f(y - h * (k - 0.5) / 5)} {_f(x + rnd.uniform(-20, 20) + k * 6)} {_f(y - h * k / 5)}"
    return f'<path d="{d}" stroke="{ink}" stroke-opacity="0.25" stroke-width="{_f(h * 0.08)}" fill="none" stroke-linecap="round"/>'


def geese(x, y, count, ink):
    return "".join(f'<path d="M{_f(x + k * 26)} {_f(y + abs(k - count // 2) * 10)} l8 6 l8 -6" stroke="{ink}" stroke-width="2" fill="none"/>' for k in range(count))


def blades(rnd, left, right, base, tall, ink, count):
    """Swords standing in the earth, leaning a little, their guards across."""
    body = ""
    for _ in range(count):
        x, lean = rnd.uniform(left, right), rnd.uniform(-6, 6)
        body += f'<path d="M{_f(x)} {_f(base)} l{_f(lean)} {_f(-tall)}" stroke="{ink}" stroke-width="3"/>'
        body += f'<path d="M{_f(x + lean * 0.85 - 7)} {_f(base - tall * 0.85)} h14" stroke="{ink}" stroke-width="3"/>'
    return body


def cliff(width, height, horizon, ink, side, top_share=0.22, reach=0.26, rnd=None):
    """A sheer face rising from the horizon to `top_share` of the height on one side (-1 left, 1 right), its edge
    broken into ledges."""
    edge = -40 if side < 0 else width + 40
    inner = width * reach if side < 0 else width * (1 - reach)
    top = height * top_share
    points = [(edge, horizon + 20), (edge, top), (inner - side * 70, top + 6)]
    steps = 9
    for k in range(1, steps + 1):
        share = k / steps
        jag = (rnd.uniform(-18, 18) if rnd else (k % 3 - 1) * 12)
        points.append((inner - side * 40 * (1 - share) + side * (jag + share * 30), top + (horizon - top) * share))
    points.append((inner + side * 50, horizon + 20))
    d = "M" + " L".join(f"{_f(x)} {_f(y)}" for x, y in points) + "Z"
    body = f'<path d="{d}" fill="{ink}" fill-opacity="0.72"/>'
    for k in range(9):
        x = inner - side * (20 + (k % 5) * width * reach / 6)
        y = top + 20 + (k * 37) % max(1, int(horizon - top - 80))
        body += f'<path d="M{_f(x)} {_f(y)} q{_f(side * 10)} 20 {_f(side * 2)} 46" stroke="#e8dcc0" stroke-opacity="0.18" stroke-width="4" fill="none" stroke-linecap="round"/>'
    return body + pine(inner - side * 60, top + 8, height * 0.08, ink)


# The sights of the stages, by name. Each takes (rnd, width, height, horizon, ink, paper).


def posts(rnd, w, h, y, ink, paper):
    """A training ground: rows of wooden posts, a dummy and a weapon rack."""
    wood = "#4a3424"
    body = ""
    for k in range(9):
        x = w * (0.08 + 0.105 * k) + rnd.uniform(-10, 10)
        tall = h * rnd.uniform(0.12, 0.2)
        body += f'<rect x="{_f(x)}" y="{_f(y - tall)}" width="{_f(h * 0.022)}" height="{_f(tall)}" fill="{wood}"/>'
        if k % 3 == 1:
            body += f'<rect x="{_f(x - h * 0.04)}" y="{_f(y - tall * 0.7)}" width="{_f(h * 0.1)}" height="8" fill="{wood}"/>'
            body += f'<circle cx="{_f(x + h * 0.011)}" cy="{_f(y - tall - h * 0.025)}" r="{_f(h * 0.028)}" fill="{wood}"/>'
    rack = w * 0.72
    body += f'<rect x="{_f(rack)}" y="{_f(y - h * 0.1)}" width="{_f(h * 0.18)}" height="6" fill="{wood}"/>'
    for k in range(5):
        body += f'<path d="M{_f(rack + 10 + k * h * 0.035)} {_f(y)} L{_f(rack + 18 + k * h * 0.035)} {_f(y - h * 0.16)}" stroke="{ink}" stroke-width="3"/>'
    return _group(body)


def forest(rnd, w, h, y, ink, paper):
    body = ""
    for row in range(3):
        for k in range(16):
            x = w * k / 15 + rnd.uniform(-30, 30)
            body += pine(x, y - row * h * 0.035 + rnd.uniform(-6, 6), h * rnd.uniform(0.1, 0.17) * (1 - row * 0.15), ink)
    return _group(body, 0.7)


def manor(rnd, w, h, y, ink, paper):
    """A manor's long wall with its gate, the halls' roofs behind."""
    body = ""
    for k in range(3):
        body += roof(w * (0.22 + 0.28 * k) + rnd.uniform(-20, 20), y - h * 0.13, w * 0.2, h * 0.06, ink)
    body += wall(w * 0.06, w * 0.94, y, h * 0.08, ink, paper)
    gate = w * rnd.uniform(0.4, 0.6)
    body += f'<rect x="{_f(gate - h * 0.06)}" y="{_f(y - h * 0.1)}" width="{_f(h * 0.12)}" height="{_f(h * 0.1)}" fill="{ink}" fill-opacity="0.8"/>'
    body += roof(gate, y - h * 0.1, h * 0.26, h * 0.06, ink)
    body += lantern(gate - h * 0.08, y - h * 0.07, h * 0.02) + lantern(gate + h * 0.08, y - h * 0.07, h * 0.02)
    body += tree(w * 0.1, y - h * 0.06, h * 0.16, ink, rnd=rnd) + tree(w * 0.88, y - h * 0.06, h * 0.14, ink, rnd=rnd)
    return _group(body)


def village(rnd, w, h, y, ink, paper):
    body = ""
    for k in range(4):
        body += house(w * (0.12 + 0.25 * k + rnd.uniform(-0.04, 0.04)), y - h * 0.01 * (k % 2), h * rnd.uniform(0.13, 0.17), ink, paper)
    for k in range(3):
        body += tree(w * (0.24 + 0.25 * k), y - h * 0.01, h * 0.14, ink, rnd=rnd)
    body += fence(w * 0.02, w * 0.3, y + h * 0.01, h * 0.03, ink)
    return _group(body)


def lotus(rnd, w, h, y, ink, paper):
    """A lotus pond across the field's back, leaves and flowers standing out of it."""
    body = water(w, y - h * 0.02, y + h * 0.05, ink, rnd)
    for _ in range(34):
        x, ly = rnd.uniform(0, w), rnd.uniform(y - h * 0.01, y + h * 0.045)
        body += f'<ellipse cx="{_f(x)}" cy="{_f(ly)}" rx="{_f(h * 0.026)}" ry="{_f(h * 0.009)}" fill="{LEAF}" fill-opacity="0.75"/>'
    for _ in range(10):
        x, ly = rnd.uniform(0, w), rnd.uniform(y - h * 0.005, y + h * 0.04)
        body += f'<path d="M{_f(x)} {_f(ly)} v{_f(-h * 0.03)}" stroke="{LEAF}" stroke-width="2"/>'
        body += f'<path d="M{_f(x - 6)} {_f(ly - h * 0.03)} Q{_f(x)} {_f(ly - h * 0.055)} {_f(x + 6)} {_f(ly - h * 0.03)} Q{_f(x)} {_f(ly - h * 0.022)} {_f(x - 6)} {_f(ly - h * 0.03)}Z" fill="{LOTUS}"/>'
    return _group(body, 0.9)


def lotus_village(rnd, *arguments):
    return village(rnd, *arguments[:2], arguments[2] - arguments[1] * 0.04, *arguments[3:]) + lotus(rnd, *arguments)


def treasury(rnd, w, h, y, ink, paper):
    """A strong house of stone: a heavy hall behind a gate of iron studs, guardians at its sides."""
    x = w * rnd.uniform(0.4, 0.6)
    body = hall(x, y, w * 0.36, ink, "#b8ad96", eaves=2)
    body += f'<rect x="{_f(x - w * 0.04)}" y="{_f(y - w * 0.11)}" width="{_f(w * 0.08)}" height="{_f(w * 0.09)}" fill="#3a342c"/>'
    for k in range(9):
        body += f'<circle cx="{_f(x - w * 0.03 + (k % 3) * w * 0.03)}" cy="{_f(y - w * 0.095 + (k // 3) * w * 0.025)}" r="3" fill="#c8b070"/>'
    for side in (-1, 1):
        gx = x + side * w * 0.27
        body += f'<rect x="{_f(gx - 14)}" y="{_f(y - 18)}" width="28" height="18" fill="{ink}"/><ellipse cx="{_f(gx)}" cy="{_f(y - 40)}" rx="16" ry="24" fill="{ink}"/><circle cx="{_f(gx)}" cy="{_f(y - 70)}" r="11" fill="{ink}"/>'
    return _group(wall(-20, w + 20, y, h * 0.06, ink, "#c8bca0") + body)


def town(rnd, w, h, y, ink, paper):
    """A street of shops under banners and lanterns."""
    body = ""
    colours = (VERMILION, "#3a5a7a", "#c8a040", "#4a6a4a")
    for k in range(6):
        x = w * (0.06 + 0.175 * k) + rnd.uniform(-10, 10)
        size = h * rnd.uniform(0.13, 0.17)
        body += house(x, y, size, ink, paper)
        body += banner(x + size * 0.45, y, size * 0.9, ink, colours[k % len(colours)])
        body += lantern(x - size * 0.3, y - size * 0.5, h * 0.014)
    return _group(body)


def temple(rnd, w, h, y, ink, paper):
    x = w * rnd.uniform(0.5, 0.62)
    body = hall(x, y, w * 0.3, ink, paper, VERMILION, eaves=2)
    body += pagoda(w * rnd.uniform(0.16, 0.26), y, h * 0.3, ink)
    body += smoke(x + w * 0.18, y - 20, h * 0.2, ink, rnd)
    body += pine(w * 0.86, y, h * 0.2, ink) + pine(w * 0.92, y + 4, h * 0.15, ink)
    return _group(body)


def pagodas(rnd, w, h, y, ink, paper):
    """Three pagodas in a row, the middle one tallest, a hall before them."""
    body = "".join(pagoda(w * share, y - h * 0.04, h * size, ink) for share, size in ((0.3, 0.32), (0.5, 0.44), (0.7, 0.32)))
    return _group(body + hall(w * 0.5, y, w * 0.22, ink, paper, VERMILION))


def courtyard(rnd, w, h, y, ink, paper):
    """A cloister's hall beside a great tree, with a bell on its frame."""
    body = hall(w * 0.62, y, w * 0.34, ink, paper, VERMILION)
    body += tree(w * 0.24, y, h * 0.36, ink, "#3a4430", rnd)
    bx = w * 0.88
    body += f'<path d="M{_f(bx - 30)} {_f(y)} V{_f(y - h * 0.12)} H{_f(bx + 30)} V{_f(y)}" stroke="{ink}" stroke-width="5" fill="none"/>'
    body += f'<path d="M{_f(bx - 14)} {_f(y - h * 0.03)} Q{_f(bx)} {_f(y - h * 0.13)} {_f(bx + 14)} {_f(y - h * 0.03)}Z" fill="{ink}"/>'
    return _group(body)


def pool(rnd, w, h, y, ink, paper, tint="#4a7a66"):
    """A pool filling the field's back, reeds at its edges."""
    body = f'<ellipse cx="{_f(w * 0.5)}" cy="{_f(y + h * 0.01)}" rx="{_f(w * 0.52)}" ry="{_f(h * 0.07)}" fill="{tint}" fill-opacity="0.55"/>'
    for _ in range(20):
        x = rnd.uniform(w * 0.1, w * 0.9)
        body += f'<path d="M{_f(x)} {_f(y + rnd.uniform(-h * 0.03, h * 0.04))} h{_f(rnd.uniform(40, 120))}" stroke="{paper}" stroke-opacity="0.5" stroke-width="2" stroke-linecap="round"/>'
    for _ in range(16):
        x = rnd.choice((rnd.uniform(-10, w * 0.16), rnd.uniform(w * 0.84, w + 10)))
        body += f'<path d="M{_f(x)} {_f(y + h * 0.05)} q{_f(rnd.uniform(-8, 8))} {_f(-h * 0.06)} {_f(rnd.uniform(-14, 14))} {_f(-h * 0.11)}" stroke="{ink}" stroke-width="3" fill="none"/>'
    return _group(body, 0.9)


def dark_pool(rnd, w, h, y, ink, paper):
    return pool(rnd, w, h, y, ink, paper, "#1e2a2c")


def pavilion(rnd, w, h, y, ink, paper, x_share=0.5):
    """An open pavilion on a rock, its roof's point high."""
    x = w * x_share
    body = f'<path d="M{_f(x - h * 0.22)} {_f(y)} Q{_f(x)} {_f(y - h * 0.08)} {_f(x + h * 0.22)} {_f(y)}Z" fill="{ink}" fill-opacity="0.6"/>'
    for dx in (-0.1, -0.035, 0.035, 0.1):
        body += f'<rect x="{_f(x + dx * h - 3)}" y="{_f(y - h * 0.17)}" width="6" height="{_f(h * 0.12)}" fill="{VERMILION}"/>'
    body += roof(x, y - h * 0.17, h * 0.32, h * 0.1, ink)
    body += f'<path d="M{_f(x)} {_f(y - h * 0.27)} v{_f(-h * 0.04)}" stroke="{ink}" stroke-width="4"/>'
    return _group(body + pine(x + h * 0.3, y, h * 0.2, ink) + pine(x - h * 0.34, y + 4, h * 0.15, ink))


def sword_pavilion(rnd, w, h, y, ink, paper):
    """The pavilion where swords are tried, swords standing in the earth around it."""
    return pavilion(rnd, w, h, y, ink, paper, 0.58) + _group(blades(rnd, w * 0.05, w * 0.4, y + 6, h * 0.07, ink, 12))


def rockery(rnd, w, h, y, ink, paper):
    body = "".join(rock(w * share + rnd.uniform(-20, 20), y, h * rnd.uniform(0.16, 0.26), ink, rnd) for share in (0.1, 0.26, 0.45, 0.63, 0.8, 0.94))
    return _group(body + bamboo(w * 0.34, y, h * 0.22, ink, rnd))


def gorge(rnd, w, h, y, ink, paper):
    return _group(cliff(w, h, y, ink, -1, 0.2, 0.2, rnd) + cliff(w, h, y, ink, 1, 0.24, 0.18, rnd), 0.8)


def flowers(rnd, w, h, y, ink, paper, colour="#c8506a"):
    body = ""
    for _ in range(22):
        x, by = rnd.uniform(0, w), y + rnd.uniform(-h * 0.01, h * 0.015)
        body += f'<ellipse cx="{_f(x)}" cy="{_f(by)}" rx="{_f(h * 0.04)}" ry="{_f(h * 0.02)}" fill="{LEAF}" fill-opacity="0.6"/>'
        for _ in range(4):
            body += f'<circle cx="{_f(x + rnd.uniform(-h * 0.03, h * 0.03))}" cy="{_f(by - rnd.uniform(0, h * 0.02))}" r="{_f(h * 0.006)}" fill="{colour}"/>'
    return _group(body, 0.9)


def flower_gorge(rnd, *arguments):
    return gorge(rnd, *arguments) + flowers(rnd, *arguments)


def forge(rnd, w, h, y, ink, paper):
    """Smithies at the valley's foot, their smoke rising, blades standing in the earth."""
    body = ""
    for share in (0.2, 0.5, 0.8):
        x = w * share + rnd.uniform(-20, 20)
        body += house(x, y, h * 0.15, ink, paper)
        body += f'<rect x="{_f(x + h * 0.04)}" y="{_f(y - h * 0.16)}" width="{_f(h * 0.025)}" height="{_f(h * 0.09)}" fill="{ink}"/>'
        body += smoke(x + h * 0.052, y - h * 0.16, h * 0.24, ink, rnd)
        body += f'<circle cx="{_f(x)}" cy="{_f(y - h * 0.03)}" r="{_f(h * 0.012)}" fill="{FIRE}"/>'
    return _group(body + blades(rnd, 0, w, y + 4, h * 0.06, ink, 10))


def gate(rnd, w, h, y, ink, paper):
    """A city wall of grey stone across the field, a gate tower over its arch."""
    stone = "#8a8478"
    x = w * rnd.uniform(0.42, 0.58)
    body = f'<rect x="-40" y="{_f(y - h * 0.12)}" width="{_f(w + 80)}" height="{_f(h * 0.12)}" fill="{stone}" fill-opacity="0.85"/>'
    for k in range(40):
        body += f'<rect x="{_f(k * w / 39 - 8)}" y="{_f(y - h * 0.14)}" width="16" height="{_f(h * 0.02)}" fill="{stone}"/>'
    body += f'<path d="M{_f(x - h * 0.05)} {_f(y)} V{_f(y - h * 0.06)} Q{_f(x)} {_f(y - h * 0.11)} {_f(x + h * 0.05)} {_f(y - h * 0.06)} V{_f(y)}Z" fill="{ink}" fill-opacity="0.85"/>'
    body += hall(x, y - h * 0.12, h * 0.42, ink, paper, VERMILION, eaves=2)
    return _group(body + banner(x - h * 0.3, y - h * 0.12, h * 0.1, ink, VERMILION) + banner(x + h * 0.3, y - h * 0.12, h * 0.1, ink, VERMILION))


def stockade(rnd, w, h, y, ink, paper):
    """A mountain camp: a palisade of sharpened logs, its watchtower, maples turned red."""
    body = ""
    for _ in range(7):
        body += tree(rnd.uniform(0, w), y - h * 0.02, h * rnd.uniform(0.16, 0.24), ink, MAPLE, rnd)
    body += palisade(w * 0.1, w * 0.9, y, h * 0.1, "#3a2a1e", rnd)
    x = w * rnd.uniform(0.3, 0.7)
    body += f'<path d="M{_f(x - 30)} {_f(y)} L{_f(x - 20)} {_f(y - h * 0.22)} M{_f(x + 30)} {_f(y)} L{_f(x + 20)} {_f(y - h * 0.22)}" stroke="{ink}" stroke-width="6"/>'
    body += f'<rect x="{_f(x - 34)}" y="{_f(y - h * 0.26)}" width="68" height="{_f(h * 0.05)}" fill="{ink}"/>' + roof(x, y - h * 0.26, 96, h * 0.05, ink)
    return _group(body + banner(x + 40, y - h * 0.26, h * 0.08, ink, VERMILION))


def cave(rnd, w, h, y, ink, paper, drips=False):
    """A mass of rock with the dark mouth of a cave in it."""
    x = w * rnd.uniform(0.45, 0.55)
    body = (f'<path d="M{_f(x - w * 0.4)} {_f(y + 10)} Q{_f(x - w * 0.32)} {_f(y - h * 0.32)} {_f(x - w * 0.05)} {_f(y - h * 0.38)} '
            f'Q{_f(x + w * 0.2)} {_f(y - h * 0.4)} {_f(x + w * 0.42)} {_f(y + 10)}Z" fill="{ink}" fill-opacity="0.65"/>')
    body += f'<path d="M{_f(x - h * 0.14)} {_f(y + 6)} Q{_f(x - h * 0.14)} {_f(y - h * 0.2)} {_f(x)} {_f(y - h * 0.21)} Q{_f(x + h * 0.15)} {_f(y - h * 0.2)} {_f(x + h * 0.15)} {_f(y + 6)}Z" fill="#0e0c0a"/>'
    for k in range(7):
        sx = x - h * 0.11 + k * h * 0.037
        body += f'<path d="M{_f(sx - 5)} {_f(y - h * 0.19)} L{_f(sx)} {_f(y - h * rnd.uniform(0.1, 0.15))} L{_f(sx + 5)} {_f(y - h * 0.19)}Z" fill="{ink}" fill-opacity="0.7"/>'
    if drips:
        body += water(w, y - h * 0.005, y + h * 0.035, ink, rnd, "#5a7a80", 10)
        for k in range(4):
            body += f'<path d="M{_f(x + w * (0.12 + 0.05 * k))} {_f(y - h * 0.3 + k * 12)} v{_f(h * 0.26 - k * 12)}" stroke="#e8f0f0" stroke-opacity="0.55" stroke-width="4"/>'
    return _group(body)


def water_cave(rnd, *arguments):
    return cave(rnd, *arguments, drips=True)


def tower(rnd, w, h, y, ink, paper):
    """A tower of three storeys by the water, geese passing over it."""
    x = w * rnd.uniform(0.55, 0.7)
    body = ""
    for k in range(3):
        body += hall(x, y - k * h * 0.1, h * (0.36 - 0.06 * k), ink, paper, VERMILION)
    body += geese(w * 0.18, h * 0.24, 7, ink)
    return _group(water(w, y - h * 0.005, y + h * 0.03, ink, rnd, lines=8) + body + pine(w * 0.14, y, h * 0.2, ink))


def palace(rnd, w, h, y, ink, paper, lake=False):
    """A palace hall on its terrace of steps, red walls to each side."""
    x = w * 0.5 + rnd.uniform(-40, 40)
    body = wall(-20, w + 20, y, h * 0.06, ink, "#a85a44")
    body += f'<path d="M{_f(x - w * 0.24)} {_f(y)} L{_f(x - w * 0.2)} {_f(y - h * 0.06)} L{_f(x + w * 0.2)} {_f(y - h * 0.06)} L{_f(x + w * 0.24)} {_f(y)}Z" fill="#cfc4a8"/>'
    for k in range(4):
        body += f'<path d="M{_f(x - w * 0.22 + k * 8)} {_f(y - k * h * 0.015)} H{_f(x + w * 0.22 - k * 8)}" stroke="{ink}" stroke-opacity="0.35" stroke-width="2"/>'
    body += hall(x, y - h * 0.06, w * 0.38, ink, paper, VERMILION, eaves=2)
    if lake:
        body = water(w, y - h * 0.01, y + h * 0.045, ink, rnd, lines=10) + body
    return _group(body)


def lake_palace(rnd, *arguments):
    return palace(rnd, *arguments, lake=True)


def taoist(rnd, w, h, y, ink, paper):
    """A Taoist hall up a flight of stone steps among pines, a censer before it."""
    x = w * rnd.uniform(0.35, 0.6)
    body = f'<path d="M{_f(x - w * 0.3)} {_f(y)} Q{_f(x)} {_f(y - h * 0.2)} {_f(x + w * 0.3)} {_f(y)}Z" fill="{ink}" fill-opacity="0.35"/>'
    body += f'<path d="M{_f(x - 24)} {_f(y)} L{_f(x - 14)} {_f(y - h * 0.1)} L{_f(x + 14)} {_f(y - h * 0.1)} L{_f(x + 24)} {_f(y)}Z" fill="#cfc4a8" fill-opacity="0.9"/>'
    body += hall(x, y - h * 0.1, w * 0.26, ink, paper, "#3a4a5a", eaves=2)
    body += f'<path d="M{_f(x - 14)} {_f(y + 4)} h28 l-5 -20 h-18Z" fill="{ink}"/>' + smoke(x, y - 18, h * 0.12, ink, rnd)
    for share in (0.08, 0.16, 0.84, 0.93):
        body += pine(w * share, y + rnd.uniform(-6, 6), h * rnd.uniform(0.16, 0.24), ink)
    return _group(body)


def water_village(rnd, w, h, y, ink, paper):
    """Houses standing on posts over the water, boats moored among them."""
    body = water(w, y - h * 0.03, y + h * 0.05, ink, rnd)
    for k in range(5):
        x = w * (0.1 + 0.2 * k) + rnd.uniform(-20, 20)
        for dx in (-20, 0, 20):
            body += f'<path d="M{_f(x + dx)} {_f(y + h * 0.01)} v{_f(-h * 0.04)}" stroke="{ink}" stroke-width="3"/>'
        body += house(x, y - h * 0.03, h * 0.13, ink, paper)
    body += boat(w * 0.3, y + h * 0.03, h * 0.05, ink, False) + boat(w * 0.72, y + h * 0.035, h * 0.05, ink, False)
    return _group(body)


def sea(rnd, w, h, y, ink, paper, isles=3):
    """The open sea behind a beach, with rocky isles and a sail far out."""
    body = water(w, y - h * 0.1, y + h * 0.03, ink, rnd, "#5a7480", 30)
    for k in range(isles):
        x, size = w * (0.15 + 0.7 * k / max(1, isles - 1)) + rnd.uniform(-40, 40), h * rnd.uniform(0.07, 0.13)
        body += f'<path d="M{_f(x - size * 1.6)} {_f(y - h * 0.06)} Q{_f(x - size * 0.6)} {_f(y - h * 0.06 - size * 1.2)} {_f(x)} {_f(y - h * 0.06 - size)} Q{_f(x + size * 0.8)} {_f(y - h * 0.06 - size * 0.9)} {_f(x + size * 1.5)} {_f(y - h * 0.06)}Z" fill="{ink}" fill-opacity="0.6"/>'
        body += pine(x, y - h * 0.06 - size, size * 0.6, ink)
    return _group(body + boat(w * rnd.uniform(0.4, 0.6), y - h * 0.06, h * 0.03, ink), 0.85)


def snake_isle(rnd, *arguments):
    return sea(rnd, *arguments, isles=2)


def starry_sea(rnd, w, h, y, ink, paper):
    stars = "".join(f'<circle cx="{_f(rnd.uniform(0, w))}" cy="{_f(rnd.uniform(h * 0.05, h * 0.35))}" r="{_f(rnd.uniform(1, 2.6))}" fill="#f0ecd8" fill-opacity="{rnd.uniform(0.4, 0.9):.2f}"/>' for _ in range(90))
    return stars + sea(rnd, w, h, y, ink, paper, 4)


def volcano_isle(rnd, w, h, y, ink, paper):
    """An isle of ice with a burning mountain, its smoke over the sea."""
    x = w * rnd.uniform(0.6, 0.72)
    body = water(w, y - h * 0.08, y + h * 0.03, ink, rnd, "#6a8490", 24)
    body += f'<path d="M{_f(x - w * 0.26)} {_f(y - h * 0.05)} L{_f(x - h * 0.05)} {_f(y - h * 0.36)} L{_f(x + h * 0.05)} {_f(y - h * 0.36)} L{_f(x + w * 0.26)} {_f(y - h * 0.05)}Z" fill="{ink}" fill-opacity="0.7"/>'
    body += f'<path d="M{_f(x - h * 0.05)} {_f(y - h * 0.36)} Q{_f(x)} {_f(y - h * 0.3)} {_f(x + h * 0.05)} {_f(y - h * 0.36)} L{_f(x + h * 0.09)} {_f(y - h * 0.27)} L{_f(x)} {_f(y - h * 0.3)} L{_f(x - h * 0.08)} {_f(y - h * 0.25)}Z" fill="{FIRE}" fill-opacity="0.85"/>'
    body += smoke(x, y - h * 0.37, h * 0.2, ink, rnd)
    for _ in range(6):
        ix = rnd.uniform(0, w * 0.4)
        body += f'<path d="M{_f(ix)} {_f(y - h * 0.02)} l{_f(h * 0.03)} {_f(-h * rnd.uniform(0.05, 0.12))} l{_f(h * 0.03)} {_f(h * 0.1)}Z" fill="#dfe8ee" stroke="#5a6a78" stroke-width="2"/>'
    return _group(body)


def summit(rnd, w, h, y, ink, paper):
    """The top of a peak: a sacred fire in its bowl on an altar, flags about it."""
    x = w * rnd.uniform(0.45, 0.55)
    body = f'<path d="M{_f(x - 60)} {_f(y)} h120 l-14 {_f(-h * 0.06)} h-92Z" fill="{ink}" fill-opacity="0.8"/>'
    body += f'<path d="M{_f(x - 34)} {_f(y - h * 0.06)} Q{_f(x)} {_f(y - h * 0.03)} {_f(x + 34)} {_f(y - h * 0.06)}Z" fill="{ink}"/>'
    body += f'<path d="M{_f(x - 26)} {_f(y - h * 0.065)} Q{_f(x - 30)} {_f(y - h * 0.16)} {_f(x)} {_f(y - h * 0.24)} Q{_f(x + 6)} {_f(y - h * 0.15)} {_f(x + 28)} {_f(y - h * 0.065)}Z" fill="{FIRE}" fill-opacity="0.9"/>'
    for dx in (-0.3, -0.18, 0.18, 0.3):
        body += banner(x + dx * w, y, h * 0.16, ink, VERMILION if dx < 0 else "#c8a040")
    return _group(body + smoke(x, y - h * 0.24, h * 0.16, ink, rnd))


def cliff_side(rnd, w, h, y, ink, paper):
    side = rnd.choice((-1, 1))
    body = cliff(w, h, y, ink, side, 0.2, 0.3, rnd)
    hut = w * 0.2 if side < 0 else w * 0.8
    body += f'<path d="M{_f(hut - 26)} {_f(y - h * 0.2)} Q{_f(hut)} {_f(y - h * 0.3)} {_f(hut + 26)} {_f(y - h * 0.2)}Z" fill="#0e0c0a"/>'
    return _group(body + pine(w * 0.5, y, h * 0.18, ink), 0.85)


def dark_cliff(rnd, w, h, y, ink, paper):
    """A black cliff with a stronghold on its top."""
    side = rnd.choice((-1, 1))
    body = cliff(w, h, y, ink, side, 0.3, 0.34, rnd)
    top_x = w * 0.14 if side < 0 else w * 0.86
    body += hall(top_x, h * 0.3, h * 0.34, ink, "#5a5a62", VERMILION, eaves=2)
    body += f'<circle cx="{_f(top_x + side * 70)}" cy="{_f(h * 0.27)}" r="7" fill="{FIRE}"/>'
    return _group(body + banner(w * 0.5, y, h * 0.14, ink, "#3a1a1a"), 0.9)


def hanging_temple(rnd, w, h, y, ink, paper):
    """Halls hung on a cliff's face, held up by long posts."""
    side = rnd.choice((-1, 1))
    body = cliff(w, h, y, ink, side, 0.16, 0.42, rnd)
    for k in range(3):
        x = (w * (0.1 + 0.1 * k)) if side < 0 else (w * (0.9 - 0.1 * k))
        top = h * (0.3 + 0.06 * k)
        for dx in (-0.3, 0.3):
            body += f'<path d="M{_f(x + dx * 80)} {_f(top)} L{_f(x + dx * 80 + side * 20)} {_f(y)}" stroke="{ink}" stroke-width="3"/>'
        body += hall(x, top, 90, ink, paper, VERMILION)
    return _group(body)


def ferry(rnd, w, h, y, ink, paper):
    """A broad river crossing, a jetty of planks and a ferry boat waiting."""
    body = water(w, y - h * 0.08, y + h * 0.025, ink, rnd, "#6a7a74", 26)
    pier = w * rnd.uniform(0.2, 0.3)
    body += f'<path d="M{_f(pier)} {_f(y + h * 0.02)} L{_f(pier + w * 0.2)} {_f(y - h * 0.04)}" stroke="#4a3424" stroke-width="10"/>'
    for k in range(5):
        px = pier + k * w * 0.04
        body += f'<path d="M{_f(px)} {_f(y + h * 0.02 - k * h * 0.012)} v{_f(h * 0.04)}" stroke="{ink}" stroke-width="4"/>'
    body += boat(pier + w * 0.28, y - h * 0.04, h * 0.07, ink)
    body += f'<path d="M{_f(pier + w * 0.28)} {_f(y - h * 0.06)} v-26" stroke="{ink}" stroke-width="4"/><path d="M{_f(pier + w * 0.28 - 14)} {_f(y - h * 0.06 - 26)} q14 -14 28 0Z" fill="{ink}"/>'
    body += boat(w * 0.82, y - h * 0.07, h * 0.035, ink)
    return _group(body + banner(pier - 20, y + h * 0.02, h * 0.14, ink, "#c8a040"))


def ranch(rnd, w, h, y, ink, paper):
    """Paddock fences in the evening, horses grazing behind them."""
    body = ""
    for k in range(6):
        body += horse(w * (0.1 + 0.16 * k) + rnd.uniform(-30, 30), y - h * 0.015, h * rnd.uniform(0.07, 0.1), ink, rnd.choice((-1, 1)))
    body += fence(-20, w + 20, y + h * 0.005, h * 0.05, "#3a2418")
    return _group(body + tree(w * 0.9, y - h * 0.02, h * 0.2, ink, rnd=rnd))


def dry_hills(rnd, w, h, y, ink, paper):
    """Withered trees and dead grass on the slopes."""
    body = ""
    for _ in range(3):
        x = rnd.uniform(w * 0.05, w * 0.95)
        body += f'<path d="M{_f(x)} {_f(y)} l4 {_f(-h * 0.16)} m-2 {_f(h * 0.06)} l-24 -20 m26 -4 l20 -26 m-22 -10 l-14 -18" stroke="{ink}" stroke-width="4" fill="none"/>'
    for _ in range(40):
        x = rnd.uniform(0, w)
        body += f'<path d="M{_f(x)} {_f(y + 4)} l-4 -16 M{_f(x)} {_f(y + 4)} l4 -18 M{_f(x)} {_f(y + 4)} l10 -12" stroke="#8a6c3c" stroke-width="2"/>'
    return _group(body)


def bamboo_lane(rnd, w, h, y, ink, paper):
    body = wall(w * 0.3, w * 0.7, y, h * 0.09, ink, paper)
    for share in (0.02, 0.12, 0.22, 0.72, 0.82, 0.92):
        body += bamboo(w * share, y, h * rnd.uniform(0.3, 0.42), ink, rnd)
    return _group(body + house(w * 0.5, y - h * 0.09, h * 0.12, ink, paper))


def garden(rnd, w, h, y, ink, paper):
    """A scholar's garden: a wall with a round moon gate, a pavilion and bamboo."""
    body = wall(w * 0.05, w * 0.6, y, h * 0.12, ink, paper)
    gx = w * 0.3
    body += f'<circle cx="{_f(gx)}" cy="{_f(y - h * 0.055)}" r="{_f(h * 0.05)}" fill="{ink}" fill-opacity="0.55"/>'
    body += pavilion(rnd, w, h, y, ink, paper, 0.76)
    return body + _group(bamboo(w * 0.08, y, h * 0.3, ink, rnd) + rock(w * 0.48, y, h * 0.14, ink, rnd))


def mountain_manor(rnd, w, h, y, ink, paper):
    """A manor high among cloud-wrapped peaks."""
    body = manor(rnd, w, h, y, ink, paper)
    for _ in range(4):
        body += f'<ellipse cx="{_f(rnd.uniform(0, w))}" cy="{_f(y - rnd.uniform(h * 0.18, h * 0.3))}" rx="{_f(w * 0.14)}" ry="{_f(h * 0.025)}" fill="{paper}" fill-opacity="0.45" filter="url(#mist)"/>'
    return body


def lake_manor(rnd, *arguments):
    w, h, y, ink = arguments[:4]
    return water(w, y - h * 0.01, y + h * 0.04, ink, rnd, lines=10) + manor(rnd, w, h, y - h * 0.02, *arguments[3:])


def flower_manor(rnd, *arguments):
    return manor(rnd, *arguments) + flowers(rnd, *arguments, colour="#d0506a")


def temple_peaks(rnd, w, h, y, ink, paper):
    """A temple on a far peak, pines on the slopes below."""
    x = w * rnd.uniform(0.2, 0.35)
    body = hall(x, y - h * 0.22, h * 0.22, ink, paper, VERMILION)
    body += f'<path d="M{_f(x - h * 0.3)} {_f(y)} L{_f(x - h * 0.04)} {_f(y - h * 0.22)} L{_f(x + h * 0.04)} {_f(y - h * 0.22)} L{_f(x + h * 0.3)} {_f(y)}Z" fill="{ink}" fill-opacity="0.45"/>'
    return _group(body) + forest(rnd, w, h, y, ink, paper)
