"""Hair and beards, drawn around the centre of the head."""

from .canvas import lit, shaded
from .geometry import oval, points, ribbon, tufts
from .palette import GOLD, ROSE, WHITE
from .person import Layer, part

_CROWN = "M-16,9 L-17,1 Q-21,-1 -22,5 C-30,-20 -14,-29 2,-28 C18,-28 26,-17 22,-1 "


def _cap(canvas, person, hairline):
    outline = f"{_CROWN}{hairline}Z"
    with canvas.inside("M-20,-20 H21 V12 H-20Z"), canvas.at(2.2j):
        canvas.fill(outline, shaded(person.skin, 0.6), 0.35)
    with canvas.marked(outline, person.hair, 2.5):
        canvas.strokes("-19,-12 -11,-21 0,-24; -12,-14 -6,-20 2,-22; 9,-23 15,-20 19,-13", lit(person.hair, 0.5), 1.8)
        canvas.strokes("-21,-3 -17,-15 -7,-25; 4,-27 6,-21 6,-15", width=0.9)


def _lock(canvas, person, curve, *widths):
    knots = points(curve)
    with canvas.marked(ribbon(knots, *widths), person.hair, 2.5):
        for offset, color in ((1.5 - 2j, lit(person.hair, 0.5)), (-1.5 + 2j, shaded(person.hair, 0.6))):
            canvas.fill(ribbon([knot + offset for knot in knots], 0, *[1.3] * (len(knots) - 2), 0), color, 0.55)


@part(Layer.HEAD)
def combed(canvas, person):
    _cap(canvas, person, "Q20,-13 13,-15 Q8,-15 6,-12.5 Q0,-17 -9,-13 Q-13,-7 -13.5,2")


@part(Layer.HEAD)
def fringe(canvas, person):
    _cap(canvas, person, "Q19,-9 14,-14 Q13,-8 7,-3 Q8,-9 5,-14 Q1,-7 -7,-5 Q-4,-9 -4,-13 Q-11,-8 -13,4")


@part(Layer.HEAD)
def parted(canvas, person):
    _lock(canvas, person, "21,-8 23,8 20,27", 3, 4, 0)
    _cap(canvas, person, "Q14,-6 8,-17 Q2,-5 -12,-2")
    _lock(canvas, person, "-15,-6 -15,12 -11,24 -14,37", 5, 5.5, 4, 0)


@part(Layer.BEHIND_HEAD)
def topknot(canvas, person):
    canvas.shape(ribbon("-6,-29 -20,-32 -31,-25 -44,-29", 2, 3.5, 4, 0), person.sash, 1)
    canvas.shape(oval(-4 - 33j, 8.5, 8.5), person.hair)
    canvas.trim("M-17,-32 L10,-36", GOLD, 1.6)
    canvas.trim("M-11,-28 Q-4,-30 3,-28.5", person.sash, 4)


@part(Layer.BEHIND_HEAD)
def ponytail(canvas, person):
    _lock(canvas, person, "-14,-30 -28,-25 -33,-4 -44,14", 6, 10, 9, 0)
    _lock(canvas, person, "-8,-27 -20,-37 -35,-27 -44,-10 -59,-5", 7, 12, 14, 9, 0)
    canvas.shape(ribbon("-7,-25 -12,-32", 9, 8, blunt=True), person.sash, 1.5)


@part(Layer.BEHIND_HEAD)
def tresses(canvas, person):
    _lock(canvas, person, "-14,-10 -27,10 -40,21 -56,21", 14, 15, 9, 0)
    _lock(canvas, person, "-4,-8 -14,16 -27,38 -48,50", 34, 28, 18, 0)


@part(Layer.BEHIND_HEAD)
def mane(canvas, person):
    canvas.shape(tufts("14,-19 0,-23 -16,-15 -20,2 -13,18", 20, 13, 48, 4), person.hair)


@part(Layer.BEHIND_HEAD)
def buns(canvas, person):
    canvas.shape(ribbon("-21,-20 -32,-11 -36,2 -46,8", 2, 4, 4, 0), person.sash, 1)
    for centre in (-18 - 24j, 16 - 26j):
        canvas.shape(oval(centre * 0.88, 9.5), person.sash, 1)
        canvas.shape(oval(centre, 8), person.hair)


@part(Layer.BEHIND_HEAD)
def loops(canvas, person):
    _lock(canvas, person, "-4,-24 -19,-33 -16,-43 -6,-38 -2,-26", 7, 7, 7, 7, 7)
    _lock(canvas, person, "0,-26 1,-41 11,-42 11,-32 4,-25", 7, 7, 7, 7, 7)
    canvas.trim("M-31,-27 L-8,-27 M-30,-27 v11", GOLD, 1.3)
    canvas.ball(-30 - 14j, 2.2, person.sash)


@part(Layer.HEAD)
def blossom(canvas, _person):
    for angle in range(0, 360, 72):
        with canvas.at(-16 - 17j, angle):
            canvas.shape(oval(3.8, 3.2, 2.8), lit(ROSE), 0.6, 0.4)
    canvas.ball(-16 - 17j, 1.7, GOLD)


@part(Layer.HEAD)
def tonsure(canvas, person):
    for dot in points("1,-19 6,-19.5 11,-18.5 2,-15 7,-15.5 12,-14.5"):
        canvas.fill(oval(dot, 1.1), shaded(person.skin, 0.65))


@part(Layer.HEAD)
def moustache(canvas, person):
    for curve in ("6,13 0,14 -5,20", "9,13 14,13.5 18,19"):
        canvas.shape(ribbon(curve, 2, 3, 0), person.hair, 0.5, 0.45)


@part(Layer.HEAD)
def goatee(canvas, person):
    moustache(canvas, person)
    _lock(canvas, person, "6.5,22 6.5,27 4,36", 5, 6, 0)


@part(Layer.HEAD)
def long_beard(canvas, person):
    outline = "M-15,10 Q-8,19 0,19 Q7,21 13,18 Q18,16 20,11 Q22,28 12,38 Q7,47 -4,53 Q0,46 -3,40 Q-15,28 -15,10Z"
    with canvas.marked(outline, person.hair):
        canvas.strokes("-7,21 -3,32 1,41; 4,23 5,35 1,48; 14,21 12,30 8,38", width=1)
    for curve in ("6,13 -2,15.5 -7,27", "9,13 16,15 19,26"):
        canvas.shape(ribbon(curve, 2.5, 4.5, 0), person.hair, 0.8, 0.5)


@part(Layer.HEAD)
def long_brows(canvas, person):
    for curve in ("1,-4 -7,-5 -13,1 -15,11", "11,-4 18,-5 23,0 25,9"):
        canvas.shape(ribbon(curve, 2.5, 4, 3, 0), person.hair, 0.8, 0.5)


@part(Layer.HEAD)
def whiskers(canvas, person):
    jaw = "-15,8 -8,19 6,24 17,19 21,10"
    canvas.shape(ribbon(jaw, 3, 7, 6, 5, 2) + tufts(jaw, 9, 6, 80, 4), person.hair, 1.5, 0.6)
    moustache(canvas, person)


@part(Layer.HEAD)
def stubble(canvas, person):
    canvas.fill("M-15,11 Q-5,15 2,12.5 Q10,11 19,13 Q14,21 6,22.5 Q-10,21 -15,11Z", person.hair, 0.22)


@part(Layer.HEAD)
def scar(canvas, person):
    canvas.line("M-11,7 L-4,15 M-11,11 l3.5,-2.5 M-8,14 l3.5,-2.5", shaded(person.skin, 0.8), 1)
    canvas.line("M-10,6.5 L-3,14.5", WHITE, 0.5, 0.5)
