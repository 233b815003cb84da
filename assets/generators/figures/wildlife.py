"""Birds, the ape and the haunted tree."""

import svg

from .canvas import lit, shaded
from .creature import fangs, feathers, flame, glare, talons
from .geometry import oval, points, ribbon, tufts
from .palette import BROWN, CREAM, GOLD, GREEN, LIME, MAW, ORANGE, RED, SLATE, TANNED, WHITE

_GHOST_FIRE = "#55e0c0"


def _wing(canvas, root, angle, stretch, color):
    with canvas.at(root, angle, stretch=stretch):
        edge = "-4,-4 -16,-32 -42,-50"
        for angle_of_quill in (38, 20, 2, -16):
            with canvas.at(-38 - 47j, angle_of_quill):
                canvas.shape(ribbon("0,0 -22,-1 -44,-6", 8, 12, 0), shaded(color), 2, 0.7)
        feathers(canvas, "-40,-48 -16,-32 -4,-4", 42, 15, 92, shaded(color, 0.2), 3)
        canvas.shape(ribbon(edge, 20, 18, 10) + tufts(edge, 23, 11, -80, 3), color, 3)
        canvas.strokes("-4,-16 -15,-35 -36,-49", lit(color, 0.6), 2.5)


def _bird(canvas, plumage, breast):
    _wing(canvas, 116 + 104j, -14, -0.72, shaded(plumage, 0.15))
    feathers(canvas, "74,126 82,136 92,140", 44, 13, 92, shaded(plumage, 0.2), 5)
    for leg in (0, 19 - 4j):
        with canvas.at(leg):
            canvas.shape(ribbon("102,140 110,164", 7, 5) + ribbon("102,168 110,164 119,164", 4, 6, 4), GOLD, 1)
            talons(canvas, "118,163 111,166 100,167", SLATE)
            canvas.shape(ribbon("100,134 105,152", 18, 9), plumage)
    with canvas.marked(ribbon("84,132 106,120 124,96", 20, 50, 34), plumage, 5):
        canvas.glow(124 + 122j, 28, breast, 1)
        for fleck in points("112,118 123,116 117,127 106,130 126,124 113,136"):
            canvas.strokes([[fleck - 3, fleck + 3j, fleck + 3]], width=1.5)
    _wing(canvas, 98 + 110j, 6, 1, plumage)


def hawk(canvas):
    _bird(canvas, "#9a6234", CREAM)
    with canvas.at(132 + 88j, 8):
        canvas.shape(oval(0, 19, 17) + tufts("0,-12 -13,-4 -10,10 6,14", 17, 10, 55), WHITE)
        canvas.shape("M12,6 L29,13 Q18,16 10,12Z", shaded(GOLD, 0.2), 1)
        canvas.shape("M14,-7 Q36,-9 34,13 Q28,4 9,7Z", GOLD, 1.5)
        glare(canvas, 6 - 4j, 1.1, ORANGE)


def night_owl(canvas):
    plumage = "#45445e"
    _bird(canvas, plumage, "#9a98b4")
    with canvas.at(128 + 86j, 5):
        ears = ribbon("-10,-12 -19,-22 -23,-36", 15, 10, 0) + ribbon("13,-12 21,-22 24,-35", 14, 9, 0)
        canvas.shape(oval(0, 25, 22) + ears, plumage, 4)
        canvas.shape(oval(-5 + 1j, 13) + oval(15 + 1j, 10, 12.5), "#b9b6cc", 2, 0.5)
        glare(canvas, -5, 1.55, ORANGE)
        glare(canvas, 16, 1.4, ORANGE, -0.8)
        canvas.shape("M7,3 Q15,6 8,21 Q0,8 7,3Z", GOLD, 1.5)


def ape(canvas):
    coat = "#8a6a4c"
    canvas.shape(
        ribbon("124,96 154,92 160,62", 28, 23, 20) + tufts("134,102 160,100 168,76", 11, 8, 110), shaded(coat, 0.2)
    )
    canvas.shape(oval(160 + 54j, 13, 12), shaded(TANNED))
    canvas.line("M154,44 v8 M161,43 v8 M167,45 v7")
    for leg, foot in (("106,146 126,160 120,180", 126), ("84,146 74,164 82,180", 88)):
        canvas.shape(ribbon(leg, 28, 22, 15), coat, 4)
        canvas.shape(oval(foot + 183j, 14, 5.5), shaded(TANNED))
    with canvas.marked(ribbon("94,138 100,104", 48, 68) + tufts("96,74 72,88 68,120", 14, 11, 70), coat, 6):
        canvas.shape(ribbon("104,140 110,112", 26, 38), shaded(TANNED, 0.15), 3, 0.4)
        canvas.strokes("94,118 102,122 110,118; 111,118 119,121 127,116; 110,104 110,120 106,144", width=1.6)
    arm = "76,98 50,128 44,168"
    canvas.shape(ribbon(arm, 32, 25, 22) + tufts("56,106 38,130 35,158", 12, 9, 45), coat, 5)
    canvas.shape(oval(46 + 177j, 14, 11), shaded(TANNED))
    canvas.line("M41,180 v7 M48,180 v8 M54,179 v7")
    with canvas.at(114 + 76j, 5):
        canvas.shape(oval(0, 25, 25) + tufts("10,-20 -8,-21 -21,-6 -18,14", 15, 11, 55), coat, 4)
        canvas.shape(oval(-21 + 2j, 5, 7), TANNED, 1.5)
        canvas.shape(oval(-2 - 4j, 11) + oval(15 - 4j, 9, 10.5) + oval(9 + 14j, 17, 15), TANNED)
        with canvas.marked(oval(9 + 17j, 12, 8.5), MAW, 0):
            fangs(canvas, "1,10 17,10", 10, 5)
            fangs(canvas, "5,26 13,26", -6)
        canvas.line("M6,4 l1.5,1.5 M13,4 l-1.5,1.5", width=1.8)
        glare(canvas, -2 - 4j, 1.05, RED)
        glare(canvas, 16 - 4j, 1, RED, -0.8)


def tree_demon(canvas):
    """It has a jackal's jaws and keeps ghost fires, since the jackal king and a wronged spirit share its picture."""
    bark = "#54463f"
    for crown in ("50,50 62,36 82,32", "92,26 112,24 134,38"):
        canvas.shape(
            ribbon(crown, 18, 24, 16) + tufts(crown, 16, 11, -110, 3) + tufts(crown, 16, 10, 100, 4), shaded(GREEN), 4
        )
    limbs = (
        ("98,160 98,120 102,82", 52, 44, 52),
        ("88,70 76,52 60,44", 18, 11, 3),
        ("108,66 114,46 108,28", 18, 11, 3),
        ("114,50 128,44 136,32", 8, 6, 1),
        ("84,112 52,116 36,94", 20, 13, 9),
        ("114,122 144,136 164,122", 20, 13, 9),
        ("86,164 64,180 36,186", 26, 14, 1),
        ("110,164 132,180 162,186", 26, 14, 1),
        ("98,166 96,180 86,189", 24, 15, 2),
    )
    twigs = tufts("30,98 36,92 43,93", 22, 6, -85, 8) + tufts("161,117 167,121 166,128", 22, 6, -80, 8)
    with canvas.marked("".join(ribbon(*limb) for limb in limbs) + twigs, bark, 5):
        canvas.strokes(
            "84,120 86,146 72,174; 98,132 96,154 98,176; 112,134 110,156 128,178; 84,70 81,88 84,106", svg.INK, 2.2
        )
        canvas.strokes("91,124 91,146 84,166; 106,136 104,152 110,170; 122,128 142,133 158,124", lit(BROWN, 0.4), 1.6)
        canvas.glow(80 + 168j, 14, LIME, 0.5)
    canvas.shape("M96,100 L144,96 L136,120 L102,116Z", MAW, 0)
    canvas.glow(116 + 108j, 13, _GHOST_FIRE)
    fangs(canvas, "133,119 123,118 113,116", -8, 5)
    canvas.shape(ribbon("98,114 118,122 137,122", 12, 9, 5), bark)
    fangs(canvas, "140,99 131,101 122,102 112,102", 9, 5)
    canvas.shape(ribbon("100,96 124,95 144,94", 13, 14, 10), lit(bark, 0.08))
    canvas.ball(146 + 92j, 3.5, shaded(bark, 0.7))
    for eye, stretch in ((98 + 80j, 1), (120 + 79j, -0.8)):
        canvas.glow(eye, 14, _GHOST_FIRE, 0.6)
        glare(canvas, eye, 1.4, _GHOST_FIRE, stretch)
    flame(canvas, 166 + 78j, 1, _GHOST_FIRE)
    flame(canvas, 30 + 156j, 0.8, _GHOST_FIRE)
