"""Brush strokes: tapered ribbons along a centre line, with a ragged ink edge and a soft glow behind."""

import cmath
import math


def point(z):
    return f"{z.real:.1f} {z.imag:.1f}"


def ribbon(centre, width, taper=0.6, blunt_start=False):
    """The outline of a stroke along the points `centre`: widest in the middle, thinning to a point at the ends."""
    count = len(centre)
    left, right = [], []
    for index, z in enumerate(centre):
        ahead = centre[min(index + 1, count - 1)] - centre[max(index - 1, 0)]
        normal = ahead / abs(ahead) * 1j if abs(ahead) > 1e-9 else 1j
        share = index / (count - 1)
        swell = math.sin(math.pi * (share / 2 + 0.5 if blunt_start else share)) ** taper
        half = width * max(swell, 0.04) / 2
        left.append(z + normal * half)
        right.append(z - normal * half)
    outline = left + right[::-1]
    return "M" + " L".join(point(z) for z in outline) + "Z"


def arc(centre, radius, start, sweep, steps=24, squash=1.0, turn=0.0):
    """Points along an arc; angles in degrees, y squashed by `squash`, the whole turned by `turn` degrees."""
    spin = cmath.exp(1j * math.radians(turn))
    points = []
    for step in range(steps + 1):
        angle = math.radians(start + sweep * step / steps)
        offset = complex(math.cos(angle) * radius, math.sin(angle) * radius * squash)
        points.append(centre + offset * spin)
    return points


def line(start, end, steps=12, bend=0.0):
    """Points from `start` to `end`, bowed sideways by `bend` of the length."""
    normal = (end - start) * 1j
    return [start + (end - start) * s + normal * bend * math.sin(math.pi * s) for s in (i / steps for i in range(steps + 1))]


def spiral(centre, inner, outer, turns, start=0.0, steps=40, squash=1.0):
    points = []
    for step in range(steps + 1):
        share = step / steps
        angle = math.radians(start) + share * turns * 2 * math.pi
        radius = inner + (outer - inner) * share
        points.append(centre + complex(math.cos(angle) * radius, math.sin(angle) * radius * squash))
    return points


def part(points, start, end):
    """The stretch of a point list between two shares of its length; at least two points."""
    count = len(points) - 1
    first, last = round(start * count), max(round(end * count), round(start * count) + 1)
    return points[first : min(last, count) + 1] if last <= count else points[first:]


def filters(name, roughness=2.5):
    """A ragged ink edge, as the SVG filter `{name}-ink`."""
    return (
        f'<filter id="{name}-ink" x="-20%" y="-20%" width="140%" height="140%">'
        f'<feTurbulence type="fractalNoise" baseFrequency="0.09" numOctaves="2" seed="7"/>'
        f'<feDisplacementMap in="SourceGraphic" scale="{roughness}" xChannelSelector="R" yChannelSelector="G"/>'
        f"</filter>"
    )


def shape(path, fill, opacity=1.0):
    return f'<path d="{path}" fill="{fill}" fill-opacity="{opacity:.2f}"/>'


def disc(centre, radius, fill, opacity=1.0):
    return f'<circle cx="{centre.real:.1f}" cy="{centre.imag:.1f}" r="{radius:.1f}" fill="{fill}" fill-opacity="{opacity:.2f}"/>'


def ring(centre, radius, width, colour, opacity=1.0, squash=1.0):
    return (
        f'<ellipse cx="{centre.real:.1f}" cy="{centre.imag:.1f}" rx="{radius:.1f}" ry="{radius * squash:.1f}" '
        f'fill="none" stroke="{colour}" stroke-width="{width:.1f}" stroke-opacity="{opacity:.2f}"/>'
    )


def ease_out(t):
    return 1 - (1 - min(max(t, 0), 1)) ** 3


def fade(t, start=0.5):
    """1 until `start`, then down to 0 at t = 1."""
    return 1.0 if t <= start else max(0.0, (1 - t) / (1 - start))
