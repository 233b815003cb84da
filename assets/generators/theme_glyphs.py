"""The gold glyphs of the bars, tabs and common actions, and the window's icon."""

from svg import GOLD, ICON_SIZE, PAPER, VERMILION, icon, linear_gradient
from theme import FOLDER, box, circle, picture, shape

SIZE = 48

#: Each glyph's shape in the icon set.
ICONS = {
    "gem": "cut-diamond",
    "power": "fist",
    "rank": "podium-winner",
    "sign_in": "calendar",
    "notice": "scroll-unfurled",
    "settings": "cog",
    "battle": "crossed-swords",
    "map": "treasure-map",
    "role": "kimono",
    "training": "meditation",
    "manor": "pagoda",
    "sect": "yin-yang",
    "bag": "swap-bag",
    "equipment": "lamellar",
    "skill": "open-book",
    "dismantle": "anvil-impact",
    "alchemy": "cauldron",
    "escort": "old-wagon",
    "wheel": "cartwheel",
    "achievement": "laurels-trophy",
    "storage": "locked-chest",
    "atlas": "book-pile",
    "meridian": "inner-self",
    "advert": "film-projector",
    "lock": "padlock",
    "unlock": "padlock-open",
    "star": "round-star",
    "clock": "hourglass",
    "gift": "present",
    "sound": "speaker",
    "music": "musical-notes",
    "refresh": "clockwise-rotation",
    "search": "magnifying-glass",
    "person": "person",
}

#: Signs so simple that they are drawn here as strokes, all of one weight.
STROKES = {
    "plus": "M24 9V39M9 24H39",
    "minus": "M9 24H39",
    "close": "M12 12L36 36M36 12L12 36",
    "check": "M9 25L20 36L40 12",
    "arrow_left": "M31 9L16 24L31 39",
    "arrow_right": "M17 9L32 24L17 39",
    "arrow_up": "M9 31L24 16L39 31",
    "arrow_down": "M9 17L24 32L39 17",
    "help": "M15 16c0-11 18-11 18 0c0 7-9 6-9 14M24 40v0.1",
}

_GILDING = [(0, "#fbeebe"), (0.5, "#e2bf6e"), (1, "#b48a42")]


def gilded(name):
    return f'<g transform="scale({SIZE / ICON_SIZE})">{icon(name, "url(#gilding)")}</g>'


def glyph(body):
    # The gradient is given in user units because a level stroke has a bounding box of no height.
    pen = linear_gradient("pen", _GILDING, end=(0, SIZE)).replace("id=", 'gradientUnits="userSpaceOnUse" id=')
    return picture(SIZE, SIZE, body, defs=linear_gradient("gilding", _GILDING) + pen, density=3)


def cash_coin():
    """Round as heaven, with a hole square as earth."""
    hole = "M18.5 18.5h11v11h-11Z"
    relief = circle(24, 18) + "M16 16h16v16h-16ZM20.5 11h7M20.5 37h7M11 20.5v7M37 20.5v7"
    return shape(circle(24, 22) + hole, "url(#gilding)", extra='fill-rule="evenodd"') + shape(relief, stroke="#7a5420", width=1.6)


def window_icon():
    """A sword before a red sun and dark peaks, in a lacquer frame."""
    sword = (
        shape("M64 12l5 10V84H59V22Z", "#f7f3e8", "#1b1511", 1.5)
        + shape("M64 20V84", stroke="#9aa3a6", width=1.2)
        + shape("M61 90h6v18h-6Z", "#7d2018", "#1b1511", 1.5)
        + shape("M49 81q15 6 30 0q-1 11-15 11t-15-11ZM59 111a5 5 0 1 0 10 0a5 5 0 1 0-10 0Z", "url(#gold)", "#1b1511", 1.5)
    )
    body = (
        shape(box(128, 128, 3, 16), PAPER)
        + f'<g transform="translate(0 -10)">{shape(circle(64, 35), VERMILION)}</g>'
        + shape("M4 84L24 60L44 86L64 76L84 88L106 56L124 80V110H4Z", "#5d7268")
        + shape("M4 102L30 82L58 104L92 84L124 104V110q0 14-14 14H18q-14 0-14-14Z", "#221c17")
        + sword
        + shape(box(128, 128, 4, 16), stroke="#1b1511", width=8)
        + shape(box(128, 128, 4.5, 15), stroke=GOLD, width=2.5)
    )
    return picture(128, 128, body)


def generate(catalog):
    for name, source in ICONS.items():
        catalog.sprite(f"{FOLDER}glyph/{name}", glyph(gilded(source)))
    for name, line in STROKES.items():
        stroke = shape(line, stroke="url(#pen)", width=5.5, extra='stroke-linecap="round" stroke-linejoin="round"')
        catalog.sprite(f"{FOLDER}glyph/{name}", glyph(stroke))
    catalog.sprite(FOLDER + "glyph/coin", glyph(cash_coin()))
    catalog.sprite(FOLDER + "icon", window_icon())
