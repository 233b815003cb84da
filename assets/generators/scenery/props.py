"""The things that the pages show on their own: book, drumstick, furnace, wheel, wagon, buildings and the rest."""

import math

import svg

INK = svg.INK
BRONZE = "#9a6a32"
WOOD = "#8a5a32"
LACQUER_RED = "#8e2a20"


def inked_icon(name, size, stops, outline=14, shadow=True):
    """An icon of the icon set, filled with a gradient, ink-outlined and set on a soft shadow."""
    gradient = svg.linear_gradient(f"{name}-fill", stops, (0, 0), (0.4, 1))
    scale = size / svg.ICON_SIZE
    shape = svg.icon(name, f"url(#{name}-fill)")
    ground = f'<ellipse cx="{size / 2}" cy="{size * 0.95}" rx="{size * 0.36}" ry="{size * 0.04}" fill="{INK}" fill-opacity="0.25"/>' if shadow else ""
    body = (
        f'{ground}<g transform="scale({scale:.4f})" stroke="{INK}" stroke-width="{outline}" stroke-linejoin="round" '
        f'paint-order="stroke">{shape}</g>'
    )
    return svg.document(size, size, body, gradient)


def book(size=160):
    """The sect's manual: a stitched, blue-bound book with a title slip."""
    w, h = size * 0.62, size * 0.8
    x, y = (size - w) / 2, (size - h) / 2
    stitches = "".join(f'<line x1="{x + w * 0.08:.1f}" y1="{y + h * k / 5:.1f}" x2="{x + w * 0.16:.1f}" y2="{y + h * k / 5:.1f}" stroke="{svg.GOLD}" stroke-width="2"/>' for k in range(1, 5))
    defs = svg.linear_gradient("cover", [(0, "#2c4a6a"), (1, "#1a2c44")], (0, 0), (1, 1))
    body = (
        f'<rect x="{x + 6:.1f}" y="{y + 6:.1f}" width="{w:.1f}" height="{h:.1f}" rx="4" fill="{INK}" fill-opacity="0.3"/>'
        f'<rect x="{x + 4:.1f}" y="{y + 3:.1f}" width="{w:.1f}" height="{h:.1f}" rx="3" fill="{svg.PAPER}" stroke="{INK}" stroke-width="2"/>'
        f'<rect x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}" rx="3" fill="url(#cover)" stroke="{INK}" stroke-width="3"/>'
        f'<line x1="{x + w * 0.12:.1f}" y1="{y:.1f}" x2="{x + w * 0.12:.1f}" y2="{y + h:.1f}" stroke="{INK}" stroke-width="2"/>'
        f"{stitches}"
        f'<rect x="{x + w * 0.55:.1f}" y="{y + h * 0.08:.1f}" width="{w * 0.28:.1f}" height="{h * 0.6:.1f}" fill="{svg.PAPER}" stroke="{svg.VERMILION}" stroke-width="2"/>'
        + "".join(f'<path d="M{x + w * 0.62:.1f} {y + h * (0.16 + 0.12 * k):.1f} q{w * 0.07:.1f} {h * 0.02:.1f} {w * 0.14:.1f} 0" stroke="{INK}" stroke-width="3" fill="none"/>' for k in range(4))
    )
    return svg.document(size, size, body, defs)


def wheel(size=520, segments=8):
    """The treasure wheel's disc: lacquer segments between gold spokes; the prizes are laid over it."""
    c, r = size / 2, size * 0.47
    parts = []
    for k in range(segments):
        a0, a1 = 2 * math.pi * k / segments - math.pi / 2, 2 * math.pi * (k + 1) / segments - math.pi / 2
        fill = LACQUER_RED if k % 2 == 0 else svg.LACQUER
        parts.append(
            f'<path d="M{c} {c} L{c + r * math.cos(a0):.1f} {c + r * math.sin(a0):.1f} A{r} {r} 0 0 1 {c + r * math.cos(a1):.1f} {c + r * math.sin(a1):.1f}Z" '
            f'fill="{fill}" stroke="{svg.GOLD}" stroke-width="4"/>'
        )
    studs = "".join(f'<circle cx="{c + r * 0.97 * math.cos(2 * math.pi * k / (segments * 2)):.1f}" cy="{c + r * 0.97 * math.sin(2 * math.pi * k / (segments * 2)):.1f}" r="5" fill="#fff1b8"/>' for k in range(segments * 2))
    defs = svg.radial_gradient("hub", [(0, "#fff1b8"), (1, svg.GOLD)])
    body = (
        f'<circle cx="{c}" cy="{c}" r="{r + 10}" fill="{INK}"/>'
        f'<circle cx="{c}" cy="{c}" r="{r + 6}" fill="none" stroke="{svg.GOLD}" stroke-width="8"/>'
        + "".join(parts) + studs +
        f'<circle cx="{c}" cy="{c}" r="{r * 0.16}" fill="url(#hub)" stroke="{INK}" stroke-width="4"/>'
    )
    return svg.document(size, size, body, defs)


def wheel_pointer(size=120):
    c = size / 2
    body = (
        f'<path d="M{c} 4 L{c + size * 0.2} {size * 0.7} Q{c} {size * 0.6} {c - size * 0.2} {size * 0.7}Z" fill="{svg.VERMILION}" stroke="{INK}" stroke-width="4"/>'
        f'<circle cx="{c}" cy="{size * 0.72}" r="{size * 0.17}" fill="{svg.GOLD}" stroke="{INK}" stroke-width="4"/>'
    )
    return svg.document(size, size, body)


def meridian_chart(width=560, height=520):
    """A hanging scroll of dark silk with the faint figure of a seated body; the page draws the points and channels
    over it, so that they follow the table."""
    cx, cy = width / 2, height / 2 + 10
    silk = svg.radial_gradient("silk", [(0, "#2e2720"), (0.7, "#1a1511"), (1, "#0f0c0a")], radius=0.65)
    glow = svg.radial_gradient("aura", [(0, svg.GOLD, 0.22), (1, svg.GOLD, 0)])
    defs = silk + glow + svg.linear_gradient("rod", [(0, "#3a120d"), (0.45, "#a5402e"), (1, "#2c0d09")])
    head, shoulders = cy - 150, cy - 92
    figure = (
        f'<circle cx="{cx}" cy="{head}" r="40"/>'
        f'<path d="M{cx - 92} {shoulders + 14} Q{cx} {shoulders - 18} {cx + 92} {shoulders + 14} L{cx + 76} {cy + 66} '
        f'Q{cx} {cy + 86} {cx - 76} {cy + 66}Z"/>'
        f'<path d="M{cx - 88} {shoulders + 20} Q{cx - 132} {cy + 10} {cx - 70} {cy + 92}" stroke-width="30" fill="none"/>'
        f'<path d="M{cx + 88} {shoulders + 20} Q{cx + 132} {cy + 10} {cx + 70} {cy + 92}" stroke-width="30" fill="none"/>'
        f'<path d="M{cx - 170} {cy + 150} Q{cx - 160} {cy + 70} {cx} {cy + 92} Q{cx + 160} {cy + 70} {cx + 170} {cy + 150} '
        f'Q{cx} {cy + 178} {cx - 170} {cy + 150}Z"/>'
    )
    ring = "".join(
        f'<path d="M{cx + 228 * math.cos(a):.1f} {cy + 228 * math.sin(a):.1f} A228 228 0 0 1 '
        f'{cx + 228 * math.cos(a + 0.55):.1f} {cy + 228 * math.sin(a + 0.55):.1f}" stroke="{svg.GOLD}" '
        f'stroke-opacity="0.28" stroke-width="3" fill="none"/>'
        for a in (k * math.pi / 4 + 0.12 for k in range(8))
    )
    rod = height - 30
    body = (
        f'<rect x="16" y="22" width="{width - 32}" height="{height - 44}" fill="{INK}"/>'
        f'<rect x="24" y="26" width="{width - 48}" height="{height - 52}" fill="url(#silk)" stroke="{svg.GOLD}" '
        f'stroke-opacity="0.7" stroke-width="2"/>'
        f'<rect x="34" y="36" width="{width - 68}" height="{height - 72}" fill="none" stroke="{svg.GOLD}" '
        f'stroke-opacity="0.3" stroke-width="1.5"/>'
        f'<circle cx="{cx}" cy="{cy}" r="{min(width, height) * 0.46:.0f}" fill="url(#aura)"/>'
        f"{ring}"
        f'<g fill="#4a4036" fill-opacity="0.55" stroke="#6a5c4a" stroke-opacity="0.6" stroke-width="3" '
        f'stroke-linecap="round">{figure}</g>'
        f'<rect x="0" y="6" width="{width}" height="22" rx="10" fill="url(#rod)" stroke="{INK}" stroke-width="3"/>'
        f'<rect x="0" y="{rod}" width="{width}" height="22" rx="10" fill="url(#rod)" stroke="{INK}" stroke-width="3"/>'
        + "".join(
            f'<rect x="{x}" y="{y}" width="14" height="26" rx="4" fill="{svg.GOLD}" stroke="{INK}" stroke-width="2"/>'
            for x in (-2, width - 12) for y in (4, rod - 2))
    )
    return svg.document(width, height, body, defs)


def acupoint(size=64):
    """A meridian point: a pearl in an ink ring. The pearl is white, so that the page's tint gives its state."""
    c = size / 2
    pearl = svg.radial_gradient("pearl", [(0, "#ffffff"), (0.6, "#e4e4e4"), (1, "#a8a8a8")], (0.38, 0.32), 0.7)
    body = (
        f'<circle cx="{c}" cy="{c}" r="{c - 1}" fill="{INK}"/>'
        f'<circle cx="{c}" cy="{c}" r="{c - 6}" fill="url(#pearl)"/>'
        f'<circle cx="{c}" cy="{c}" r="{c - 3.5}" fill="none" stroke="#6a5a3a" stroke-width="2"/>'
        f'<ellipse cx="{c - size * 0.12:.1f}" cy="{c - size * 0.16:.1f}" rx="{size * 0.12:.1f}" ry="{size * 0.07:.1f}" '
        f'fill="#ffffff" fill-opacity="0.7"/>'
    )
    return svg.document(size, size, body, pearl)


def channel(length=96, width=14):
    """The stretch of a channel between two points: white, bright in its middle and soft at its edges."""
    core = svg.linear_gradient("core", [(0, "#ffffff", 0), (0.3, "#ffffff", 0.5), (0.5, "#ffffff"), (0.7, "#ffffff", 0.5),
                                        (1, "#ffffff", 0)])
    return svg.document(length, width, f'<rect width="{length}" height="{width}" fill="url(#core)"/>', core)


def building(kind, size=300):
    """A manor building: walls, a curved tiled roof and a sign of its trade in front."""
    rooms = {1: 1.0, 2: 0.9, 3: 1.1, 4: 0.8, 5: 0.7, 6: 0.8, 7: 0.9, 8: 0.9, 9: 1.0, 10: 0.85, 11: 0.8, 12: 0.95}[kind]
    roof_colour = {1: LACQUER_RED, 2: "#2c4a6a", 3: "#5a4a3a", 4: "#4a5a2a", 5: "#3a4a3a", 6: svg.JADE, 7: "#4a4a50",
                   8: "#6a4a2a", 9: "#3a2a2a", 10: "#2a5a5a", 11: "#5a3a1a", 12: "#3a3a5a"}[kind]
    trade = {1: "", 2: "abacus", 3: "wooden-crate", 4: "wheat", 5: "pine-tree", 6: "herbs-bundle", 7: "stone-pile",
             8: "wood-pile", 9: "anvil", 10: "potion-ball", 11: "bow-arrow", 12: "hammer-nails"}[kind]
    w = size * 0.7 * rooms
    x0, base = (size - w) / 2, size * 0.88
    wall_top = base - size * 0.32
    body = [
        f'<ellipse cx="{size / 2}" cy="{base + 4}" rx="{w * 0.62:.0f}" ry="{size * 0.04:.0f}" fill="{INK}" fill-opacity="0.25"/>',
        f'<rect x="{x0 - 6:.0f}" y="{base - 12:.0f}" width="{w + 12:.0f}" height="14" fill="#9a9080" stroke="{INK}" stroke-width="3"/>',
        f'<rect x="{x0:.0f}" y="{wall_top:.0f}" width="{w:.0f}" height="{base - 12 - wall_top:.0f}" fill="#e4d6b4" stroke="{INK}" stroke-width="3"/>',
    ]
    for k in range(4):
        px = x0 + w * (0.06 + 0.293 * k)
        body.append(f'<rect x="{px:.0f}" y="{wall_top:.0f}" width="{w * 0.05:.0f}" height="{base - 12 - wall_top:.0f}" fill="{LACQUER_RED}" stroke="{INK}" stroke-width="2"/>')
    body.append(f'<rect x="{size / 2 - w * 0.12:.0f}" y="{wall_top + size * 0.1:.0f}" width="{w * 0.24:.0f}" height="{base - 12 - wall_top - size * 0.1:.0f}" fill="#3a2418" stroke="{INK}" stroke-width="2"/>')
    eave = w * 0.16
    roof = (
        f"M{x0 - eave:.0f} {wall_top - size * 0.02:.0f} Q{x0 + w * 0.1:.0f} {wall_top - size * 0.06:.0f} {x0 + w * 0.2:.0f} {wall_top - size * 0.22:.0f} "
        f"L{x0 + w * 0.8:.0f} {wall_top - size * 0.22:.0f} Q{x0 + w * 0.9:.0f} {wall_top - size * 0.06:.0f} {x0 + w + eave:.0f} {wall_top - size * 0.02:.0f} "
        f"Q{size / 2:.0f} {wall_top + size * 0.02:.0f} {x0 - eave:.0f} {wall_top - size * 0.02:.0f}Z"
    )
    body.append(f'<path d="{roof}" fill="{roof_colour}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>')
    for k in range(1, 9):
        tx = x0 + w * 0.2 + w * 0.6 * k / 9
        body.append(f'<line x1="{tx:.0f}" y1="{wall_top - size * 0.21:.0f}" x2="{tx + (tx - size / 2) * 0.25:.0f}" y2="{wall_top - size * 0.02:.0f}" stroke="{INK}" stroke-opacity="0.5" stroke-width="2"/>')
    body.append(f'<path d="M{x0 + w * 0.18:.0f} {wall_top - size * 0.23:.0f} L{x0 + w * 0.82:.0f} {wall_top - size * 0.23:.0f}" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>')
    if kind == 1:
        body.append(f'<rect x="{size / 2 - w * 0.14:.0f}" y="{wall_top + size * 0.02:.0f}" width="{w * 0.28:.0f}" height="{size * 0.06:.0f}" fill="{INK}" stroke="{svg.GOLD}" stroke-width="2"/>')
    if trade:
        side = size * 0.3
        scale = side / svg.ICON_SIZE
        body.append(
            f'<g transform="translate({x0 + w - side * 0.55:.0f} {base - side * 0.95:.0f}) scale({scale:.4f})" stroke="{INK}" stroke-width="18" paint-order="stroke">'
            f'{svg.icon(trade, "#c89a52")}</g>'
        )
    return svg.document(size, size, "".join(body))


def furnace(size=360):
    """The alchemy furnace: a bronze cauldron over a fire."""
    flames = "".join(
        f'<path d="M{size * x:.0f} {size * 0.97:.0f} q{-size * 0.05:.0f} {-size * 0.1:.0f} {size * 0.02 * sway:.0f} {-size * height:.0f} '
        f'q{size * 0.06:.0f} {size * 0.1:.0f} {size * 0.03:.0f} {size * height:.0f}Z" fill="{colour}" stroke="{INK}" stroke-width="2"/>'
        for x, height, sway, colour in ((0.36, 0.16, 1, "#e0602a"), (0.5, 0.22, -1, "#f0a030"), (0.62, 0.15, 1, "#e0602a"), (0.44, 0.1, -1, "#fff0a0"), (0.56, 0.11, 1, "#fff0a0"))
    )
    stops = [(0, "#d8a860"), (0.5, BRONZE), (1, "#4a3018")]
    pot = inked_icon("cauldron", size * 0.86, stops, shadow=False)
    inner = pot[pot.index("<defs>"):pot.rindex("</svg>")]
    return svg.document(size, size, f'<g transform="translate({size * 0.07:.0f} 0)">{inner}</g>{flames}')
