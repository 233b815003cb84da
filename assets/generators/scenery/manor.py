"""The manor's grounds, on which its buildings stand, and the sect's treasure cabinet with its shelves."""

import random

import svg

from .landscape import PAPER_DARK, PAPER_LIGHT, landscape

WOOD = "#5a3418"
WOOD_LIGHT = "#8a5a30"
STONE = "#cdbf9c"


def _nested(document, x, y):
    """Another picture drawn inside this one at (x, y)."""
    return document.replace("<svg ", f'<svg x="{x}" y="{y}" ', 1)


def _tree(x, y, size, ink):
    """A broad-leafed courtyard tree in ink."""
    crown = "".join(
        f'<ellipse cx="{x + dx * size:.0f}" cy="{y - size * (0.9 + dy):.0f}" rx="{size * r:.0f}" ry="{size * r * 0.7:.0f}" fill="{ink}" fill-opacity="0.78"/>'
        for dx, dy, r in ((0, 0.25, 0.42), (-0.3, 0.05, 0.3), (0.3, 0.08, 0.32), (0, -0.1, 0.3))
    )
    trunk = f'<path d="M{x:.0f} {y:.0f} q{size * 0.06:.0f} {-size * 0.4:.0f} {-size * 0.02:.0f} {-size * 0.8:.0f}" stroke="{ink}" stroke-width="{size * 0.09:.0f}" fill="none" stroke-linecap="round"/>'
    return f'<ellipse cx="{x:.0f}" cy="{y + 3:.0f}" rx="{size * 0.4:.0f}" ry="{size * 0.08:.0f}" fill="{ink}" fill-opacity="0.2"/>' + trunk + crown


def grounds(width=756, height=512, seed=61):
    """The manor seen from above its gate: the back mountain behind, the yards and their paths, fields at one side."""
    rnd = random.Random(seed)
    ink = svg.INK
    defs = (
        svg.linear_gradient("earth", [(0, "#c9b78c", 0), (0.12, "#c2ad80"), (1, "#a89068")])
        + '<filter id="soil" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" baseFrequency="0.04 0.09" numOctaves="3" seed="7"/>'
        '<feColorMatrix values="0 0 0 0 0.32  0 0 0 0 0.24  0 0 0 0 0.14  0 0 0 0.22 0"/></filter>'
    )
    body = [f'<rect width="{width}" height="{height}" fill="{PAPER_LIGHT}"/>']
    body.append(_nested(landscape(width, int(height * 0.5), seed, "mountains"), 0, 0))
    top = height * 0.3
    body.append(f'<rect x="0" y="{top:.0f}" width="{width}" height="{height - top:.0f}" fill="url(#earth)"/>')
    body.append(f'<rect x="0" y="{top:.0f}" width="{width}" height="{height - top:.0f}" filter="url(#soil)"/>')

    # Fields in rows at the left, where the farm stands.
    for row in range(6):
        y = height * 0.48 + row * 22
        body.append(f'<path d="M{-10} {y:.0f} q{width * 0.12:.0f} {-8} {width * 0.22:.0f} {2}" stroke="#6a7a3a" stroke-width="9" stroke-linecap="round" fill="none" stroke-opacity="0.75"/>')
    # A pond at the right.
    body.append(f'<ellipse cx="{width * 0.93:.0f}" cy="{height * 0.8:.0f}" rx="{width * 0.12:.0f}" ry="{height * 0.06:.0f}" fill="#7a9a94" stroke="{ink}" stroke-width="2" stroke-opacity="0.6"/>')
    for k in range(4):
        y = height * (0.77 + 0.018 * k)
        body.append(f'<path d="M{width * (0.86 + 0.02 * k):.0f} {y:.0f} h{width * 0.06:.0f}" stroke="#e8efe8" stroke-opacity="0.6" stroke-width="2" stroke-linecap="round"/>')

    # The stone paths from the gate to every yard.
    paths = [
        (0.5, 1.05, 0.5, 0.45), (0.5, 0.62, 0.12, 0.62), (0.5, 0.62, 0.9, 0.62), (0.5, 0.45, 0.1, 0.3),
        (0.5, 0.45, 0.9, 0.3), (0.3, 0.95, 0.7, 0.95), (0.5, 0.45, 0.35, 0.3), (0.5, 0.45, 0.65, 0.3),
    ]
    for x1, y1, x2, y2 in paths:
        d = f"M{x1 * width:.0f} {y1 * height:.0f} L{x2 * width:.0f} {y2 * height:.0f}"
        body.append(f'<path d="{d}" stroke="{ink}" stroke-opacity="0.25" stroke-width="28" stroke-linecap="round" fill="none"/>')
        body.append(f'<path d="{d}" stroke="{STONE}" stroke-width="24" stroke-linecap="round" fill="none"/>')
        body.append(f'<path d="{d}" stroke="#e2d6b6" stroke-width="8" stroke-linecap="round" fill="none" stroke-opacity="0.5"/>')

    # Trees between the yards, and grass tufts.
    for x, y, size in ((0.27, 0.5, 46), (0.73, 0.5, 50), (0.04, 0.95, 40), (0.97, 0.55, 44), (0.5, 0.3, 36), (0.2, 0.36, 30), (0.8, 0.36, 32)):
        body.append(_tree(x * width, y * height, size, svg.mix(PAPER_DARK, ink, 0.7)))
    for _ in range(50):
        x, y = rnd.uniform(0, width), rnd.uniform(top + 20, height)
        body.append(f'<path d="M{x:.0f} {y:.0f} q3 -8 {rnd.uniform(-5, 5):.0f} -14 M{x:.0f} {y:.0f} q5 -5 10 -9" stroke="{ink}" stroke-opacity="0.4" stroke-width="2" fill="none"/>')
    return svg.document(width, height, "".join(body), defs)


def cabinet(width=844, height=452):
    """A treasure cabinet of dark wood edged in gold, its back in deep lacquer."""
    defs = (
        svg.linear_gradient("wood", [(0, WOOD_LIGHT), (0.5, WOOD), (1, "#3a2010")])
        + svg.linear_gradient("back", [(0, "#2a1a12"), (1, "#140c08")])
        + '<filter id="grain" x="0" y="0" width="100%" height="100%"><feTurbulence type="fractalNoise" baseFrequency="0.01 0.3" numOctaves="2" seed="5"/>'
        '<feColorMatrix values="0 0 0 0 0.1  0 0 0 0 0.05  0 0 0 0 0.02  0 0 0 0.35 0"/></filter>'
    )
    frame = 18
    body = [
        f'<rect x="2" y="2" width="{width - 4}" height="{height - 4}" rx="10" fill="url(#wood)" stroke="{svg.INK}" stroke-width="4"/>',
        f'<rect x="2" y="2" width="{width - 4}" height="{height - 4}" rx="10" filter="url(#grain)"/>',
        f'<rect x="{frame}" y="{frame}" width="{width - 2 * frame}" height="{height - 2 * frame}" rx="4" fill="url(#back)" stroke="{svg.GOLD}" stroke-width="2"/>',
    ]
    # Gold corner fittings.
    for cx, cy, sx, sy in ((0, 0, 1, 1), (width, 0, -1, 1), (0, height, 1, -1), (width, height, -1, -1)):
        body.append(
            f'<path d="M{cx + sx * 4} {cy + sy * 4} h{sx * 44} l{-sx * 10} {sy * 10} h{-sx * 24} v{sy * 24} l{-sx * 10} {sy * 10}Z" '
            f'fill="{svg.GOLD}" stroke="{svg.INK}" stroke-width="2"/>'
        )
    return svg.document(width, height, "".join(body), defs)


def shelf(width=780, height=118):
    """One shelf of the cabinet: a plank at the foot of the row with its shadow on the back above."""
    plank = 16
    top = height - plank
    defs = svg.linear_gradient("plank", [(0, "#a07040"), (0.4, WOOD_LIGHT), (1, "#3a2010")]) + svg.linear_gradient(
        "shade", [(0, "#000000", 0), (1, "#000000", 0.45)]
    )
    body = (
        f'<rect x="0" y="{top - 26}" width="{width}" height="26" fill="url(#shade)"/>'
        f'<rect x="0" y="{top}" width="{width}" height="{plank}" fill="url(#plank)" stroke="{svg.INK}" stroke-width="2"/>'
        f'<path d="M0 {top + 1} H{width}" stroke="{svg.GOLD}" stroke-opacity="0.6" stroke-width="2"/>'
    )
    return svg.document(width, height, body, defs)
