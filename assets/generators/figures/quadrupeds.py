"""Four-legged beasts: one prowling body, with a head, a tail and markings for each kind."""

import contextlib

import svg

from .canvas import lit, shaded
from .creature import fangs, flame, glare, talons
from .geometry import oval, points, ribbon, tufts
from .palette import BLACK, BONE, BROWN, CREAM, GOLD, ICE, LIME, MAW, ORANGE, RED, ROSE, SKY, STONE, UMBER, WHITE, WINE

_FAR_LEGS = "66,134 73,157 66,171 71,181", "120,134 133,156 145,168 151,180"
_NEAR_LEGS = "54,130 52,154 37,168 37,183", "108,128 104,153 110,170 114,183"
_HEAD = 141 + 106j


def _leg(joints, bulk):
    foot = points(joints)[-1]
    return ribbon(joints, 30 * bulk, 19 * bulk, 12 * bulk, 12 * bulk) + oval(foot + 3, 9.5 * bulk, 5.2)


@contextlib.contextmanager
def _body(canvas, coat, belly, bulk=1, claws=BONE):
    """Draws trunk and legs; the markings drawn within stay on them."""
    for joints in _FAR_LEGS:
        canvas.shape(_leg(joints, bulk), shaded(coat, 0.25))
    trunk = ribbon("56,126 80,127 108,120 130,110", 38 * bulk, 35 * bulk, 50 * bulk, 40 * bulk)
    with canvas.marked(trunk + "".join(_leg(joints, bulk) for joints in _NEAR_LEGS), coat, 5):
        canvas.glow(142 + 134j, 26, belly, 1)
        canvas.glow(82 + 152j, 17, belly, 0.9)
        canvas.strokes("64,116 71,131 64,150; 97,116 91,132 94,150; 122,126 121,138 116,152", width=2, opacity=0.6)
        canvas.strokes("44,118 56,111 72,113; 88,108 102,101 116,100", lit(coat, 0.6), 3, 0.5)
        yield
    for joints in _FAR_LEGS + _NEAR_LEGS:
        toe = points(joints)[-1] + 8 * bulk - 1j
        talons(canvas, " ".join(f"{toe.real - back},{toe.imag}" for back in (0, 5, 10)), claws)


def _wolf_head(canvas, coat, pale, iris, ear=1):
    with canvas.at(_HEAD, 4):
        canvas.shape(tufts("-6,-17 -19,-2 -14,18 2,26", 20, 14, 55, 4), coat)
        canvas.shape(ribbon([6 - 14j, 7 - 27j * ear, 5 - 40j * ear], 15, 11, 0), shaded(coat))
        canvas.shape("M2,6 L38,4 L33,23 L4,20Z", MAW, 0)
        canvas.fill(ribbon("10,16 20,16 28,19", 6, 6, 4), ROSE)
        fangs(canvas, "31,23 24,21", -7)
        canvas.shape(ribbon("-2,16 16,23 33,26", 15, 9, 5), pale, 2)
        fangs(canvas, "35,6 28,7 21,8", 8)
        outline = "M-20,0 C-20,-24 10,-26 18,-11 Q24,-6 42,-4 Q46,3 39,7 Q20,10 10,9 Q4,14 4,22 Q-18,22 -20,0Z"
        with canvas.marked(outline, coat):
            canvas.fill("M46,1 Q20,-1 10,3 Q-4,0 -13,9 L-7,10 L-13,17 L4,26 L46,10Z", pale)
            canvas.strokes("19,-9 22,-5 21,-1; 24,-7 27,-4 26,0", width=1.2, opacity=0.7)
        canvas.ball(41 - 2j, 3.6, BLACK)
        canvas.shape(ribbon([-8 - 14j, -12 - 27j * ear, -15 - 41j * ear], 17, 13, 0), coat)
        canvas.fill(ribbon([-8 - 16j, -11 - 25j * ear, -13.5 - 34j * ear], 7, 6, 0), shaded(ROSE, 0.4))
        glare(canvas, 9 - 7j, 1.05, iris)


def _round_head(canvas, coat, muzzle, iris=GOLD):
    """The roaring face of a great cat or a bear, in the head's frame."""
    for ear in (-19 - 22j, 19 - 24j):
        canvas.shape(oval(ear, 9), coat)
        canvas.fill(oval(ear, 5), shaded(coat, 0.7))
    canvas.shape(tufts("-23,-4 -20,14 -6,24", 15, 11, 60, 4) + tufts("26,-4 25,12 16,22", 12, 10, -60, 4), muzzle)
    with canvas.marked(oval(1, 28, 25), coat, 4):
        canvas.glow(8 + 18j, 26, muzzle, 1)
    canvas.shape(oval(9 + 24j, 13, 11), muzzle)
    with canvas.marked(oval(9 + 20j, 11, 10.5), MAW, 0):
        canvas.fill(oval(9 + 29j, 6.5, 6), ROSE)
    fangs(canvas, "3,28 15,28", -6, 3)
    fangs(canvas, "0,14 19,14", 11, 4.6)
    canvas.shape(oval(2 + 10j, 9.5, 6.5) + oval(17 + 10j, 9, 6.5), muzzle, 1.5, 0.7)
    canvas.shape("M3.5,2 H16.5 Q15,7 10,9 Q5,7 3.5,2Z", shaded(WINE), 0.5, 0.6)
    canvas.line("M10,9 v5 M-2,9 l-13,-1 M-2,12 l-12,3 M22,9 l12,-2 M22,12 l11,2", width=0.8)
    glare(canvas, -5 - 5j, 1.2, iris)
    glare(canvas, 19 - 5j, 1.1, iris, -0.85)


def _bushy_tail(canvas, curve, coat, tip):
    with canvas.marked(ribbon(curve, 8, 18, 20, 0), coat, 3.5):
        end = points(curve)[-1]
        canvas.fill(oval(end, 13) + tufts([end - 9 + 8j, end + 9 + 8j], 12, 7, 90, 3), tip)


def hungry_wolf(canvas):
    coat = "#7b7670"
    _bushy_tail(canvas, "44,120 26,122 17,138 8,158", coat, BLACK)
    canvas.shape(tufts("60,112 90,106 122,94", 17, 11, -135, 3), shaded(coat))
    with _body(canvas, coat, CREAM, 0.88):
        canvas.strokes("76,120 75,130 78,139; 82,119 81,130 84,140; 88,118 87,128 89,138", width=2.2)
    _wolf_head(canvas, coat, CREAM, RED)


def moon_wolf(canvas):
    coat = "#5474ab"
    _bushy_tail(canvas, "44,120 25,108 22,86 33,62", coat, WHITE)
    with _body(canvas, coat, WHITE, 0.95):
        for spot in points("46,122 57,117 55,132 45,139 73,119 82,127 86,114 100,112 103,146"):
            canvas.strokes([[spot - 3j, spot - 3, spot + 1 + 3j]], ICE, 2.6, 0.9)
    _wolf_head(canvas, coat, WHITE, GOLD)
    canvas.glow(104 + 126j, 16, ICE, 0.6)
    canvas.strokes("108,115 98,126 110,136", lit(GOLD, 0.6), 5.5, 1)


def spirit_fox(canvas):
    for curve in (
        "50,124 31,126 17,116 8,96",
        "50,120 34,102 26,82 28,56",
        "52,120 52,96 60,76 56,48",
        "56,120 72,102 86,84 88,58",
    ):
        _bushy_tail(canvas, curve, WHITE, RED)
    with _body(canvas, WHITE, WHITE, 0.8, RED):
        canvas.line("M46,130 c2,-12 16,-8 13,0 c-2,5 -8,2 -6,-1 M100,126 c2,-12 16,-8 13,0 c-2,5 -8,2 -6,-1", RED, 2)
    _wolf_head(canvas, WHITE, WHITE, SKY, 1.2)
    canvas.strokes("136,99 141,105 150,107; 146,87 151,89 155,94", RED, 2.6, 1)
    flame(canvas, 176 + 80j, 0.9, SKY)


def tiger(canvas):
    coat = "#f0a02e"
    with canvas.marked(ribbon("42,120 20,108 18,84 32,72 30,58", 10, 9, 9, 9, 8), coat):
        canvas.line("M32,110 l-6,12 M24,100 l-12,4 M25,90 l-14,-3 M27,82 l-8,-8 M26,66 h14 M24,57 h12", BLACK, 3.6)
    with _body(canvas, coat, WHITE, 1.12):
        canvas.strokes([[x + 96j, x - 3 + 116j, x + 2 + 134j + x % 3 * 3j] for x in range(44, 116, 11)], BLACK, 5.5, 1)
        canvas.strokes(
            "34,144 46,146 56,152; 28,160 38,161 48,167; 90,148 100,151 112,149; 96,163 106,165 116,162", BLACK, 4, 1
        )
    with canvas.at(_HEAD, 3, 1.1):
        _round_head(canvas, coat, WHITE, LIME)
        canvas.line("M0,-21 h14 M1.5,-17 h11 M0,-12.5 h14 M7,-21 v8.5", BLACK, 2)
        canvas.strokes("-27,-6 -20,-3 -13,3; -26,4 -19,5 -12,9; -21,-16 -14,-15 -8,-14", BLACK, 3.4, 1)


def lion(canvas):
    coat, mane = "#dcab58", "#a8452a"
    canvas.shape(ribbon("42,120 22,112 18,92 26,80", 8, 6, 5, 5), coat)
    canvas.shape(ribbon("25,82 28,70 38,60", 9, 15, 0), mane)
    with _body(canvas, coat, CREAM, 1.12):
        canvas.strokes([[x + 100j, x - 2 + 114j, x + 1 + 127j] for x in range(48, 90, 12)], mane, 4.5, 0.7)
    with canvas.at(_HEAD - 3):
        ring = "0,-28 -22,-19 -30,2 -22,23 0,32 21,23 28,2 21,-20 0,-28"
        canvas.shape(oval(0, 32) + tufts(ring, 27, 21, 62, 5), mane, 4)
        canvas.shape(oval(0, 28) + tufts(ring, 16, 14, 70, 5), lit(svg.mix(mane, ORANGE, 0.5), 0.05), 3, 0.5)
        with canvas.at(3):
            _round_head(canvas, coat, CREAM)


def bear(canvas):
    canvas.shape(oval(30 + 118j, 8) + tufts("56,106 86,100 116,90", 14, 12, -140, 3), BROWN)
    with _body(canvas, BROWN, "#b98c5a", 1.38):
        canvas.strokes("44,124 42,131 45,138; 52,128 50,135 53,141; 78,116 76,123 79,129; 104,132 102,139 105,146")
    with canvas.at(_HEAD + 2 + 6j, 6):
        _round_head(canvas, BROWN, "#c9a06c", ORANGE)


def boar(canvas):
    coat = "#6a5048"
    canvas.shape(ribbon("34,120 22,114 24,104 30,109 16,112", 5, 4, 4, 3, 1), coat, 1)
    canvas.shape(tufts("48,110 84,102 110,90 136,92", 27, 12, -120, 3), BLACK)
    with _body(canvas, coat, "#a58672", 1.3, BLACK):
        canvas.line("M72,116 l12,16 M79,113 l12,16", ROSE, 1.6, 0.7)
    with canvas.at(_HEAD + 14j, 8):
        canvas.shape(ribbon("32,10 44,0 42,-18", 7, 6, 0), shaded(BONE, 0.15))
        canvas.shape(ribbon("-2,20 16,25 32,24", 18, 12, 7), shaded(coat))
        canvas.shape("M-24,0 C-24,-34 10,-32 20,-12 L40,-2 L40,17 Q20,22 8,18 Q-22,34 -24,0Z", coat, 4)
        canvas.shape(oval(40 + 7j, 6, 11), shaded(ROSE, 0.25))
        canvas.line("M38.5,4 v5 M43,4 v5", width=2)
        canvas.strokes("22,-7 24,-2 22,4; 28,-4 30,0 28,5", opacity=0.7)
        canvas.shape(ribbon("14,19 28,11 28,-10", 9, 8, 0), BONE, 2)
        canvas.shape(ribbon("-9,-17 -18,-27 -23,-42", 14, 15, 0), coat)
        glare(canvas, 7 - 8j, 1.1, RED)


def rhino(canvas):
    canvas.shape(ribbon("34,120 20,130 17,148", 6, 4, 6), STONE, 1.5)
    with _body(canvas, STONE, lit(STONE), 1.42):
        for plate in (
            "M66,96 H98 Q90,126 94,150 Q80,154 68,148 Q74,122 66,96Z",
            "M94,84 H130 L124,146 Q108,156 92,146 Q86,116 94,84Z",
        ):
            canvas.shape(plate, STONE, 3)
        for stud in points("46,118 55,124 44,132 80,116 80,132 102,108 101,124 110,134"):
            canvas.ball(stud, 2.2, shaded(STONE, 0.15))
    with canvas.at(_HEAD - 2 + 16j, 10):
        canvas.shape(ribbon("32,0 40,-24 33,-52", 20, 13, 0), BONE, 4)
        canvas.shape(ribbon("15,-12 18,-23 15,-35", 13, 9, 0), BONE)
        canvas.shape("M-22,0 C-22,-30 4,-30 14,-15 Q26,-6 40,-6 Q52,6 46,18 Q36,28 14,25 Q-20,30 -22,0Z", STONE, 4)
        canvas.strokes("47,14 32,18 18,14; 38,3 41,5 39,9; -10,4 -6,14 2,19", svg.INK, 2, 0.8)
        canvas.shape(ribbon("-11,-18 -18,-29 -19,-41", 7, 13, 0), STONE)
        glare(canvas, 6 - 3j, 1, ORANGE)


def man_eater(canvas):
    coat = "#8c3550"
    canvas.shape(ribbon("42,122 20,112 16,88 28,68", 16, 11, 7, 0) + tufts("22,112 15,92 24,74", 11, 7, -90, 5), coat)
    canvas.shape(tufts("48,112 80,106 112,94", 22, 10, -112, 4), BONE, 2)
    with _body(canvas, coat, ORANGE, 1.2):
        canvas.strokes([[x + 102j, x - 3 + 114j, x + 128j] for x in range(48, 104, 11)], BLACK, 5, 0.6)
    with canvas.at(_HEAD + 4j):
        for horn in ("-16,-22 -31,-36 -24,-58", "18,-24 31,-37 25,-57"):
            canvas.shape(ribbon(horn, 13, 10, 0), UMBER)
        canvas.shape(oval(2, 33, 29) + oval(6 + 18j, 31, 24), coat, 5)
        with canvas.marked("M-18,4 Q8,10 34,3 Q36,34 8,36 Q-16,34 -18,4Z", MAW, 0):
            canvas.shape(ribbon("4,24 12,30 14,38", 16, 15, 12), ROSE)
            fangs(canvas, "-13,5 -4,7 5,7 14,7 23,6 31,4", 11, 7.5)
            fangs(canvas, "-9,30 -1,35 21,34 28,28", -11, 6.5)
        canvas.line("M7,-1 l2,2 M15,-1 l-2,2", width=2)
        glare(canvas, -6 - 11j, 1.4)
        glare(canvas, 22 - 11j, 1.3, GOLD, -0.85)
