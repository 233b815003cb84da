"""Hands, drawn around their centre with the wrist on the left."""

from .geometry import oval, ribbon
from .palette import IRON, STEEL


def fist(canvas, skin):
    canvas.shape("M-5,-4 Q-2,-7 3,-6 Q7,-6 6.5,-2 Q7.5,1 6,4 Q5,7 0,6 Q-6,6 -6,1Z", skin, 1.5, 0.8)
    canvas.line("M2,-2.6 H6.3 M2,0.4 H6.6 M2,3.3 H5.8 M-2,-3 Q1,-3.5 1.2,1", width=0.7, opacity=0.7)


def palm(canvas, skin):
    fingers = ribbon("1,1 2,-6 0.5,-13", 9, 8, 5.5) + ribbon("-1,1 -5,-2 -6.5,-6", 5, 4, 2.8)
    canvas.shape(oval(0.5j, 5.5) + fingers, skin, 1.5, 0.8)
    canvas.line("M0.5,-6 L-0.4,-14.5 M3.3,-6 L2,-14.5 M-2,-2 Q1,0 0,3", width=0.6, opacity=0.6)


def point(canvas, skin):
    """The sword charm: two fingers out, the thumb over the rest."""
    canvas.shape(ribbon("2,-3.5 13,-4.5", 3.6, 3), skin, 0.8, 0.7)
    canvas.shape(ribbon("2,0 14.5,-0.5", 3.6, 3), skin, 0.8, 0.7)
    canvas.shape(oval(0, 5.5, 5.6), skin, 1.4, 0.7)
    canvas.line("M1,2.5 H5 M-2,-2 Q2,-1 1,4", width=0.6, opacity=0.65)


def claw(canvas, _skin):
    for angle in (-24, 0, 24):
        with canvas.at(0, angle):
            canvas.shape(ribbon("3,0 15,-2.5 26,4", 4, 3.6, 0), STEEL, 1, 0.7)
    fist(canvas, IRON)


GESTURES = {gesture.__name__: gesture for gesture in (fist, palm, point, claw)}
