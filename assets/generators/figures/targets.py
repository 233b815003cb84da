"""What a beginner practises on."""

from .canvas import lit, shaded
from .geometry import oval, ribbon
from .palette import CREAM, IRON, RED, STONE, STRAW, UMBER, WOOD


def _rope(canvas, left, right, top):
    for y in range(top, top + 12, 4):
        canvas.trim(f"M{left},{y} Q{(left + right) / 2},{y + 6} {right},{y}", STRAW, 3)


def sandbag(canvas):
    for beam in (
        "M52,84 L88,42 L94,47 L56,92Z",
        "M46,30 H58 V182 H46Z",
        "M38,36 H140 V47 H38Z",
        "M30,178 H80 V188 H30Z",
    ):
        canvas.shape(beam, WOOD)
    canvas.strokes("51,56 53,100 51,150; 66,41 96,42 130,40", UMBER, 1.4)
    canvas.ball(52 + 41j, 2.4, IRON)
    canvas.trim("M116,35 V72 M120,35 V48", STRAW, 3)
    canvas.shape("M110,78 L102,63 L112,66 L118,61 L123,66 L132,63 L124,78Z", CREAM)
    bag = "M109,77 C84,88 84,130 87,154 Q90,170 117,170 Q144,170 147,154 C150,130 150,88 125,77Z"
    with canvas.marked(bag, CREAM, 8):
        canvas.strokes("111,79 102,88 98,100; 117,79 116,88 117,97; 123,79 132,87 136,98", width=2)
        canvas.trim("M82,150 Q117,162 152,150", RED, 5)
        canvas.line(oval(120 + 122j, 16), RED, 4)
        canvas.fill(oval(120 + 122j, 6.5), RED)
        canvas.line("M95,108 v26 M92,112 h6 M92,119 h6 M92,126 h6", UMBER, 1)
    canvas.trim("M108,77 H126", RED, 4)


def wooden_post(canvas):
    canvas.shape("M62,176 Q100,166 138,176 V185 Q100,195 62,185Z", STONE)
    canvas.shape(ribbon("108,76 152,62", 11, 8), shaded(WOOD, 0.15))
    with canvas.marked("M80,42 H120 V176 Q100,184 80,176Z", WOOD, 8):
        canvas.strokes(
            "90,48 92,84 89,130; 102,66 100,110 103,172; 113,50 114,70 112,100; 93,140 91,158 93,176", UMBER, 1.5
        )
    with canvas.marked(oval(100 + 42j, 20, 7), lit(WOOD, 0.45), 0):
        canvas.line(oval(100 + 42j, 13, 4.2) + oval(100 + 42j, 6, 2), UMBER, 0.8, 0.6)
    _rope(canvas, 79, 121, 96)
    for arm in (("106,84 154,88", 12, 9), ("108,120 150,120", 12, 9), ("108,144 138,148 146,174", 13, 12, 9)):
        canvas.shape(ribbon(*arm), lit(WOOD, 0.12), 3)
    canvas.shape(ribbon("80,60 66,56 54,64 42,60", 4, 7, 7, 0) + ribbon("80,61 68,72 54,80", 4, 7, 0), RED, 1.5)
    canvas.trim("M80,59 Q100,66 120,59", RED, 6)
