"""Curves through points. A point is a complex number, x + yj, with y running down the page."""

import cmath
import math

_STEPS = 10


def unit(vector):
    return vector / abs(vector) if vector else 1


def heading(degrees):
    return cmath.rect(1, math.radians(degrees))


def bearing(vector):
    return math.degrees(cmath.phase(vector))


def between(start, end, share):
    return start + (end - start) * share


def path(template, *points):
    """Path data with each {} of the template replaced by a point."""
    return template.format(*(f"{point.real:.1f},{point.imag:.1f}" for point in points))


def points(text):
    """The points of "x,y x,y ..."."""
    return [complex(*map(float, pair.split(","))) for pair in text.split()]


def spline(knots):
    """Values along a Catmull-Rom curve through the knots, which may be points or plain numbers."""
    padded = [2 * knots[0] - knots[1], *knots, 2 * knots[-1] - knots[-2]]
    return [
        b + t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))) / 2
        for a, b, c, d in zip(padded, padded[1:], padded[2:], padded[3:])
        for t in (step / _STEPS for step in range(_STEPS))
    ] + [knots[-1]]


def polygon(corners):
    """Always wound the same way, so that adding two outlines gives their union."""
    area = sum((a.conjugate() * b).imag for a, b in zip(corners, corners[1:] + corners[:1]))
    return path("M" + " ".join(["{}"] * len(corners)) + "Z", *(corners if area > 0 else corners[::-1]))


def oval(centre, across, down=None):
    turns = [heading(angle) for angle in range(0, 360, 12)]
    return polygon([centre + complex(turn.real * across, turn.imag * (down or across)) for turn in turns])


def stations(knots, widths):
    """(point, direction, width) along a curve, with one width given for each knot, a list or "x,y x,y ..."."""
    line = spline(points(knots) if isinstance(knots, str) else knots)
    directions = [unit(after - before) for before, after in zip(line[:1] + line, line[1:] + line[-1:])]
    return list(zip(line, directions, (max(width, 0) for width in spline(widths)), strict=True))


def ribbon(knots, *widths, blunt=False):
    """The outline of a stroke that swells and tapers. Its ends are round, unless the last is to be cut off `blunt`."""
    track = stations(knots, widths)

    def cap(station, angles):
        point, direction, width = station
        return [point + direction * heading(angle) * width / 2 for angle in angles]

    left = [point - direction * 0.5j * width for point, direction, width in track]
    right = [point + direction * 0.5j * width for point, direction, width in track]
    end = [] if blunt else cap(track[-1], range(-70, 90, 20))
    return polygon(left + end + right[::-1] + cap(track[0], range(110, 270, 20)))


def tufts(knots, length, width, turn, every=4):
    """A row of curved spikes along a curve, each turned by `turn` degrees from it: fur, feathers, spines."""
    count = len(points(knots) if isinstance(knots, str) else knots)
    spikes = []
    for index, (point, direction, _) in enumerate(stations(knots, [0] * count)[::every]):
        reach = direction * heading(turn) * length * (1, 0.8, 0.92)[index % 3]
        spikes.append(ribbon([point, point + reach * (0.55 + 0.1j), point + reach], width, width * 0.7, 0))
    return "".join(spikes)
