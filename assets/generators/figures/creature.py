"""Features that the beasts have in common."""

import svg

from .canvas import lit, shaded
from .geometry import oval, points, ribbon, stations, tufts
from .palette import BONE, GOLD


def glare(canvas, centre, size=1, iris=GOLD, stretch=1):
    """A slanted, slit-pupilled eye with the snout to its right."""
    with canvas.at(centre, scale=size, stretch=stretch):
        with canvas.marked("M-6,-3.5 L6,1.5 Q2,6 -3,4 Q-6.5,2 -6,-3.500Z", iris, 0):
            canvas.fill(oval(0.8 + 0.8j, 1.7, 3.6), svg.INK)
            canvas.fill(oval(-1.5 + 0.5j, 1), "#ffffff")
        canvas.strokes("-9,-5.5 0,-1.8 8.5,2.5", svg.INK, 2.6, 1)


def fangs(canvas, roots, length, width=4):
    """Teeth that hang from "x,y x,y ..."; a negative length makes them stand."""
    teeth = (
        ribbon([root, root + 0.4 + length * 0.5j, root + length * 1j], width, width * 0.7, 0) for root in points(roots)
    )
    canvas.shape("".join(teeth), BONE, 0.6, 0.5)


def talons(canvas, roots, color=BONE):
    hooks = (ribbon([root, root + 4 + 1j, root + 6 + 6j], 3.6, 3, 0) for root in points(roots))
    canvas.shape("".join(hooks), color, 0.6, 0.5)


def flame(canvas, base, size, color):
    canvas.glow(base - 8j * size, 17 * size, color, 0.6)
    with canvas.at(base, scale=size):
        outline = "M0,0 C-11,0 -10,-10 -7,-15 L-4,-10 Q-5,-20 1,-27 Q1,-19 6,-14 C10,-8 9,0 0,0Z"
        canvas.fill(outline, color)
        canvas.line(outline, shaded(color, 0.45), 0.9)
        canvas.fill("M0,-1 C-6,-2 -4,-8 0,-14 C2,-9 7,-2 0,-1Z", lit(color, 0.8))


def feathers(canvas, curve, length, width, turn, color, every=4):
    """Like a row of tufts, but each is inked apart."""
    for point, direction, _ in stations(curve, [0] * len(points(curve)))[::every]:
        canvas.shape(tufts([point, point + direction], length, width, turn, 99), color, 2, 0.7)


def jointed_leg(canvas, joints, color, width=6):
    hip, knee, foot = points(joints)
    shin = (knee + foot) / 2 + (2 if foot.real > hip.real else -2)
    canvas.shape(ribbon([hip, knee], width, width * 0.8), color, 1.5, 0.7)
    canvas.shape(ribbon([knee, shin, foot], width, width * 0.8, 1), color, 1.5, 0.7)


def gloss(canvas, curves, width=3):
    canvas.strokes(curves, "#ffffff", width, 0.55)
