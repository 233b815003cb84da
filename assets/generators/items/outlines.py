"""Outlines of our own for objects that the icon set has no fitting shape for, in its 512-unit square.

Holes run the other way round from their outline, so that they stay open under the non-zero fill rule.
"""

import math

from .paint import circle


def hole(x, y, r):
    """A round hole: a circle drawn clockwise, against the outline's turn."""
    return f"M{x - r} {y}a{r} {r} 0 1 1 {2 * r} 0a{r} {r} 0 1 1 {-2 * r} 0Z"


def square_hole(x, y, r):
    return f"M{x - r} {y - r}V{y + r}H{x + r}V{y - r}Z"


def cash_coin(x, y, r):
    """A round coin with a square hole."""
    return circle(x, y, r) + square_hole(x, y, r * 0.3)


def rim(x, y, r, width):
    """A ring on the face of a coin or disc."""
    return circle(x, y, r) + hole(x, y, r - width)


def ring(x, y, outer, inner):
    """A disc with a round hole, such as a jade bi."""
    return circle(x, y, outer) + hole(x, y, inner)


def sycee(x, y, w):
    """A boat-shaped ingot, `w` wide, seen from the front: raised ends and a domed middle."""
    h = w * 0.55
    return (
        f"M{x - w / 2} {y - h * 0.55}"
        f"C{x - w * 0.42} {y - h * 0.1} {x - w * 0.3} {y - h * 0.05} {x - w * 0.22} {y - h * 0.12}"
        f"C{x - w * 0.2} {y - h * 0.75} {x + w * 0.2} {y - h * 0.75} {x + w * 0.22} {y - h * 0.12}"
        f"C{x + w * 0.3} {y - h * 0.05} {x + w * 0.42} {y - h * 0.1} {x + w / 2} {y - h * 0.55}"
        f"C{x + w * 0.5} {y + h * 0.2} {x + w * 0.3} {y + h * 0.45} {x} {y + h * 0.45}"
        f"C{x - w * 0.3} {y + h * 0.45} {x - w * 0.5} {y + h * 0.2} {x - w / 2} {y - h * 0.55}Z"
    )


def dome(x, y, w):
    """The raised middle of a sycee, to be painted apart."""
    h = w * 0.55
    return (
        f"M{x - w * 0.22} {y - h * 0.12}C{x - w * 0.2} {y - h * 0.75} {x + w * 0.2} {y - h * 0.75} "
        f"{x + w * 0.22} {y - h * 0.12}Z"
    )


def gourd(x, y, size):
    """A bottle gourd with a stopper: a small bulb on a large one."""
    return (
        circle(x, y + size * 0.35, size * 0.55)
        + circle(x, y - size * 0.35, size * 0.36)
        + f"M{x - size * 0.1} {y - size * 0.7}h{size * 0.2}v{-size * 0.22}h{-size * 0.2}Z"
    )


def pill_box(x, y, w, h):
    """A round lidded box of ointment seen from the side."""
    return (
        f"M{x - w / 2} {y - h * 0.3}A{w / 2} {h * 0.22} 0 0 1 {x + w / 2} {y - h * 0.3}V{y + h * 0.35}"
        f"A{w / 2} {h * 0.22} 0 0 1 {x - w / 2} {y + h * 0.35}Z"
    )


def plaque(x, y, w, h):
    """An upright command tablet with a rounded head and a notched foot."""
    top = y - h / 2
    return (
        f"M{x - w / 2} {top + w * 0.45}A{w / 2} {w * 0.45} 0 0 1 {x + w / 2} {top + w * 0.45}"
        f"V{y + h / 2}L{x + w * 0.2} {y + h / 2 - w * 0.15}L{x} {y + h / 2}L{x - w * 0.2} {y + h / 2 - w * 0.15}"
        f"L{x - w / 2} {y + h / 2}Z"
    )


def slip(x, y, w, h, angle=0):
    """A paper strip, turned by `angle` degrees about its centre."""
    corners = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
    turn = math.radians(angle)
    points = [
        (x + cx * math.cos(turn) - cy * math.sin(turn), y + cx * math.sin(turn) + cy * math.cos(turn)) for cx, cy in corners
    ]
    return "M" + "L".join(f"{px:.1f} {py:.1f}" for px, py in points) + "Z"


def bamboo_hat(x, y, w):
    """A wide conical hat of split bamboo, with a knob at its peak."""
    h = w * 0.42
    return (
        f"M{x - w / 2} {y + h * 0.5}Q{x - w * 0.2} {y - h * 0.1} {x - w * 0.04} {y - h * 0.55}"
        f"Q{x} {y - h * 0.7} {x + w * 0.04} {y - h * 0.55}Q{x + w * 0.2} {y - h * 0.1} {x + w / 2} {y + h * 0.5}"
        f"Q{x} {y + h * 0.75} {x - w / 2} {y + h * 0.5}Z"
    )


def qin(x, y, length, width, angle):
    """A long zither: a board that narrows at its waist, turned by `angle` degrees."""
    half, w = length / 2, width / 2
    body = (
        f"M{-half} {-w * 0.85}Q{-half * 0.95} {-w} {-half * 0.8} {-w}H{half * 0.35}Q{half * 0.42} {-w * 0.7} "
        f"{half * 0.5} {-w * 0.8}H{half * 0.92}Q{half} {-w * 0.8} {half} {-w * 0.5}V{w * 0.5}Q{half} {w * 0.8} "
        f"{half * 0.92} {w * 0.8}H{half * 0.5}Q{half * 0.42} {w * 0.7} {half * 0.35} {w}H{-half * 0.8}"
        f"Q{-half * 0.95} {w} {-half} {w * 0.85}Z"
    )
    return body, f"translate({x} {y}) rotate({angle})"


def book_block(x, y, w, h, depth):
    """The pages of a closed book, showing below and to the right of its cover."""
    return f"M{x} {y + depth}H{x + w + depth}V{y + h + depth}H{x + depth}V{y + h}H{x}Z"


def drop(x, y, r):
    """A hanging drop, point up: a gall bladder or a bead of dew."""
    return (
        f"M{x} {y - r * 1.8}C{x + r * 0.4} {y - r * 0.9} {x + r} {y - r * 0.5} {x + r} {y + r * 0.1}"
        f"A{r} {r} 0 0 1 {x - r} {y + r * 0.1}C{x - r} {y - r * 0.5} {x - r * 0.4} {y - r * 0.9} {x} {y - r * 1.8}Z"
    )


def flame(x, y, size):
    """A tongue of flame standing on (x, y)."""
    s = size
    return (
        f"M{x} {y}C{x - s * 0.55} {y} {x - s * 0.5} {y - s * 0.5} {x - s * 0.35} {y - s * 0.75}L{x - s * 0.2} {y - s * 0.5}"
        f"Q{x - s * 0.25} {y - s} {x + s * 0.05} {y - s * 1.35}Q{x + s * 0.05} {y - s * 0.95} {x + s * 0.3} {y - s * 0.7}"
        f"C{x + s * 0.5} {y - s * 0.4} {x + s * 0.45} {y} {x} {y}Z"
    )


def star(x, y, outer, inner, points=4, turn=0):
    """A star of `points` rays, for sparkles."""
    corners = []
    for index in range(points * 2):
        radius = outer if index % 2 == 0 else inner
        angle = math.pi * index / points + math.radians(turn) - math.pi / 2
        corners.append(f"{x + radius * math.cos(angle):.1f} {y + radius * math.sin(angle):.1f}")
    return "M" + "L".join(corners) + "Z"


def lotus_seat(x, y, w):
    """A seat of lotus petals, `w` wide, whose top edge runs through (x, y)."""
    h = w * 0.32
    petals = ""
    for index in range(5):
        centre = x - w * 0.4 + w * 0.2 * index
        lift = h * (0.35 if index in (0, 4) else 0.7 if index in (1, 3) else 0.95)
        petals += (
            f"M{centre - w * 0.13} {y + h * 0.2}Q{centre - w * 0.1} {y - lift * 0.6} {centre} {y - lift}"
            f"Q{centre + w * 0.1} {y - lift * 0.6} {centre + w * 0.13} {y + h * 0.2}Z"
        )
    base = f"M{x - w / 2} {y + h * 0.05}Q{x} {y + h * 1.3} {x + w / 2} {y + h * 0.05}Q{x} {y + h * 0.45} {x - w / 2} {y + h * 0.05}Z"
    return petals + base


def spear(length, angle):
    """A spear, point up and to the right: shaft, leaf-shaped head, and a tassel below the head.

    Gives the outlines of shaft, head and tassel, and the move that lays them across the square.
    """
    half = length / 2
    shaft = f"M{-half} -14H{half - 120}V14H{-half}Z"
    head = f"M{half - 180} 0Q{half - 130} -64 {half} 0Q{half - 130} 64 {half - 180} 0Z"
    tassel = f"M{half - 170} -16L{half - 290} -80Q{half - 310} 0 {half - 290} 80L{half - 170} 16Z"
    return shaft, head, tassel, f"translate(256 256) rotate({angle})"
