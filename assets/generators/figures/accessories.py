"""What is worn over the robe, drawn around the waist."""

import svg

from .canvas import lit, shaded
from .geometry import oval, points, ribbon, spline, tufts
from .palette import BROWN, CREAM, GOLD, IRON, MINT, OCHRE, ORANGE, RED, UMBER, WHITE
from .person import Layer, part


@part(Layer.BEHIND_TRUNK)
def cape(canvas, person):
    outline = "M12,-38 L-12,-41 Q-34,-32 -46,-12 Q-54,4 -68,10 Q-58,17 -55,31 Q-40,30 -31,45 Q-8,38 14,44Z"
    with canvas.marked(outline, shaded(person.sash, 0.15), 5):
        canvas.strokes("-18,-32 -40,0 -55,29; -14,-20 -26,14 -31,43", width=5, opacity=0.3)
        canvas.trim("M-68,10 Q-58,17 -55,31 Q-40,30 -31,45 Q-8,38 14,44", person.trim, 4)


@part(Layer.BEHIND_TRUNK)
def streamer(canvas, person):
    curve = "-72,22 -58,6 -62,-22 -44,-52 0,-50 36,-34 42,6 58,22 74,14"
    canvas.shape(ribbon(curve, 0, 7, 4, 8, 5, 7, 4, 8, 0), lit(person.sash, 0.35), 1.8, 0.6)


@part(Layer.BEHIND_TRUNK)
def sack(canvas, person):
    with canvas.marked("M-8,-40 Q-28,-62 -46,-44 Q-58,-20 -36,-10 Q-14,-8 -8,-40Z", OCHRE, 5):
        canvas.strokes("-14,-40 -30,-44 -44,-36; -14,-36 -28,-28 -38,-16")
        canvas.shape("M-47,-31 l9,-2 l2,8 l-9,2Z", person.trim, 0.5, 0.5)


@part(Layer.BEHIND_TRUNK)
def quiver(canvas, person):
    for tip in points("-44,-54 -38,-60 -31,-62"):
        canvas.trim(f"M-20,-30 L{tip.real},{tip.imag}", OCHRE, 1.2)
        canvas.shape(ribbon([tip + 5 + 7j, tip + 2 + 3j, tip - 1 - 2j], 1, 5, 2), WHITE, 1, 0.6)
    canvas.shape(ribbon("0,-4 -27,-41", 11, 13, blunt=True), shaded(person.sash))


@part(Layer.BEHIND_TRUNK)
def banner(canvas, person):
    canvas.shape("M-41,-98 Q-54,-90 -68,-72 Q-56,-66 -30,-56Z" + tufts("-44,-95 -64,-72 -34,-59", 7, 7, 80, 2), GOLD, 1)
    canvas.shape("M-41,-98 Q-54,-88 -66,-72 Q-56,-67 -30,-56Z", person.sash)
    canvas.line(oval(-47 - 76j, 6.5) + "M-49.5,-78.5 h5 v5 h-5Z", GOLD, 1.5)
    canvas.shape(ribbon("-14,-4 -42,-101", 3, 3), UMBER, 1)
    canvas.ball(-42 - 102j, 3, GOLD)


@part(Layer.CHEST)
def vest(canvas, person):
    for half in (
        "M-7,-41 L-17,-38 Q-20,-16 -16,0 H-6 Q-2,-20 -7,-41Z",
        "M9,-41 L17,-36 Q22,-16 17,0 H12 Q13,-20 9,-41Z",
    ):
        canvas.shape(half, person.robe if person.has("shirtless") else person.trim)


@part(Layer.CHEST)
def kasaya(canvas, person):
    outline = "M9,-41 L19,-35 Q24,-10 19,6 L25,38 Q0,48 -25,34 L-17,-6 Q0,-16 9,-41Z"
    with canvas.marked(outline, person.sash, 4):
        canvas.line("M-30,14 L30,6 M-30,28 L30,22 M-10,-12 L30,-18 M-6,-20 L-11,46 M9,-30 L10,46", GOLD, 1)
        canvas.trim("M-17,-6 Q0,-16 9,-41 M25,38 Q0,48 -25,34", GOLD, 3.5)
    canvas.trim(oval(11 - 26j, 3), WHITE, 1.5)


@part(Layer.CHEST)
def armour(canvas, person):
    metal = svg.mix(IRON, person.robe, 0.3)
    tassets = "M-16,2 L-26,23 Q-14,29 -3,26 L0,2Z", "M5,2 L9,26 Q20,27 28,20 L16,2Z"
    for plate in (*tassets, "M-16,-33 Q2,-27 18,-33 Q20,-14 15,0 H-15Z"):
        with canvas.marked(plate, metal):
            scales = "".join(f"M{-30 + y % 2 * 2.5},{y}" + " q2.5,5 5,0" * 12 for y in range(-30, 28, 5))
            canvas.line(scales, width=0.7, opacity=0.6)
            canvas.line(plate, person.trim, 3)
    canvas.ball(4 - 18j, 6, person.trim)


@part(Layer.SHOULDERS, "armour")
def _pauldrons(canvas, person):
    for origin, stretch in ((-15 - 32j, 1), (17 - 33j, -0.7)):
        with canvas.at(origin, stretch=stretch):
            for plate in ("M2,-2 Q-12,-4 -14,9 Q-4,12 3,5Z", "M6,-6 Q-6,-11 -14,2 Q-3,7 6,2Z"):
                with canvas.marked(plate, svg.mix(IRON, person.robe, 0.3), 2):
                    canvas.line(plate, person.trim, 2.6)


@part(Layer.CHEST)
def rivets(canvas, person):
    canvas.line("M-8,-30 V-10 L4,-8 L13,-12 V-30", shaded(person.skin, 0.6), 0.7)
    for dot in points("-8,-30 -8,-17 4,-28 4,-17 13,-30 13,-17"):
        canvas.ball(dot, 1.5, RED)


@part(Layer.BELT)
def apron(canvas, person):
    with canvas.marked("M-5,5 H12 L13,32 L4,39 L-6,32Z", person.sash, 2):
        canvas.line("M-3,7 H10 L11,31 L4,36 L-4,31Z M4,17 l4,5 l-4,5 l-4,-5Z", person.trim, 1.1)


@part(Layer.BELT)
def gourd(canvas, _person):
    with canvas.at(-15 + 5j, 20):
        canvas.shape(oval(6j, 4.5) + oval(16j, 7.5) + ribbon("0,-1 0,4", 3, 3), ORANGE)
        canvas.trim("M-4,9.5 H4", RED, 1.5)


@part(Layer.BELT)
def pendant(canvas, _person):
    canvas.line("M9,4 L11,18", RED, 1.2)
    canvas.shape(ribbon("11,19 11,25 9,32", 2, 3.5, 4, blunt=True), RED, 1, 0.5)
    canvas.ball(11 + 16j, 3.6, MINT)


@part(Layer.SHOULDERS)
def beads(canvas, _person):
    for bead in spline(points("-11,-37 -7,-23 4,-16 13,-24 14,-37"))[::5]:
        canvas.ball(bead, 3, BROWN)


@part(Layer.SHOULDERS)
def fur(canvas, _person):
    collar = "-21,-35 -8,-35 3,-29 12,-35 20,-35"
    canvas.shape(ribbon(collar, 9, 11, 7, 10, 8) + tufts(collar, 11, 7, 95, 4), CREAM, 2)


@part(Layer.BEHIND_TRUNK, "scarf")
def _scarf_tail(canvas, person):
    canvas.shape(ribbon("-6,-38 -28,-44 -48,-37 -70,-45", 7, 9, 11, 0), person.sash)


@part(Layer.SHOULDERS)
def scarf(canvas, person):
    with canvas.marked(ribbon("-11,-39 2,-34 13,-38", 8, 11, 7), person.sash, 2):
        canvas.strokes("-11,-38 1,-33 13,-37")


@part(Layer.CHEST)
def taiji(canvas, _person):
    with canvas.at(4 - 16j):
        canvas.shape(oval(0, 7), WHITE, 0, 0.7)
        canvas.fill("M0,-7 A7,7 0 0 1 0,7 A3.5,3.5 0 0 1 0,0 A3.5,3.5 0 0 0 0,-7Z" + oval(-3.5j, 1.1), svg.INK)
        canvas.fill(oval(3.5j, 1.1), WHITE)
