"""Hats, crowns and masks, drawn around the centre of the head."""

import svg

from .canvas import lit, shaded
from .geometry import oval, ribbon, tufts
from .palette import BLACK, BONE, BROWN, CREAM, GOLD, IRON, RED, ROSE, STRAW, WHITE
from .person import Layer, part

_DOME = "M-23,-3 C-28,-36 26,-38 23,-9 Q0,-17 -23,-3Z"
_BROW_LINE = "M-22,-6 Q0,-17 22,-11"


@part(Layer.BEHIND_HEAD, "headband")
@part(Layer.BEHIND_HEAD, "kerchief")
@part(Layer.BEHIND_HEAD, "hood")
def _streamers(canvas, person):
    canvas.shape(ribbon("-21,-7 -32,-13 -42,-9 -54,-14", 3, 5, 5.5, 0), person.sash, 1.2)
    canvas.shape(ribbon("-21,-6 -30,0 -39,0 -48,7", 3, 5, 5.5, 0), person.sash, 1.2)


@part(Layer.HEAD)
def headband(canvas, person):
    canvas.shape(ribbon("-22,-7 -8,-12 8,-13.5 21,-11.5", 5, 5, 5, 4.5), person.sash, 1, 0.7)


@part(Layer.HEAD)
def circlet(canvas, _person):
    canvas.trim(_BROW_LINE, GOLD, 2.4)
    canvas.trim("M6,-13 c-6,0 -6,-6 -2,-5 M7,-13 c6,0 6,-6 2,-5", GOLD, 1.8)


@part(Layer.HEAD)
def kerchief(canvas, person):
    with canvas.marked(_DOME, person.sash):
        canvas.strokes("-21,-8 -4,-20 18,-20; -20,-12 -9,-24 6,-28; -8,-12 6,-16 21,-13")
    canvas.ball(-23 - 6j, 3.6, person.sash)


@part(Layer.HEAD)
def mask(canvas, person):
    with canvas.marked("M-19,7 Q-2,12 8,8 Q16,10 22,7 Q21,22 7,32 Q-15,24 -19,7Z", shaded(person.robe, 0.2)):
        canvas.strokes("-12,14 2,19 17,15; -7,21 4,25 13,22", lit(person.robe, 0.4), 1.2)


@part(Layer.HEAD)
def hood(canvas, person):
    with canvas.marked("M-21,12 C-36,-38 32,-42 23,-4 Q6,-12 -12,-5 L-14,12Z", person.robe):
        canvas.strokes("-20,-12 -8,-22 12,-24", lit(person.robe, 0.5))
    headband(canvas, person)
    mask(canvas, person)


@part(Layer.HEAD)
def straw_hat(canvas, _person):
    with canvas.marked("M-41,-5 Q-18,-21 -2,-38 Q18,-24 42,-14 Q4,-5 -41,-5Z", STRAW):
        canvas.line("".join(f"M-2,-38 L{x},-4" for x in range(-32, 50, 11)), BROWN, 0.7, 0.6)
        canvas.line("M-30,-13 Q2,-12 31,-20 M-18,-23 Q0,-22 17,-27", BROWN, 1, 0.6)
    canvas.ball(-2 - 38j, 2.4, BROWN)


@part(Layer.HEAD)
def cloth_cap(canvas, person):
    with canvas.marked("M-22,-6 Q-33,-26 -17,-34 Q4,-42 20,-30 Q25,-22 22,-11 Q0,-16 -22,-6Z", shaded(person.robe)):
        canvas.strokes("-14,-31 -15,-21 -12,-11; 1,-35 2,-24 2,-14; 13,-31 15,-22 14,-14")
    canvas.trim(_BROW_LINE, person.trim, 4)


@part(Layer.HEAD)
def official_hat(canvas, person):
    for wing in ("-16,-22 -30,-23 -43,-21", "16,-25 28,-27 39,-27"):
        canvas.shape(ribbon(wing, 2, 6, 9), BLACK, 1.5)
    canvas.shape("M-19,-20 Q-22,-45 -3,-45 Q13,-45 12,-22Z", BLACK)
    canvas.shape(_DOME, BLACK)
    canvas.trim(_BROW_LINE, GOLD, 2)
    canvas.ball(7 - 19j, 3.4, person.sash)


@part(Layer.HEAD)
def constable_hat(canvas, person):
    canvas.shape(ribbon("-12,-28 -22,-44 -38,-46", 3, 8, 0), RED, 1.5)
    with canvas.marked("M-22,-5 L-18,-36 Q0,-44 17,-38 L22,-11 Q0,-16 -22,-5Z", BLACK):
        canvas.line("M5,-42 L7,-13", person.trim, 1.2)
    canvas.trim(_BROW_LINE, RED, 4)
    canvas.ball(7 - 14j, 3, GOLD)


@part(Layer.HEAD)
def coronet(canvas, person):
    canvas.shape(oval(-7 - 32j, 7.5), person.hair)
    canvas.trim("M-22,-29 L15,-33", GOLD, 1.6)
    with canvas.marked("M-10,-25 Q-6,-34 -11,-41 Q-2,-47 5,-40 Q8,-34 6,-26 Q-2,-28 -10,-25Z", GOLD, 1.8):
        canvas.line("M-7,-43 Q-1,-38 -4,-26 M-2,-44 Q4,-38 2,-26", shaded(GOLD, 0.6), 0.8)
    canvas.ball(-30j, 2.5, person.sash)


@part(Layer.HEAD)
def fur_hat(canvas, person):
    canvas.shape(ribbon("-20,-10 -29,4 -29,24", 6, 11, 2), CREAM)
    canvas.shape("M-20,-14 Q-16,-33 -2,-39 Q16,-34 20,-17Z", person.sash)
    canvas.ball(-2 - 40j, 3, GOLD)
    brim = "-21,-10 0,-17 20,-15"
    canvas.shape(ribbon(brim, 11, 11, 10) + tufts(brim, 9, 6, -115, 3), CREAM, 2)


@part(Layer.HEAD)
def helmet(canvas, person):
    canvas.shape(ribbon("-1,-37 -9,-45 -24,-41 -38,-29", 3, 9, 10, 0), person.sash, 2)
    with canvas.marked("M-21,-10 Q-30,6 -31,17 Q-20,21 -13,14 L-12,-10Z", person.robe):
        canvas.trim("M-31,16 Q-20,20 -13,13 M-26,3 H-12", person.trim, 2)
    canvas.shape("M-23,-4 Q-25,-28 -4,-32 L-1,-41 L3,-32 Q24,-28 23,-9 Q0,-16 -23,-4Z", IRON, 4)
    canvas.strokes("7,-28 14,-24 18,-17", WHITE, 2.2, 0.6)
    canvas.trim(_BROW_LINE, person.trim, 3.4)
    canvas.shape("M6,-25 L11,-16 L7,-8 L2,-16Z", GOLD, 1, 0.6)


@part(Layer.HEAD)
def horns(canvas, _person):
    for curve in ("-17,-17 -31,-24 -30,-43", "17,-20 28,-27 26,-44"):
        canvas.shape(ribbon(curve, 9, 7.5, 0), BONE, 2)


@part(Layer.HEAD)
def abbot_crown(canvas, person):
    for centre, angle in ((-18 - 8j, -22), (18 - 12j, 18), (-7 - 11j, -9), (7 - 13j, 4)):
        with canvas.at(centre, angle):
            canvas.shape("M-6,0 L-8,-14 Q-5,-21 0,-25 Q5,-21 8,-14 L6,0Z", GOLD, 1.8, 0.7)
            canvas.fill(oval(-12j, 3, 5), person.sash)
    canvas.trim(_BROW_LINE, person.sash, 3.4)


@part(Layer.HEAD)
def wimple(canvas, person):
    outline = "M-12,-5 Q-14,14 -20,30 Q-34,34 -46,26 Q-27,10 -25,-16 L-19,-35 Q2,-42 19,-34 L23,-8 Q4,-15 -12,-5Z"
    with canvas.marked(outline, person.robe, 3.5):
        canvas.strokes("-19,-14 -22,8 -33,28; -12,-33 -14,-22 -14,-12; 8,-35 10,-25 10,-16")
        canvas.trim("M-13,-6 Q4,-16 23,-9", person.trim, 5)


@part(Layer.HEAD)
def death_mask(canvas, _person):
    outline = "M-17,-8 Q2,-20 22,-9 Q25,8 18,13 L16,23 Q5,27 -5,23 L-7,15 Q-19,11 -17,-8Z"
    canvas.shape(outline, BONE)
    canvas.fill("M-11,-3 L2,2 Q1,10 -6,9 Q-12,7 -11,-3Z M20,-3 L10,2 Q11,9 16,8 Q21,6 20,-3Z M6,8 l3,6 h-6Z", svg.INK)
    canvas.line("M-4,18.5 Q6,21 16,18 M-1,16 v7 M3.5,17 v7 M8,17 v7 M12.5,16 v7", width=0.9)
    for eye in (-4 + 4j, 15.5 + 3.5j):
        canvas.glow(eye, 4.5, "#5ff2d0", 1)
        canvas.fill(oval(eye, 1.3), WHITE)


@part(Layer.HEAD)
def goat_head(canvas, person):
    canvas.shape(ribbon("10,-20 18,-37 6,-46", 9, 7, 0), STRAW)
    canvas.shape(ribbon("20,20 20,30 15,41", 9, 9, 0), person.hair)
    outline = "M-23,0 C-25,-32 17,-32 22,-7 L36,9 Q39,20 28,24 Q8,28 -6,25 L-18,27 L-18,20 L-27,17Z"
    canvas.shape(outline, person.skin, 4)
    canvas.line("M36,16 Q26,21 15,16", width=1.2)
    canvas.fill(oval(33 + 10j, 3, 2.2), shaded(ROSE, 0.7))
    canvas.shape("M1,-5 L15,0 Q7,8 1,-5Z", GOLD, 0, 1.1)
    canvas.line("M6,0 h4 M-1,-8 L17,-2", width=1.8)
    horn = ribbon("-1,-20 -15,-32 -33,-23 -34,-3 -20,3 -16,-8", 13, 14, 13, 10, 7, 0)
    with canvas.marked(horn, STRAW):
        canvas.line(
            "".join(f"M-21,-13 l{ray}" for ray in ("20,-20", "6,-28", "-8,-26", "-22,-12", "-22,4", "-12,20")), BROWN
        )
