"""Faces in three-quarter view, drawn around the centre of the head."""

from dataclasses import dataclass

import svg

from .canvas import shaded
from .geometry import oval, ribbon
from .palette import MAW, RED, ROSE, UMBER, WHITE

SKULL = "M-20,-5 C-22,-30 21,-31 21,-6 Q22.5,6 19,13 Q14,21 6,22.5 Q-12,21 -18,9Z"
_JOWLS = "M-20,-5 C-22,-30 21,-31 21,-6 Q24,8 21,16 Q16,24 5,24 Q-14,23 -19,10Z"


@dataclass(frozen=True)
class Face:
    #: The height of the open eye; 0 shuts it.
    eye: float
    #: How far the brows and lids dip toward the nose.
    scowl: float
    brow: float
    mouth: str
    iris: str = "#6b4226"
    lady: bool = False
    old: bool = False


FACES = {
    "bold": Face(6, 2.6, 2.5, "smile"),
    "cool": Face(4.8, 2.4, 1.9, "flat", "#3f5f8f"),
    "eager": Face(7.2, 0.3, 2.1, "laugh"),
    "fierce": Face(5.2, 4.6, 3.4, "snarl"),
    "roar": Face(6, 4.8, 3.6, "shout"),
    "stern": Face(4.6, 3.6, 3, "frown"),
    "sly": Face(3.7, 2.8, 1.9, "smirk"),
    "wicked": Face(4.4, 4.4, 2.3, "smirk", "#c22f2f"),
    "serene": Face(0, -0.4, 2, "smile"),
    "sage": Face(0, -1.6, 3.6, "smile", old=True),
    "elder": Face(4.4, 3.4, 3.5, "frown", old=True),
    "lady": Face(7.2, 0.8, 1.2, "lips", "#7a4a8c", lady=True),
    "proud": Face(6.2, 2.6, 1.4, "lips", "#8c3b30", lady=True),
    "crone": Face(4.4, 3.8, 1.6, "frown", lady=True, old=True),
}

_CLOSED_MOUTHS = {
    "smile": "2,15.3 6.5,16.8 11,15",
    "flat": "3,16.2 6.5,16.2 10.5,15.9",
    "frown": "2,17.3 6.5,15.8 11,17",
    "smirk": "2,16.5 7.5,16.6 12.5,13.6",
}
_OPEN_MOUTHS = {
    "laugh": "M1,14 Q7,15 12,13.6 Q11,20 6.5,20 Q2,19.5 1,14Z",
    "shout": "M1,14.5 Q7,12.5 12,14 Q13,20 7,20 Q0,21 1,14.500Z",
}


def draw_head(canvas, person):
    face = FACES[person.face]
    with canvas.marked(_JOWLS if person.girth > 1 else SKULL, person.skin, 2.6):
        canvas.glow(7 - 17j, 9, "#ffffff", 0.45)
        for cheek in (-7 + 12j, 18 + 11j):
            canvas.glow(cheek, 6, ROSE if face.lady else RED, 0.6 if face.lady else 0.16)
    canvas.shape(oval(-19 + 6j, 3.6, 5.2), person.skin, 1, 0.7)
    crease = shaded(person.skin, 0.75)
    canvas.strokes("-18,3 -20.3,5.5 -18.5,9; 8,7.5 9.8,11 7,12", crease, 1.1, 0.9)
    if face.old:
        canvas.strokes("-5,-13 5,-14.5 15,-13; -2,-10 5,-11 12,-10; -9,9 -4,10.5 0,9; 2,11 -1,14 -1,18", crease, 0.8)
    for centre, stretch in ((-3.5 + 4j, 1), (14 + 4j, -0.8)):
        with canvas.at(centre, stretch=stretch):
            _draw_eye(canvas, face, 1 if stretch > 0 else -1)
            brow = [-6.5 - 6.5j - face.scowl * 0.55j, -1 - 7.6j - face.scowl * 0.1j, 5.3 - 7j + face.scowl * 0.8j]
            canvas.shape(ribbon(brow, 0.3, face.brow * 0.85, face.brow * 0.5), person.hair, 0, 0.25)
    _draw_mouth(canvas, face.mouth)


def _draw_eye(canvas, face, gaze):
    """One eye with the nose to its right; `gaze` keeps both pupils on the foe when the frame is mirrored."""
    if not face.eye:
        canvas.strokes("-6,-0.5 -0.5,2 5,0", svg.INK, 1.9, 1)
        return
    top, dip = -face.eye * 0.85, face.scowl * 0.35
    lid = f"M-5.5,{-0.5 - dip:.1f} C-3,{top - dip:.1f} 3,{top + dip:.1f} 5,{0.5 + dip:.1f}"
    white = f"{lid} C3,{face.eye * 0.62:.1f} -4.5,{face.eye * 0.72:.1f} -5.5,{-0.5 - dip:.1f}Z"
    canvas.line(white, width=0.8, opacity=0.6)
    canvas.fill(white, "#ffffff")
    with canvas.inside(white):
        canvas.fill(oval(gaze, 1.2 + face.eye * 0.3, 1.5 + face.eye * 0.4), face.iris)
        canvas.fill(oval(gaze - 0.6j, face.eye * 0.3, face.eye * 0.38), svg.INK)
        canvas.fill(oval(gaze * 2 - 1.2j, face.eye * 0.15), "#ffffff")
    canvas.line(lid, width=1.6)
    if face.lady:
        canvas.fill(ribbon([-3.5 - 2.2j - dip * 1j, -6 - 1.8j - dip * 1j, -8 - 3.6j - dip * 1j], 1.8, 1.6, 0), svg.INK)


def _draw_mouth(canvas, mouth):
    if mouth in _CLOSED_MOUTHS:
        canvas.strokes(_CLOSED_MOUTHS[mouth], UMBER, 1.3, 1)
    elif mouth == "lips":
        canvas.fill("M3,15.6 Q5,14.6 6.5,15.3 Q8,14.4 10,15.3 Q6.5,19.3 3,15.600Z", RED)
    elif mouth == "snarl":
        canvas.shape("M0,15 Q6,13.5 12.5,14.5 L12,18 Q6,17.2 0.5,19Z", WHITE, 0, 0.7)
        canvas.line("M4,14.5 v3.5 M8.5,14.3 v3.2", width=0.5, opacity=0.5)
    else:
        with canvas.marked(_OPEN_MOUTHS[mouth], MAW, 0):
            canvas.fill(oval(7 + 13.3j, 7, 2.3), WHITE)
            canvas.fill(oval(6 + 20.5j, 4, 2.6), ROSE)
