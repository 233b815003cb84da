"""Small pictures of the shell: the loading screens, the red and blue marks, the lock, and the window's icon."""

import math
import random

import svg
from catalog import Picture
from items.paint import band, circle, compose, shape

FOLDER = "etc_p/"
_WIDTH, _HEIGHT = 1280, 720


def _ridge(chance, base, height, roughness=1.0):
    """The outline of a range of peaks across the picture, closed along its foot."""
    waves = [(chance.uniform(0.7, 1.3) * 2**octave / 260, chance.uniform(0, 6), 0.55**octave) for octave in range(6)]
    crest = []
    for x in range(0, _WIDTH + 1, 8):
        lift = sum(share * (1 - abs(math.sin(x * rate + phase))) ** roughness for rate, phase, share in waves)
        crest.append(f"{x} {base - height * lift:.1f}")
    return f"M0 {_HEIGHT}L" + "L".join(crest) + f"L{_WIDTH} {_HEIGHT}Z"


def _pine(x, y, size, lean):
    """A pine on a cliff: a crooked trunk and flat clouds of needles, in ink."""
    trunk = (
        f"M{x} {y}C{x + lean * 0.3 * size} {y - size * 0.4} {x - lean * 0.2 * size} {y - size * 0.7} "
        f"{x + lean * 0.5 * size} {y - size}"
    )
    body = f'<path d="{trunk}" fill="none" stroke="{svg.INK}" stroke-width="{size * 0.07:.1f}" stroke-linecap="round"/>'
    for share, spread in [(0.45, 0.55), (0.7, 0.45), (0.95, 0.35)]:
        cx = x + lean * share * size * 0.45
        cy = y - share * size
        body += (
            f'<ellipse cx="{cx:.1f}" cy="{cy:.1f}" rx="{spread * size:.1f}" ry="{spread * size * 0.22:.1f}" '
            f'fill="{svg.INK}" fill-opacity="0.85"/>'
            f'<ellipse cx="{cx + spread * size * 0.2:.1f}" cy="{cy - spread * size * 0.08:.1f}" rx="{spread * size * 0.6:.1f}" '
            f'ry="{spread * size * 0.1:.1f}" fill="#3a4a3a" fill-opacity="0.7"/>'
        )
    return body


def _swordsman(x, y, size):
    """A figure in a wide robe, seen from behind, a sword across the back."""
    s = size
    robe = f"M{x - s * 0.22} {y}Q{x - s * 0.18} {y - s * 0.55} {x - s * 0.08} {y - s * 0.72}H{x + s * 0.08}"
    robe += f"Q{x + s * 0.18} {y - s * 0.55} {x + s * 0.26} {y}Z"
    sword = f"M{x - s * 0.25} {y - s * 0.85}L{x + s * 0.28} {y - s * 0.3}"
    return (
        f'<path d="{robe}" fill="{svg.INK}"/><circle cx="{x}" cy="{y - s * 0.8}" r="{s * 0.1}" fill="{svg.INK}"/>'
        f'<path d="{sword}" stroke="{svg.INK}" stroke-width="{s * 0.035:.1f}"/>'
        f'<path d="M{x + s * 0.05} {y - s * 0.6}q{s * 0.3} {s * 0.1} {s * 0.45} {s * 0.35}" stroke="{svg.VERMILION}" '
        f'stroke-width="{s * 0.03:.1f}" fill="none"/>'
    )


def _boat(x, y, size):
    hull = f"M{x - size} {y}Q{x} {y + size * 0.35} {x + size} {y - size * 0.1}Q{x} {y + size * 0.12} {x - size} {y}Z"
    figure = f"M{x - size * 0.1} {y + size * 0.02}L{x} {y - size * 0.45}L{x + size * 0.1} {y + size * 0.04}Z"
    hat = f"M{x - size * 0.2} {y - size * 0.4}L{x} {y - size * 0.55}L{x + size * 0.2} {y - size * 0.4}Z"
    pole = f"M{x + size * 0.05} {y - size * 0.3}L{x + size * 0.8} {y + size * 0.5}"
    return (
        f'<path d="{hull}{figure}{hat}" fill="{svg.INK}"/>'
        f'<path d="{pole}" stroke="{svg.INK}" stroke-width="{size * 0.04:.1f}"/>'
    )


def _pavilion(x, y, size):
    s = size
    roof = f"M{x - s * 0.6} {y - s * 0.55}Q{x - s * 0.3} {y - s * 0.62} {x} {y - s}Q{x + s * 0.3} {y - s * 0.62} {x + s * 0.6} {y - s * 0.55}"
    roof += f"Q{x} {y - s * 0.62} {x - s * 0.6} {y - s * 0.55}Z"
    posts = "".join(f"M{x + dx * s} {y - s * 0.58}V{y}" for dx in (-0.38, -0.13, 0.13, 0.38))
    return (
        f'<path d="{roof}" fill="{svg.INK}"/><path d="{posts}" stroke="{svg.INK}" stroke-width="{s * 0.05:.1f}"/>'
        f'<path d="M{x - s * 0.5} {y}H{x + s * 0.5}" stroke="{svg.INK}" stroke-width="{s * 0.08:.1f}"/>'
    )


def _birds(chance, x, y, count):
    marks = ""
    for _ in range(count):
        bx, by, size = x + chance.uniform(-90, 90), y + chance.uniform(-40, 40), chance.uniform(6, 12)
        marks += f"M{bx - size} {by - size * 0.4}Q{bx - size * 0.4} {by - size * 0.5} {bx} {by}"
        marks += f"Q{bx + size * 0.4} {by - size * 0.6} {bx + size} {by - size * 0.5}"
    return f'<path d="{marks}" fill="none" stroke="{svg.INK}" stroke-width="2.2" stroke-linecap="round"/>'


def _seal(x, y):
    lines = f"M{x + 10} {y + 12}h26M{x + 10} {y + 26}h26M{x + 23} {y + 8}v32M{x + 10} {y + 38}h26"
    return (
        f'<rect x="{x}" y="{y}" width="46" height="46" rx="4" fill="{svg.VERMILION}" fill-opacity="0.9"/>'
        f'<path d="{lines}" stroke="#f3dcc0" stroke-width="3.5" fill="none"/>'
    )


def landscape(seed, scene):
    """An ink-wash landscape on paper: ranges fading into mist, a sun, and a near scene of `scene`."""
    chance = random.Random(seed)
    defs = svg.linear_gradient("paper", [(0, "#d9c9a3"), (0.55, "#eadfc4"), (1, "#d6c39a")])
    defs += '<filter id="mist" x="-20%" y="-50%" width="140%" height="200%"><feGaussianBlur stdDeviation="28"/></filter>'
    defs += '<filter id="wash" x="-5%" y="-5%" width="110%" height="110%"><feGaussianBlur stdDeviation="2.5"/></filter>'
    body = f'<rect width="{_WIDTH}" height="{_HEIGHT}" fill="url(#paper)"/>'
    sun_x = chance.uniform(820, 1080)
    body += f'<circle cx="{sun_x:.0f}" cy="170" r="62" fill="{svg.VERMILION}" fill-opacity="0.75"/>'
    layers = [(360, 200, "#8d9496", 0.45), (450, 220, "#5f686a", 0.6), (540, 200, "#3b4244", 0.78)]
    for index, (base, height, color, opacity) in enumerate(layers):
        name = f"range{index}"
        defs += svg.linear_gradient(name, [(0, color, opacity), (0.5, color, opacity * 0.55), (1, color, 0)])
        body += f'<path d="{_ridge(chance, base, height, 1.4)}" fill="url(#{name})" filter="url(#wash)"/>'
        body += f'<ellipse cx="{chance.uniform(200, 1080):.0f}" cy="{base + 30}" rx="520" ry="46" fill="#f4ecd8" fill-opacity="0.75" filter="url(#mist)"/>'
    body += _birds(chance, sun_x - 240, 210, 5)
    if scene == "cliff":
        cliff = "M0 720V520Q60 470 130 480Q220 430 300 470Q360 500 380 560Q420 620 520 720Z"
        body += f'<path d="{cliff}" fill="{svg.INK}" fill-opacity="0.92"/>'
        body += _pine(250, 470, 190, 1.2) + _swordsman(150, 482, 90)
    elif scene == "river":
        water = svg.linear_gradient("water", [(0, "#e8dec6"), (1, "#c9b994")])
        defs += water
        body += '<rect y="560" width="1280" height="160" fill="url(#water)"/>'
        strokes = [(chance.uniform(0, 1200), chance.uniform(580, 700), chance.uniform(40, 160)) for _ in range(30)]
        ripples = "".join(f"M{x:.0f} {y:.0f}h{w:.0f}" for x, y, w in strokes)
        body += f'<path d="{ripples}" stroke="#6d6a60" stroke-width="2" stroke-opacity="0.5"/>'
        body += _boat(760, 620, 70)
        bank = "M1280 720V560Q1180 520 1100 560Q1020 600 980 720Z"
        body += f'<path d="{bank}" fill="{svg.INK}" fill-opacity="0.9"/>' + _pine(1160, 550, 150, -1)
    else:
        peak = "M1280 720V300Q1190 250 1120 320Q1060 380 1000 470Q930 560 860 720Z"
        body += f'<path d="{peak}" fill="{svg.INK}" fill-opacity="0.9"/>'
        body += _pavilion(1150, 300, 110) + _pine(1020, 440, 130, -1)
        fall = "M1060 390Q1050 520 1040 720H1000Q1020 520 1040 390Z"
        body += f'<path d="{fall}" fill="#f2ead6" fill-opacity="0.8"/>'
    body += _seal(60, 60)
    return Picture(svg.document(_WIDTH, _HEIGHT, body, defs), density=1, opaque=True)


def _dot(color):
    """The mark on a button that has news: a glossy bead in a light rim."""
    stone = svg.radial_gradient("bead", [(0, svg.lighter(color, 0.55)), (0.6, color), (1, svg.darker(color, 0.35))], (0.38, 0.32), 0.7)
    body = f'<circle cx="12" cy="12" r="10.5" fill="{svg.INK}"/><circle cx="12" cy="12" r="9.2" fill="#fff3d6"/>'
    body += '<circle cx="12" cy="12" r="7.6" fill="url(#bead)"/><ellipse cx="10" cy="8.6" rx="3" ry="1.8" fill="#fff" fill-opacity="0.8"/>'
    return Picture(svg.document(24, 24, body, stone), density=3)


def _lock():
    hoop = "M136 250V170a120 120 0 0 1 240 0V250H326V170a70 70 0 0 0-140 0V250Z"
    body = "M96 240H416V470H96Z"
    hole = "M236 310a20 20 0 1 1 40 0q0 14-8 22l10 64h-44l10-64q-8-8-8-22Z"
    art = compose(
        [shape(hoop, "steel"), shape(body, "gold", (band(-60, 330, 572, 350), "bronze")), shape(hole, "black", contour=8)],
        side=40,
    )
    return Picture(art, density=3)


def _window_icon():
    """A vermilion seal with a gold rim and a sword across it."""
    ring = circle(256, 256, 240) + "M256 56a200 200 0 1 1 0 400a200 200 0 1 1 0-400Z"
    art = compose(
        [
            shape(circle(256, 256, 240), "vermilion"),
            shape(ring, "gold", contour=14),
            shape("broadsword", "white_jade", move="translate(76 76) scale(0.7)"),
        ],
        extra='<path d="M130 360q60 -40 120 0t120 0" fill="none" stroke="#f3dcc0" stroke-width="16" stroke-linecap="round"/>',
        side=128,
    )
    return Picture(art, density=2)


def generate(catalog):
    scenes = [(4, "cliff"), (9, "river"), (2, "peak")]
    catalog.atlas(FOLDER + "loading", {str(index + 1): landscape(*scene) for index, scene in enumerate(scenes)})
    catalog.sprite(FOLDER + "red", _dot("#d63a2a"))
    catalog.sprite(FOLDER + "blue", _dot("#2f7fd6"))
    catalog.sprite(FOLDER + "locked", _lock())
    catalog.sprite(FOLDER + "icon", _window_icon())
