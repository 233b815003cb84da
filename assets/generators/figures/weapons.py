"""What a hand holds or casts. The grip is at the origin and the weapon points right."""

from .canvas import lit, shaded
from .geometry import heading, oval, path, ribbon, tufts
from .palette import BLACK, BONE, GOLD, GREEN, ICE, IRON, OCHRE, RED, SKY, STEEL, STRAW, UMBER, WHITE, WINE, WOOD


def _shaft(canvas, start, end, color, width=4):
    canvas.shape(ribbon([start, end], width, width), color, 0, 0.7)
    canvas.line(path("M{} L{}", start - 0.7j, end - 0.7j), lit(color, 0.5), 0.9, 0.7)


def _blade(canvas, outline, spine):
    with canvas.marked(outline, STEEL, 0):
        canvas.fill(spine, shaded(STEEL, 0.35))
        canvas.line("M30,9 l7,-20 M35,9 l7,-20", "#ffffff", 2, 0.65)


def _hilt(canvas, person, guard):
    canvas.shape(ribbon("-11,0 -17,4 -20,14", 1, 3, 4.5, blunt=True), person.sash, 1, 0.6)
    _shaft(canvas, -10, 8, UMBER)
    canvas.ball(-11, 2.7, GOLD)
    canvas.shape(guard, GOLD, 1, 0.7)


def sword(canvas, person):
    _blade(canvas, "M9,-3.2 L60,-2.8 L70,0 L60,2.8 L9,3.200Z", "M9,0 H70 V5 H9Z")
    _hilt(canvas, person, "M6,-3 L10,-8 L12,-3 L15,0 L12,3 L10,8 L6,3Z")


def sabre(canvas, person):
    _blade(canvas, "M9,-3 Q38,-2 64,-11 Q60,4 44,7 Q26,6 9,3.500Z", "M9,0 Q40,3 64,-11 L9,-12Z")
    _hilt(canvas, person, oval(8, 2.2, 7))


def cleaver(canvas, person):
    for x in (22, 32, 42):
        canvas.trim(oval(x - 6.5j, 3), GOLD, 1.1)
    _blade(canvas, "M9,-4 Q34,-4 52,-9 L55,-5 L66,-7 Q62,10 46,12 Q26,8 9,5Z", "M9,1 Q46,9 64,-7 V-14 H9Z")
    _hilt(canvas, person, oval(8, 2.5, 8.5))


def dagger(canvas, person):
    _blade(canvas, "M8,-3 Q24,-2 38,-6 Q30,5 8,3.500Z", "M8,0 Q26,1 38,-6 H8Z")
    _hilt(canvas, person, oval(8, 1.8, 5.5))


def staff(canvas, _person):
    _shaft(canvas, -80, 58, WOOD, 4.6)
    for end in (-80, 50):
        _shaft(canvas, end, end + 9, GOLD, 5.4)


def bamboo(canvas, _person):
    canvas.shape(tufts("44,0 54,0", 14, 4, -50, 5), GREEN, 1, 0.6)
    _shaft(canvas, -74, 56, GREEN)
    canvas.line("".join(f"M{x},-2.4 v4.8" for x in range(-64, 56, 16)), STRAW, 1.4)


def cane(canvas, _person):
    canvas.shape(ribbon("-82,0 -40,1 0,0 30,-1 46,3 55,-4 50,-12 43,-7", 3, 4, 4.5, 5, 7, 8, 6, 3), WOOD, 1.5)
    canvas.line("M44,4 L34,9", RED, 1.2)
    canvas.shape(oval(31 + 9j, 3.5) + oval(23 + 9j, 5.5), GOLD, 1.5)


def spear(canvas, _person):
    _shaft(canvas, -80, 42, WINE)
    canvas.shape(tufts("41,-2 41,2", 15, 6, 62, 3), RED, 1, 0.6)
    _blade(canvas, "M40,-2 L47,-5 L65,0 L47,5 L40,2Z", "M40,0 H66 V6 H40Z")


def halberd(canvas, person):
    _shaft(canvas, 31, 31 + 10j, IRON, 3)
    canvas.shape("M16,17 Q31,-1 48,17 Q32,10 16,17Z", STEEL, 1)
    spear(canvas, person)


def ringed_staff(canvas, _person):
    _shaft(canvas, -82, 56, UMBER)
    canvas.trim("M38,0 C40,-18 58,-12 62,0 C58,12 40,18 38,0", GOLD, 2.4)
    for ring in (39 - 10j, 39 + 10j, 33 - 11j, 33 + 11j):
        canvas.trim(oval(ring, 3.4), GOLD, 1.1)
    canvas.ball(64, 3, GOLD)


def club(canvas, _person):
    studs = tufts("26,-4 54,-7", 8, 5, -90, 3) + tufts("26,4 54,7", 8, 5, 90, 3)
    canvas.shape(studs, STEEL, 1, 0.6)
    with canvas.marked(ribbon("-10,0 12,0 32,0 52,0", 4.5, 5.5, 13, 17), WOOD):
        canvas.trim("M30,-9 v18 M48,-10 v20", IRON, 3)


def axe(canvas, _person):
    _shaft(canvas, -18, 54, UMBER, 4.6)
    with canvas.marked("M36,-8 H48 V3 Q52,10 60,12 Q44,32 22,15 Q34,11 36,3Z", IRON):
        canvas.line("M60,12 Q44,32 22,15", STEEL, 8)


def brush(canvas, _person):
    _shaft(canvas, -14, 36, BLACK, 5)
    with canvas.marked(ribbon("38,0 47,0 64,-3", 7, 11, 0), WHITE, 1.5):
        canvas.fill("M52,-9 L48,-2 L53,1 L49,9 H70 V-9Z", RED)
    _shaft(canvas, 32, 36, GOLD, 7)


def fan(canvas, person):
    ribs = [heading(angle) for angle in range(-52, 66, 13)]
    leaf = path("M" + " ".join(["{}"] * (len(ribs) + 1)) + "Z", -3, *(rib * 36 for rib in ribs))
    with canvas.marked(leaf, WHITE, 1):
        canvas.line(oval(0, 35), person.sash, 6)
        canvas.fill(oval(0, 15), OCHRE)
        canvas.line("".join(path("M-3,0 L{}", rib * 36) for rib in ribs), UMBER, 0.6, 0.7)


def whisk(canvas, _person):
    with canvas.marked(ribbon("32,0 42,9 32,24 10,29 -10,38", 4, 8, 11, 9, 0), WHITE, 2):
        canvas.strokes("40,12 26,25 4,31; 36,16 22,29 6,32", width=0.8)
    _shaft(canvas, -10, 31, UMBER, 3.4)
    canvas.ball(32, 3, GOLD)


def broom(canvas, _person):
    _shaft(canvas, -52, 40, WOOD)
    with canvas.marked("M-46,-4 Q-62,-11 -82,-15 L-79,-6 L-83,0 L-79,6 L-82,15 Q-62,11 -46,4Z", STRAW):
        canvas.line("".join(f"M-44,0 L-84,{y}" for y in range(-12, 13, 4)), UMBER, 0.6, 0.6)
        canvas.trim("M-53,-8 v16", RED, 2)


def bowl(canvas, _person):
    with canvas.at(5, 15), canvas.marked("M10,-12 V-2 L7,1 L10,3 V12 Q-1,10 -1,0 Q-1,-10 10,-12Z", BONE, 1.5):
        canvas.line("M5,-12 V12", SKY, 1.6)


def wheel(canvas, _person):
    canvas.shape(
        "".join(ribbon([19 + heading(a) * 18, 19 + heading(a + 12) * 26], 7, 0) for a in range(0, 360, 30)), STEEL, 1
    )
    canvas.trim("".join(path("M19,0 l{}", heading(angle) * 17) for angle in range(0, 360, 45)), GOLD, 1.6)
    canvas.trim(oval(19, 17), GOLD, 4.5)
    canvas.ball(19, 4.5, RED)


def _aura(canvas, centre, color):
    canvas.glow(centre, 21, color, 0.85)
    canvas.glow(centre, 9, "#ffffff", 1)
    for angle in (0, 120, 240):
        with canvas.at(centre, angle):
            canvas.strokes("3,-9 13,-2 8,13", lit(color, 0.7), 2.4, 1)
            canvas.strokes("6,-14 17,-2 11,15", shaded(color, 0.15), 1.6, 0.9)


def gold_force(canvas, _person):
    _aura(canvas, 20 - 3j, GOLD)


def fire_force(canvas, _person):
    _aura(canvas, 19 - 4j, "#ff6a2a")


def frost_force(canvas, _person):
    _aura(canvas, 17 - 10j, SKY)
    canvas.line("".join(path("M17,-10 l{}", heading(angle) * 9) for angle in range(0, 360, 60)), ICE, 1.4)


def dark_force(canvas, _person):
    _aura(canvas, 19 - 4j, "#9b4ae0")


WEAPONS = {
    weapon.__name__: weapon
    for weapon in (
        *(sword, sabre, cleaver, dagger, staff, bamboo, cane, spear, halberd, ringed_staff, club, axe),
        *(brush, fan, whisk, broom, bowl, wheel, gold_force, fire_force, frost_force, dark_force),
    )
}
