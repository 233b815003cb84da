"""Giant insects and their kin."""

from .canvas import lit, shaded
from .creature import gloss, jointed_leg
from .geometry import bearing, oval, path, ribbon, stations, tufts
from .palette import BLACK, BONE, GOLD, ICE, LIME, ORANGE, PURPLE, RED, STEEL, WHITE, WINE

_FAR_LEGS = "92,146 74,140 60,180", "104,146 112,150 106,181", "114,146 146,148 160,180"
_NEAR_LEGS = "88,152 54,150 32,187", "98,154 82,160 76,188", "110,154 128,158 136,188"


def _legs(canvas, legs, color):
    for joints in legs:
        jointed_leg(canvas, joints, color, 7)


def _head(canvas, shell, eye, jaws=BONE):
    canvas.trim("M2,-14 Q4,-36 24,-38 M-6,-14 Q-12,-36 4,-44", shaded(shell), 1.8)
    canvas.shape(oval(0, 21, 16) + oval(8 + 8j, 11), shell, 4)
    gloss(canvas, "-12,-9 -3,-13 8,-12", 2.5)
    for centre, stretch in ((0, 1), (17, -0.7)):
        with canvas.at(centre, stretch=stretch):
            canvas.shape("M-10,-8 L5,0 Q2,8 -6,5 Q-13,2 -10,-8Z", eye, 1.8)
            canvas.fill(oval(-5 - 1.5j, 1.8), WHITE, 0.85)
            canvas.shape(ribbon("0,13 -4,24 7,34", 7, 7, 0) + ribbon("-4,22 0,23 4,23", 4, 3, 0), jaws, 1.2)


def wasp(canvas):
    for angle, length in ((-150, 1), (-118, 1.1)):
        with canvas.at(106 + 92j, angle, length), canvas.marked("M0,0 C24,-22 72,-20 72,-2 C70,14 24,12 0,0Z", ICE, 2):
            canvas.line("M0,0 L70,-3 M22,-1 L46,-15 M26,-1 L52,9 M44,-2 L62,-12", WHITE, 1.2)
    canvas.shape(ribbon("68,152 78,168 96,176", 10, 6, 0), ICE, 1.5)
    with canvas.marked(ribbon("94,108 70,118 62,138 70,156", 12, 40, 38, 12), GOLD, 5):
        canvas.line("M64,96 Q80,112 84,134 M44,120 Q64,130 86,134 M42,146 Q62,148 84,144", BLACK, 7.5)
        gloss(canvas, "68,106 56,116 52,130")
    for joints in ("104,112 100,132 108,148", "112,112 118,132 130,144", "120,108 138,122 152,126"):
        jointed_leg(canvas, joints, BLACK, 5)
    canvas.shape(oval(108 + 101j, 20, 18), BLACK, 3)
    canvas.shape(tufts("126,84 120,100 126,114", 14, 9, 80, 3), WHITE, 2)
    with canvas.at(139 + 92j, 8):
        _head(canvas, GOLD, "#3f9fe0", BLACK)


def beetle(canvas):
    shell = "#4d6a86"
    _legs(canvas, _FAR_LEGS, BLACK)
    with canvas.marked("M22,150 C14,88 100,76 116,118 L114,156 Q64,170 22,150Z", shell, 6):
        canvas.trim("M22,149 Q64,168 114,155", STEEL, 6)
        canvas.strokes("28,138 60,120 110,122; 36,148 68,138 110,139", width=2.5, opacity=0.6)
        gloss(canvas, "44,112 66,101 92,104", 5)
    canvas.shape(ribbon("150,140 176,118 176,80", 18, 12, 5) + tufts("171,84 181,84", 17, 7, -90, 9), STEEL)
    canvas.shape(oval(147 + 144j, 18, 15), BLACK)
    canvas.shape(ribbon("124,114 138,92 156,88", 17, 9, 0), STEEL)
    with canvas.marked("M104,108 Q136,100 144,130 Q136,158 106,160 Q96,134 104,108Z", shell, 4):
        gloss(canvas, "114,112 128,115 136,127")
    for rivet in (109 + 120j, 107 + 134j, 110 + 148j):
        canvas.ball(rivet, 2.3, GOLD)
    canvas.shape("M146,137 L161,143 Q157,151 150,149 Q145,146 146,137Z", RED, 1.5)
    _legs(canvas, _NEAR_LEGS, shaded(shell))


def ant(canvas):
    shell = "#b0452c"
    _legs(canvas, _FAR_LEGS, shaded(shell, 0.5))
    with canvas.marked(ribbon("84,140 60,126 34,124 16,138", 10, 48, 44, 6), shell, 6):
        canvas.strokes("66,102 58,126 66,150; 50,98 41,124 49,150; 34,100 26,124 32,148", width=3.5, opacity=0.6)
        gloss(canvas, "32,112 48,107 64,111", 4)
    canvas.shape(tufts("92,132 114,116", 13, 7, -85), BLACK, 1)
    canvas.shape(oval(96 + 142j, 15, 14) + oval(116 + 130j, 17, 18), shell, 4)
    _legs(canvas, _NEAR_LEGS, shaded(shell, 0.15))
    jointed_leg(canvas, "122,134 146,146 170,142", shell)
    with canvas.at(140 + 102j, 6, 1.3):
        _head(canvas, shell, LIME)


def _pincer(canvas, origin, angle, color):
    with canvas.at(origin, angle):
        canvas.shape(ribbon("6,5 20,12 32,6", 10, 8, 0), shaded(color, 0.15), 2)
        canvas.shape(oval(2, 13, 11) + ribbon("4,-3 22,-9 36,1", 15, 12, 0), color, 3)
        gloss(canvas, "0,-6 14,-10 26,-8", 2.4)


def scorpion(canvas):
    shell = "#6a4690"
    _legs(canvas, _FAR_LEGS, shaded(shell, 0.5))
    jointed_leg(canvas, "126,140 140,126 156,118", shaded(shell), 10)
    _pincer(canvas, 154 + 118j, -32, shell)
    canvas.shape(ribbon("88,52 108,54 116,76", 14, 9, 0), RED, 2)
    canvas.ball(88 + 54j, 13, ORANGE)
    segments = stations("74,54 44,66 30,98 38,130 62,148 90,150 112,148", [17, 19, 21, 24, 32, 38, 36])
    for point, _, width in segments[::5]:
        canvas.ball(point, width / 2, shell)
    canvas.shape(oval(126 + 148j, 20, 16), shell, 4)
    for eye in (129 + 141j, 140 + 143j):
        canvas.ball(eye, 3.8, LIME)
    _legs(canvas, _NEAR_LEGS[:2], shell)
    jointed_leg(canvas, "112,156 124,174 150,168", shell, 10)
    _pincer(canvas, 152 + 167j, -6, lit(shell, 0.1))


def _centipede(canvas, curve, girth, shell, legs, head, spines=None):
    track = stations(curve, [girth * 0.6] + [girth] * (len(curve.split()) - 1))[::4]
    for point, along, width in track:
        with canvas.at(point, bearing(along)):
            if spines:
                canvas.shape(ribbon([0, -2 - width * 0.6j, -8 - width * 1j], 9, 7, 0), spines, 1)
            else:
                canvas.shape(ribbon([0, -width * 0.7j, -6 - width * 0.9j], 5, 4, 0), shaded(legs), 1)
            canvas.shape(ribbon([0, 2 + width * 0.72j, -4 + width * 1j], 6, 4.5, 0), legs, 1)
    for point, along, width in track:
        with canvas.at(point, bearing(along)), canvas.marked(oval(0, 10, width / 2), shell):
            canvas.line(path("M{} Q{} {}", -3 - width * 0.5j, -13, -3 + width * 0.5j), legs, 2.4)
            gloss(canvas, [[-5 - width * 0.25j, -width * 0.33j, 5 - width * 0.3j]], 2.4)
    with canvas.at(track[-1][0] + 10, 14, girth / 24):
        if spines:
            canvas.shape(tufts("-16,-4 -8,-14 6,-15", 18, 8, -100, 6), spines, 1.5)
        _head(canvas, head, LIME if spines else RED, BONE if spines else BLACK)


def golden_centipede(canvas):
    _centipede(canvas, "18,150 44,164 78,163 108,156 116,126 104,98 124,76", 24, WINE, ORANGE, GOLD)


def centipede_king(canvas):
    _centipede(
        canvas, "36,112 37,142 64,158 102,157 126,134 110,102 106,72 130,62", 29, shaded(PURPLE), RED, PURPLE, GOLD
    )
