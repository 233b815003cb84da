"""Snakes, and the beasts of pond and sea."""

import svg

from .canvas import lit, shaded
from .creature import fangs, flame, glare, gloss, talons
from .geometry import oval, path, points, ribbon, stations, tufts
from .palette import BLACK, BONE, CREAM, GOLD, ICE, LIME, MAW, OCHRE, OLIVE, ORANGE, PURPLE, RED, ROSE, SKY, TEAL, WHITE

_NECK = "100,164 118,140 110,112 100,84 112,62 130,60"


def _scaly(canvas, curve, widths, skin, belly, rings=None):
    """A length of a serpent: belly plates down one side, and either rings or scales."""
    track = stations(curve, widths)
    with canvas.marked(ribbon(curve, *widths), skin, 4):
        for point, along, width in track[3::6] if rings else ():
            across = along * width * 0.5j
            canvas.trim(path("M{} Q{} {}", point + across, point + along * 4, point - across), rings, 4.5)
        for index, (point, along, width) in enumerate(() if rings else track[::2]):
            scale = point - along * width * (0.08j + index % 2 * 0.22j)
            canvas.line(
                path("M{} Q{} {}", scale + along * 3j, scale - along * 5, scale - along * 3j), lit(skin, 0.45), 1, 0.7
            )
        edge = [(point + along * width * 0.42j, along * width * 0.2j) for point, along, width in track]
        canvas.fill(ribbon([point for point, _ in edge[::5]], *(abs(half) * 2 for _, half in edge[::5])), belly)
        canvas.line(
            "".join(path("M{} L{}", point - half, point + half) for point, half in edge[::2]), shaded(belly, 0.6), 0.8
        )


def _coils(canvas, skin, belly, girth, rings=None):
    """A rearing neck behind two turns of the body, the lower one running out into the tail."""
    _scaly(canvas, _NECK, [girth] * 3 + [girth * 0.9, girth * 0.8, girth * 0.8], skin, belly, rings)
    low = 188 - girth / 2
    turn = f"14,{low - 42} 18,{low - 18} 46,{low - 3} 100,{low} 148,{low - 7}"
    _scaly(canvas, turn, [0, girth * 0.45, girth * 0.85, girth, girth], skin, belly, rings)
    high = low - girth * 0.75
    _scaly(canvas, f"66,{high - 9} 88,{high - 1} 114,{high} 137,{high - 8}", [girth] * 4, skin, belly, rings)


def _snake_head(canvas, skin, belly, iris):
    canvas.shape("M-2,2 L32,0 L27,24 L0,14Z", MAW, 0)
    canvas.trim("M8,11 Q26,10 36,16 l8,-2 m-8,2 l6,6", RED, 1.6)
    canvas.shape(ribbon("-8,8 10,19 27,25", 16, 9, 5), belly, 2)
    fangs(canvas, "29,2 21,3", 12)
    canvas.shape("M-16,0 C-16,-20 8,-21 22,-12 Q38,-8 35,1 Q20,6 6,5 Q-2,8 -4,14 Q-16,12 -16,0Z", skin)
    gloss(canvas, "-8,-11 2,-15 14,-13", 2.4)
    canvas.line("M29,-5 l1.5,1", width=1.5)
    glare(canvas, 11 - 5j, 1.05, iris)


def ringed_snake(canvas):
    _coils(canvas, RED, CREAM, 20, GOLD)
    with canvas.at(132 + 60j, 8):
        _snake_head(canvas, RED, CREAM, GOLD)


def cobra(canvas):
    with canvas.marked("M116,40 C66,36 56,92 104,130 H122 C150,100 152,50 116,40Z", OLIVE, 4):
        canvas.shape("M114,52 C80,50 74,92 108,124 H118 C140,98 140,58 114,52Z", GOLD, 4, 0.5)
        canvas.strokes("80,74 108,82 140,76; 84,90 110,98 138,91; 92,105 112,112 130,106", BLACK, 4.5, 0.8)
    _coils(canvas, OLIVE, CREAM, 23)
    with canvas.at(128 + 56j, 10, 1.05):
        _snake_head(canvas, OLIVE, CREAM, RED)


def python(canvas):
    skin, belly = "#3a3a52", "#a99cc0"
    _scaly(canvas, "72,150 52,124 68,104 98,114", [26] * 4, skin, belly)
    _coils(canvas, skin, belly, 32)
    with canvas.at(130 + 56j, 12, 1.35):
        _snake_head(canvas, skin, belly, RED)


def _waves(canvas):
    crests = "M14,186 Q22,184 28,172 Q34,160 46,164 Q38,172 48,177 Q62,178 68,168 Q76,158 86,164 Q78,172 90,177"
    crests += " Q106,179 114,168 Q122,158 132,164 Q124,172 136,177 Q150,178 156,168 Q166,158 174,166 Q166,176 186,186"
    with canvas.marked(f"{crests} Q100,196 14,186Z", SKY):
        canvas.line(crests, WHITE, 5)
        canvas.strokes("40,184 56,186 72,181; 88,185 104,187 120,181; 134,184 148,185 162,180", ICE, 2, 0.9)


def flood_dragon(canvas):
    hump = "18,112 20,140 36,156 52,132 70,134 76,176"
    neck = "106,176 124,144 104,112 94,82 108,60 126,58"
    canvas.shape(
        tufts("44,132 62,120 78,132", 16, 10, -100) + tufts("110,140 92,112 82,80 100,50", 19, 12, -105), ORANGE, 2
    )
    canvas.shape(tufts("12,116 24,112", 20, 9, -80, 3), ORANGE, 2)
    _scaly(canvas, hump, [5, 12, 17, 20, 22, 22], TEAL, CREAM)
    _scaly(canvas, neck, [32, 32, 30, 27, 25, 24], TEAL, CREAM)
    canvas.shape(ribbon("114,122 136,130 152,118", 14, 10, 10), TEAL)
    talons(canvas, "152,111 156,115 155,121")
    with canvas.at(130 + 56j, 8, 1.25):
        canvas.shape(ribbon("0,-14 -10,-27 -27,-33", 6, 5, 1) + ribbon("-8,-25 -7,-32 -10,-38", 4, 3, 1), GOLD, 1)
        canvas.shape(tufts("-8,-10 -14,4 -4,16 12,22", 15, 9, 65), ORANGE, 1.5)
        _snake_head(canvas, TEAL, CREAM, GOLD)
        canvas.trim("M30,-6 C40,-22 44,-6 46,-20", GOLD, 1.2)
    _waves(canvas)


def shark(canvas):
    skin = "#54799c"
    canvas.shape("M84,84 Q82,56 66,42 Q104,48 118,74Z", shaded(skin, 0.15))
    canvas.shape("M44,140 Q22,136 10,112 Q36,116 48,128 L56,146 Q46,160 26,166 Q32,150 44,140Z", shaded(skin, 0.15))
    with canvas.marked("M40,138 C58,76 124,54 188,80 C186,104 166,132 132,140 Q86,150 46,148Z", skin, 4):
        canvas.fill("M192,86 Q150,86 122,106 Q90,134 44,146 V160 H192Z", WHITE)
        canvas.fill("M44,146 Q130,146 178,110 V160 H44Z", SKY, 0.35)
        canvas.strokes("104,92 102,102 106,112; 111,88 109,99 113,109; 97,97 95,106 99,115", svg.INK, 1.8, 0.7)
        gloss(canvas, "76,96 104,78 140,74")
        with canvas.marked("M126,110 Q150,94 182,96 Q168,130 140,126 Q130,122 126,110Z", MAW, 0):
            fangs(canvas, "136,104 145,100 154,97 163,96 172,95", 10, 7)
            fangs(canvas, "140,127 149,127 158,123 166,117", -9, 7)
    canvas.shape("M92,122 Q90,146 76,158 Q106,152 116,124Z", skin)
    glare(canvas, 146 + 83j, 1.25, RED)
    _waves(canvas)


def turtle(canvas):
    skin, shell = "#7aa070", "#3f5f58"
    canvas.shape(ribbon("36,158 20,158 8,144", 14, 9, 0), skin)
    canvas.shape(ribbon("66,156 72,180", 20, 18) + ribbon("130,152 144,179", 20, 19), shaded(skin))
    _scaly(canvas, "116,150 140,142 152,116", [30, 26, 23], skin, CREAM)
    for foot in (42, 110):
        canvas.shape(ribbon([foot + 8 + 154j, foot + 178j], 26, 21), skin, 4)
        talons(canvas, f"{foot + 7},181 {foot + 1},182 {foot - 5},182")
    canvas.shape(tufts("38,122 58,98 88,92 118,108", 20, 14, -95, 6), BONE)
    with canvas.marked("M26,152 C26,72 130,68 136,148 Q82,168 26,152Z", shell, 6):
        plates = "M66,110 L92,106 L104,126 L92,144 L66,145 L55,128Z M66,110 L58,96 M92,106 L98,92 M104,126 L132,120"
        plates += " M92,144 L98,160 M66,145 L60,160 M55,128 L28,126"
        canvas.glow(80 + 127j, 24, ORANGE, 0.55)
        canvas.trim(plates, ORANGE, 2)
        gloss(canvas, "100,100 114,108 122,120")
    with canvas.marked(ribbon("26,151 80,161 135,148", 10, 12, 10), OCHRE):
        canvas.line("".join(f"M{x},142 v28" for x in range(38, 134, 14)), width=0.9, opacity=0.6)
    with canvas.at(154 + 110j, 4):
        canvas.shape(ribbon("-4,10 10,16 23,15", 14, 10, 4), CREAM)
        canvas.shape("M-16,0 C-16,-22 12,-22 24,-9 Q33,-2 28,13 L22,6 Q8,10 0,7 Q-14,16 -16,0Z", skin)
        glare(canvas, 9 - 5j, 1.15, ORANGE)


def toad(canvas):
    skin = "#6f9440"
    canvas.shape(ribbon("138,140 152,162 148,182", 17, 13, 10) + tufts("146,178 148,186", 18, 7, -75), shaded(skin))
    body = ribbon("76,146 104,128 128,114", 72, 78, 60) + oval(140 + 112j, 29, 20)
    body += oval(112 + 84j, 15) + oval(143 + 85j, 13)
    with canvas.marked(body, skin, 6):
        canvas.shape("M172,114 Q136,128 108,116 Q100,150 84,186 H172Z", CREAM, 5, 0.4)
        canvas.strokes("114,138 130,142 148,136; 108,150 122,154 138,150", width=1.4)
        canvas.strokes("170,110 136,122 102,111", svg.INK, 3.6, 1)
        for index, wart in enumerate(points("60,122 74,110 90,101 76,126 92,116 48,138 88,133")):
            canvas.ball(wart, 5 - index % 3, PURPLE)
    canvas.line("M152,101 l1,1 M161,100 l1,1", width=2.2)
    with canvas.marked(ribbon("50,170 72,154", 32, 28), skin, 4):
        canvas.strokes("46,160 52,166 54,176; 58,150 64,156 66,166", PURPLE, 4, 0.6)
    canvas.shape(ribbon("46,182 72,183", 11, 9) + tufts("70,179 72,187", 18, 7, -72), skin)
    canvas.shape(ribbon("104,140 100,164 112,182", 19, 14, 10) + tufts("110,178 112,187", 19, 7, -75), skin)
    glare(canvas, 113 + 85j, 1.7, ORANGE)
    glare(canvas, 145 + 86j, 1.45, ORANGE, -0.85)
    flame(canvas, 180 + 100j, 0.8, LIME)
    flame(canvas, 62 + 92j, 0.7, svg.mix(PURPLE, ROSE, 0.3))
