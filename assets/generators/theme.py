"""The frames and controls of the interface: black lacquer, gold inlay, vermilion and jade.

Nearly all are nine-slice pictures, so ornament stays inside the corners and whatever lies between them varies along
one axis only.
"""

import math
import random

from catalog import Picture
from svg import GOLD, JADE, PAPER, VERMILION, darker, document, lighter, linear_gradient, radial_gradient

FOLDER = "prefab_p/theme/"

BRONZE = "#7a6238"
AZURE = "#3a78a8"
AMBER = "#d9a441"

#: The paints that any picture of the theme may name.
PAINTS = (
    linear_gradient("gold", [(0, "#f6e3a6"), (0.45, GOLD), (1, "#97733a")])
    + linear_gradient("lacquer", [(0, "#30261e"), (0.3, "#251d18"), (1, "#191310")])
    + linear_gradient("sheen", [(0, "#ffe2b0", 0.13), (0.5, "#ffe2b0", 0)])
    + '<filter id="blur2" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="2"/></filter>'
    + '<filter id="blur7" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="7"/></filter>'
)


def picture(width, height, body, border=0, defs="", **options):
    """`border` is one inset for all sides, or (left, top, right, bottom)."""
    insets = border if isinstance(border, tuple) else (border,) * 4
    return Picture(document(width, height, body, PAINTS + defs), border=insets, **options)


def shape(outline, fill="none", stroke="none", width=1, extra=""):
    return f'<path d="{outline}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" {extra}/>'


def faint(opacity):
    return f'opacity="{opacity}"'


def box(width, height, inset, radius, notched=False):
    """The outline of a rectangle whose corners are rounded, or bitten out as on a lacquer tray."""
    left, top, right, bottom = inset, inset, width - inset, height - inset
    arc = f"A{radius} {radius} 0 0 {0 if notched else 1}"
    return (
        f"M{left + radius} {top}H{right - radius}{arc} {right} {top + radius}V{bottom - radius}"
        f"{arc} {right - radius} {bottom}H{left + radius}{arc} {left} {bottom - radius}V{top + radius}"
        f"{arc} {left + radius} {top}Z"
    )


def circle(center, radius):
    arc = f"a{radius} {radius} 0 1 0"
    return f"M{center - radius} {center}{arc} {2 * radius} 0{arc} {-2 * radius} 0Z"


def diamond(x, y, radius):
    return f"M{x - radius} {y}l{radius} {-radius}l{radius} {radius}l{-radius} {radius}Z"


def in_corners(width, height, ornament):
    """An ornament drawn for the top left corner, mirrored into all four."""
    return "".join(
        f'<g transform="translate({width * right} {height * low}) scale({1 - 2 * right} {1 - 2 * low})">{ornament}</g>'
        for right in (0, 1)
        for low in (0, 1)
    )


def fret_border(size, inset, step, color, width):
    """A line inside a square frame that ties itself into a key-fret knot at each corner."""
    run = size / 2 - inset
    knot = f"M0 {run}V{3 * step}H{2 * step}V0H0V{2 * step}H{3 * step}V0H{run}"
    line = f'<g transform="translate({inset} {inset})">{shape(knot, stroke=color, width=width)}</g>'
    return in_corners(size, size, line)


def cloud(color, width):
    """An auspicious cloud in outline, about 110 by 44 units."""
    curls = (
        "M34 28a5 5 0 1 1 5-6a10 10 0 0 1-11 12a12 12 0 0 1-3-23a16 16 0 0 1 30-3a12 12 0 0 1 19 11"
        "a9 9 0 0 1-9 9a5 5 0 0 1-2-10M74 21c12-2 16 8 36 6c-14 12-30 6-42 12c-12 5-24 3-32-5M17 27c-6 1-9 6-17 6c8 7 20 6 26 1"
    )
    return shape(curls, stroke=color, width=width, extra='stroke-linecap="round" stroke-linejoin="round"')


# Surfaces


def panel(ornate):
    size = 128
    body = shape(box(size, size, 1, 5), "url(#lacquer)", "#0b0806", 2, 'fill-opacity="0.96"')
    body += shape(box(size, size, 1.75, 4), stroke="url(#gold)" if ornate else BRONZE, width=1.5 if ornate else 1.25)
    if ornate:
        body += f'<g {faint(0.5)}>{fret_border(size, 6.5, 3.5, GOLD, 1)}</g>'
    return picture(size, size, body, 24)


def dialog():
    """The frame proper lies 24 units inside the picture; the margin holds its shadow."""
    size = 224
    bracket = shape("M22 62V27q0-5 5-5H62l-6 5H31q-4 0-4 4V56Z", "#e3c47a", "#3a2a12", 0.75)
    body = (
        shape(box(size, size, 19, 10), "#000", extra=f'filter="url(#blur7)" {faint(0.75)}')
        + shape(box(size, size, 24, 5), "url(#face)", "#0b0806", 4)
        + shape(box(size, size, 24.5, 5), stroke="url(#gold)", width=2)
        + f'<g {faint(0.6)}>{fret_border(size, 33, 4.5, GOLD, 1.2)}</g>'
        + in_corners(size, size, bracket)
    )
    return picture(size, size, body, 68, linear_gradient("face", [(0, "#382a20"), (0.35, "#29201a"), (1, "#1b1511")]))


def plaque(color):
    """A name board with pointed ends."""

    def outline(inset):
        left, right, top, bottom = 4 + inset * 1.5, 188 - inset * 1.5, 3 + inset, 53 - inset
        return (
            f"M34 {top}H158Q{right - 14} {top} {right - 13} {top + 9}Q{right - 4} {top + 11} {right - 4} 23L{right} 28"
            f"L{right - 4} 33Q{right - 4} {bottom - 11} {right - 13} {bottom - 9}Q{right - 14} {bottom} 158 {bottom}"
            f"H34Q{left + 14} {bottom} {left + 13} {bottom - 9}Q{left + 4} {bottom - 11} {left + 4} 33L{left} 28"
            f"L{left + 4} 23Q{left + 4} {top + 11} {left + 13} {top + 9}Q{left + 14} {top} 34 {top}Z"
        )

    body = (
        shape(outline(0), "url(#face)", "#0b0806", 5)
        + shape(outline(0), "url(#sheen)", "url(#gold)", 2)
        + shape(outline(4.5), stroke=GOLD, width=0.8, extra=faint(0.55))
        + shape(diamond(29, 28, 3.5) + diamond(163, 28, 3.5), "url(#gold)")
    )
    return picture(192, 56, body, (44, 0, 44, 0), glaze(color))


def glaze(color, pressed=False):
    """The paint "face": a lacquer that is lit from above, or shaded when pushed in."""
    if pressed:
        return linear_gradient("face", [(0, darker(color, 0.5)), (1, darker(color, 0.25))])
    return linear_gradient("face", [(0, lighter(color, 0.04)), (0.5, darker(color, 0.14)), (1, darker(color, 0.42))])


def well(edge="#4a3c28", radius=6):
    size = 48
    shade = linear_gradient("face", [(0, "#000000", 0.62), (0.16, "#050302", 0.42), (1, "#050302", 0.42)])
    return picture(size, size, shape(box(size, size, 0.75, radius), "url(#face)", edge, 1.2), 14, shade)


def card(selected):
    size = 64
    colors = ("#5c3a22", "#38231a") if selected else ("#3a2f25", "#2a211b")
    body = shape(box(size, size, 1, 5), "url(#face)", "url(#gold)" if selected else "#54442c", 2 if selected else 1)
    body += shape(f"M7 2.5H{size - 7}", stroke="#fff", extra=faint(0.08))
    if selected:
        body += in_corners(size, size, shape("M5.5 14V5.5H14", stroke="#f0d68e", width=1.2))
    return picture(size, size, body, 16, linear_gradient("face", [(0, colors[0]), (1, colors[1])]))


def paper():
    size = 128
    stain = radial_gradient("face", [(0.55, lighter(PAPER, 0.2)), (1, "#d5c092")], radius=0.75)
    body = shape(box(size, size, 1, 3), "url(#face)", BRONZE, 1.5)
    return picture(size, size, body + f'<g {faint(0.55)}>{fret_border(size, 8, 3.5, "#8a4a2c", 1)}</g>', 26, stain)


def scroll():
    """A hand scroll, unrolled between two rods."""
    width, height = 192, 160
    defs = (
        linear_gradient("face", [(0, "#cdb787"), (0.2, PAPER), (0.5, "#efe4c8"), (0.8, PAPER), (1, "#cdb787")], end=(1, 0))
        + linear_gradient("roll", [(0, "#8f7748"), (0.4, "#f3e8cb"), (1, "#86693c")], end=(1, 0))
        + linear_gradient("rod", [(0, "#3a120d"), (0.4, "#a5402e"), (1, "#2c0d09")], end=(1, 0))
    )
    quarter = (
        shape("M12 14H96V24H12Z", "#35594c")
        + shape("M12 24.5H96", stroke=GOLD)
        + shape("M12 29.5H96", stroke="#8a4a2c", width=0.8, extra=faint(0.5))
        + shape("M6 4q0-3 6-3t6 3V12H6Z", "url(#rod)")
        + shape("M3 8H21V12H3Z", "url(#gold)")
        + shape("M1 12H23V81H1Z", "url(#roll)")
    )
    sheet = shape(f"M12 14H{width - 12}V{height - 14}H12Z", "url(#face)")
    return picture(width, height, sheet + in_corners(width, height, quarter), (48, 34, 48, 34), defs)


def ridge(chance, base, height):
    """The outline of a mountain range across the screen."""
    waves = [(chance.uniform(0.7, 1.3) * 2**octave / 150, chance.uniform(0, 6), 0.5**octave) for octave in range(5)]
    points = (
        f"{x} {base - height * sum(share * (1 - abs(math.sin(x * rate + phase))) for rate, phase, share in waves):.1f}"
        for x in range(0, 1281, 8)
    )
    return "M0 720L" + "L".join(points) + "L1280 720Z"


def page():
    """Mountains and clouds in gold dust on black lacquer, quiet enough to read over."""
    chance = random.Random(11)
    defs = radial_gradient("face", [(0, "#33271f"), (1, "#14100d")], (0.5, 0.3), 0.85)
    defs += linear_gradient("mist", [(0, "#5a4830", 0.55), (0.45, "#1d1713", 0.9), (1, "#14100d")])
    body = shape("M0 0H1280V720H0Z", "url(#face)")
    for x, y, scale in [(40, 150, 1.5), (330, 90, 1.1), (640, 190, 1.3), (930, 100, 1.7), (1130, 250, 1.2)]:
        body += f'<g transform="translate({x} {y}) scale({scale})" {faint(0.1)}>{cloud(GOLD, 1.2)}</g>'
    for base, height in [(540, 130), (620, 100), (700, 80)]:
        body += shape(ridge(chance, base, height), "url(#mist)", GOLD, 1, 'stroke-opacity="0.16"')
    return picture(1280, 720, body, defs=defs, density=1.5, opaque=True)


def screen_bar(height, edge_on_top):
    """The band along the top or bottom of the screen; its gold edge faces the page."""
    meander = "".join(f"M{x} 13V7h11v6h-7v-3h4M{x} 13h14" for x in range(0, 1280, 14))
    defs = linear_gradient("face", [(0, "#30251d"), (1, "#100c0a")])
    defs += linear_gradient("edge", [(0, BRONZE), (0.5, "#f6e3a6"), (1, BRONZE)], end=(1, 0))
    body = shape(f"M0 0H1280V{height}H0Z", "url(#face)") + shape("M0 0H1280V2H0Z", "url(#edge)")
    body += shape("M0 2H1280V3.5H0Z", "#0b0806") + shape(meander, stroke=GOLD, width=0.9, extra=faint(0.13))
    flip = "" if edge_on_top else f'transform="translate(0 {height}) scale(1 -1)"'
    return picture(1280, height, f"<g {flip}>{body}</g>", defs=defs)


def fading_band(height, color, opacity, edged):
    """A strip that fades out at both ends."""

    def fade(name, tint, strength):
        return linear_gradient(name, [(0, tint, 0), (0.25, tint, strength), (0.75, tint, strength), (1, tint, 0)], end=(1, 0))

    body = shape(f"M0 0H256V{height}H0Z", "url(#face)")
    if edged:
        body += shape(f"M0 0H256V1H0ZM0 {height - 1}H256V{height}H0Z", "url(#edge)")
    insets = (0, 2, 0, 2) if edged else 0
    return picture(256, height, body, insets, fade("face", color, opacity) + fade("edge", GOLD, 0.8))


# Controls


def button(color, edge="url(#gold)", pressed=False):
    width, height = 96, 56
    outline = box(width, height, 2, 6, notched=True)
    body = (
        shape(outline, "url(#face)", "#0b0806", 4, 'stroke-opacity="0.7"')
        + shape(outline, "url(#face)")
        + shape(outline, "none" if pressed else "url(#sheen)", edge, 1.6)
        + shape(box(width, height, 5.5, 6, notched=True), stroke=edge, width=0.7, extra=faint(0.45))
    )
    return picture(width, height, body, 14, glaze(color, pressed))


def round_button(color, pressed=False):
    body = (
        shape(circle(24, 21.5), "url(#face)", "#0b0806", 5)
        + shape(circle(24, 21.5), "none" if pressed else "url(#sheen)", "url(#gold)", 2)
        + shape(circle(24, 17.5), stroke=GOLD, width=0.7, extra=faint(0.45))
    )
    return picture(48, 48, body, defs=glaze(color, pressed), density=3)


def side_tab(on):
    """A slip whose point, when it is on, aims at the page beside it."""
    outline = "M6 2H80q4 0 4 4V22l10 10l-10 10V58q0 4-4 4H6q-4 0-4-4V6q0-4 4-4Z" if on else box(86, 64, 2, 4)
    body = shape(outline, "url(#face)") + shape(outline, "url(#sheen)" if on else "none", "url(#gold)" if on else "#5d4b2e", 1.5)
    if on:
        body += shape("M7.5 16V7.5H16M7.5 48V56.5H16", stroke="#f0d68e", extra=faint(0.8))
    return picture(96, 64, body, (20, 0, 20, 0), glaze(VERMILION if on else "#382d24"))


def top_tab(on):
    outline = "M1 47.5C9 46 8 2 20 2H76C88 2 87 46 95 47.5Z"
    body = shape(outline, "url(#face)") + shape(outline, "url(#sheen)" if on else "none", "url(#gold)" if on else "#5d4b2e", 1.4)
    return picture(96, 48, body, (24, 0, 24, 0), glaze(VERMILION if on else "#382d24"))


def bottom_tab_glow():
    defs = radial_gradient("face", [(0, "#d2452f"), (0.55, "#8d241a", 0.75), (1, "#5a150f", 0)], (0.5, 1), 0.5)
    defs += linear_gradient("edge", [(0, GOLD, 0), (0.5, "#fff3c8"), (1, GOLD, 0)], end=(1, 0))
    body = '<rect width="192" height="152" y="-76" fill="url(#face)"/><rect width="192" height="3" fill="url(#edge)"/>'
    body += shape("M86 0H106L96 9Z", "url(#gold)") + '<rect width="192" height="2" y="74" fill="url(#edge)"/>'
    return picture(192, 76, body, defs=defs)


def tick_box(outline):
    return picture(32, 32, shape(outline, "#0f0b09", "#a88a4e", 1.6), density=3)


def tick():
    stroke = "M6 16l7 8C17 15 22 8 30 3C23 10 18 18 14 28L12 28Z"
    return picture(32, 32, shape(stroke, "#ffe9a8", "#ffe9a8", 1.6, 'stroke-linejoin="round"'), density=3)


def knob():
    """A jade disc in a gold mount."""
    stone = radial_gradient("face", [(0, "#b9e6cf"), (0.55, "#56a184"), (1, darker(JADE, 0.3))], (0.4, 0.3), 0.75)
    body = shape(circle(16, 13.5), "url(#face)", "#0b0806", 4.5) + shape(circle(16, 13.5), stroke="url(#gold)", width=2.2)
    return picture(32, 32, body + shape(circle(16, 3.5), "#1b1511", "url(#gold)", 1.3), defs=stone, density=3)


def bar_fill(color):
    stops = [(0, lighter(color, 0.3)), (0.45, color), (1, darker(color, 0.35))]
    return picture(32, 20, shape(box(32, 20, 0, 3), "url(#face)"), (4, 3, 4, 3), linear_gradient("face", stops))


def rounded(width, height, radius, fill, stroke="none", extra=""):
    return picture(width, height, shape(box(width, height, 0.6, radius - 0.6), fill, stroke, 1.2, extra), radius)


def slot_frame():
    """White, so that a tint gives the rim and the glow inside it the item's quality."""
    size = 84
    glow = radial_gradient("face", [(0, "#ffffff", 0.3), (0.65, "#ffffff", 0.1), (1, "#ffffff", 0.04)], radius=0.6)
    body = shape(box(size, size, 1.5, 6), "url(#face)", "#fff", 1.6, 'stroke-opacity="0.8"')
    return picture(size, size, body + in_corners(size, size, shape("M5.5 14V5.5H14", stroke="#fff", extra=faint(0.6))), 16, glow)


def slot_selection():
    size = 96
    bracket = shape("M4 26V9q0-5 5-5H26", stroke="#ffe9a8", width=3, extra='stroke-linecap="round"')
    halo = shape(box(size, size, 6, 7), stroke="#ffc94d", width=4, extra='filter="url(#blur2)"')
    return picture(size, size, halo + in_corners(size, size, bracket), 30)


def flourish():
    """The ornament to the left of a heading; mirrored, it stands on the right."""
    defs = linear_gradient("face", [(0, GOLD, 0), (1, GOLD)], end=(1, 0))
    body = '<rect y="7.4" width="76" height="1.2" fill="url(#face)"/>' + shape(diamond(76, 8, 2.5), GOLD)
    return picture(96, 16, body + shape(diamond(88, 8, 6), stroke=GOLD, width=1.2) + shape(diamond(88, 8, 2.5), GOLD), defs=defs)


def soft_glow():
    light = radial_gradient("face", [(0, "#ffffff"), (0.4, "#ffffff", 0.4), (1, "#ffffff", 0)])
    return picture(128, 128, shape(circle(64, 64), "url(#face)"), defs=light, density=1)


def generate(catalog):
    sprites = {
        "page": page(),
        "top_bar": screen_bar(68, edge_on_top=False),
        "bottom_bar": screen_bar(76, edge_on_top=True),
        "panel": panel(ornate=True),
        "panel_plain": panel(ornate=False),
        "dialog": dialog(),
        "plaque": plaque(VERMILION),
        "plaque_dark": plaque("#382d24"),
        "well": well(),
        "card": card(selected=False),
        "card_selected": card(selected=True),
        "paper": paper(),
        "scroll": scroll(),
        "band": fading_band(48, "#0b0806", 0.85, edged=True),
        "divider": fading_band(2, GOLD, 0.5, edged=False),
        "flourish": flourish(),
        "cloud": picture(114, 48, f'<g transform="translate(2 4)">{cloud("#fff", 1.6)}</g>'),
        "button_disabled": button("#4b4641", edge="#77706a"),
        "tab_side": side_tab(on=False),
        "tab_side_on": side_tab(on=True),
        "tab_top": top_tab(on=False),
        "tab_top_on": top_tab(on=True),
        "tab_bottom_on": bottom_tab_glow(),
        "checkbox": tick_box(box(32, 32, 3, 4)),
        "checkbox_on": tick(),
        "radio": tick_box(circle(16, 13)),
        "radio_on": picture(32, 32, shape(circle(16, 7.5), "url(#gold)"), density=3),
        "knob": knob(),
        "bar_track": rounded(32, 20, 5, "#0d0a08", BRONZE),
        "input": well(BRONZE),
        "input_focused": well("#f0d68e"),
        "thumb": rounded(6, 16, 3, "#fff"),
        "pill": rounded(64, 36, 18, "#090706", "#5d4b2e", 'fill-opacity="0.8"'),
        "rounded": rounded(24, 24, 6, "#fff"),
        "disc": picture(64, 64, shape(circle(32, 31.5), "#fff")),
        "glow": soft_glow(),
        "slot": rounded(84, 84, 8, "#100c0a", "#3d3222"),
        "slot_frame": slot_frame(),
        "slot_selected": slot_selection(),
    }
    for name, color in {"vermilion": VERMILION, "jade": JADE, "plain": "#43362a"}.items():
        for state, pressed in {"": False, "_pressed": True}.items():
            sprites[f"button_{name}{state}"] = button(color, pressed=pressed)
            sprites[f"round_{name}{state}"] = round_button(color, pressed)
    for name, color in {"gold": AMBER, "jade": "#3f9673", "red": "#c23b2c", "blue": AZURE}.items():
        sprites[f"bar_{name}"] = bar_fill(color)
    for name, sprite in sprites.items():
        catalog.sprite(FOLDER + name, sprite)
