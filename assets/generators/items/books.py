"""Thread-bound books: the kung-fu books by their grade, the sects' own books and their secret manuals."""

import svg

from . import outlines
from .paint import Shape, band, compose, shape

_TILT = "rotate(-7 256 256)"
_LEFT, _TOP, _WIDTH, _HEIGHT = 112, 70, 280, 370
_FONT = 'font-family="LXGW WenKai" font-weight="bold"'

#: Cover cloth and corner guards, by grade, in the colours that name the grades.
GRADES = [
    ("hemp", None),
    ("green_cloth", None),
    ("azure", None),
    ("purple", "bronze"),
    ("crimson", "gold"),
    ("orange_cloth", "gold"),
]


def _stitches(color):
    """The binding along the spine: a cord from hole to hole, looped round the back."""
    x = _LEFT + 24
    holes = [_TOP + 40, _TOP + 130, _TOP + 240, _TOP + 330]
    cord = "".join(f"M{_LEFT - 4} {y}H{x}" for y in holes) + f"M{x} {holes[0]}V{holes[-1]}"
    return (
        f'<path d="{cord}" fill="none" stroke="{svg.INK}" stroke-width="15"/>'
        f'<path d="{cord}" fill="none" stroke="{color}" stroke-width="7"/>'
        + "".join(f'<circle cx="{x}" cy="{y}" r="6" fill="{svg.INK}"/>' for y in holes)
    )


def _brush_lines(x, y, height, columns, color=svg.INK, gap=22):
    """Columns of writing too small to read, as a few pointed strokes each."""
    marks = []
    for column in range(columns):
        top = y
        while top < y + height - 16:
            length = 14 + (column * 7 + top) % 17
            marks.append(f"M{x - column * gap} {top}q2 {length / 2} 0 {length}")
            top += length + 9
    return f'<path d="{"".join(marks)}" fill="none" stroke="{color}" stroke-width="6" stroke-opacity="0.8"/>'


def _title(text):
    """The paper slip at the top of the cover, with the title written down it."""
    x, y, w = _LEFT + _WIDTH - 86, _TOP + 26, 62
    height = 40 + 52 * len(text) if text else 170
    slip = shape(outlines.slip(x + w / 2, y + height / 2, w, height), "paper", contour=14)
    if text:
        letters = "".join(
            f'<text x="{x + w / 2}" y="{y + 58 + 52 * index}" font-size="48" text-anchor="middle" {_FONT} '
            f'fill="{svg.INK}">{letter}</text>'
            for index, letter in enumerate(text)
        )
    else:
        letters = _brush_lines(x + w / 2, y + 20, height - 30, 1)
    frame = f'<path d="M{x + 7} {y + 7}h{w - 14}v{height - 14}h{-(w - 14)}Z" fill="none" stroke="#8a4a2c" stroke-width="3"/>'
    return slip, frame + letters


def book(grade, title="", emblem=None, emblem_material="gold", cover=None, over=(), glow=None):
    """The svg of a closed book seen from above.

    `emblem` is an icon drawn on the cover. `over` are Shapes that lie on the book, in the square's own frame.
    """
    cloth, guard = GRADES[grade]
    cloth = cover or cloth
    pages = shape(outlines.book_block(_LEFT, _TOP, _WIDTH, _HEIGHT, 16), "paper", contour=20)
    board = shape(band(_LEFT, _TOP, _LEFT + _WIDTH, _TOP + _HEIGHT), cloth, contour=22)
    parts = [pages, board]
    if guard:
        corners = f"M{_LEFT} {_TOP}h46l-46 46ZM{_LEFT} {_TOP + _HEIGHT}h46l-46 -46Z"
        parts.append(shape(corners, guard, contour=12))
    slip, writing = _title(title)
    parts.append(slip)
    if emblem:
        parts.append(shape(emblem, emblem_material, move=f"translate({_LEFT + 60} {_TOP + 170}) scale(0.32)", contour=40))
    tilted = [Shape(part.source, part.parts, f"{_TILT} {part.move}".strip(), part.contour) for part in parts]
    marks = f'<g transform="{_TILT}">{_stitches("#e9dcbc" if grade < 4 else svg.GOLD)}{writing}</g>'
    return compose(tilted + list(over), extra=marks, glow=glow)


def manual(cover, motif, motif_material, seal=svg.VERMILION):
    """An open secret manual: a figure of the art on the left page and its writing on the right."""
    left, top, width, height = 40, 120, 432, 290
    middle = left + width / 2
    spread = (
        f"M{left} {top + 20}Q{left + width / 4} {top - 6} {middle} {top + 14}Q{left + width * 3 / 4} {top - 6} "
        f"{left + width} {top + 20}V{top + height}Q{left + width * 3 / 4} {top + height - 24} {middle} "
        f"{top + height - 6}Q{left + width / 4} {top + height - 24} {left} {top + height}Z"
    )
    board = f"M{left - 14} {top + 30}H{left + width + 14}V{top + height + 22}H{left - 14}Z"
    parts = [
        shape(board, cover, contour=22),
        shape(spread, "paper", (band(middle, 0, 512, 512), "old_paper"), contour=18),
        shape(motif, motif_material, move=f"translate({left + 30} {top + 50}) scale(0.36)", contour=36),
    ]
    writing = _brush_lines(left + width - 40, top + 40, height - 80, 7, gap=24)
    fold = f'<path d="M{middle} {top + 14}V{top + height - 6}" stroke="{svg.INK}" stroke-width="6" fill="none"/>'
    stamp = f'<path d="M{left + 30} {top + height - 70}h44v44h-44Z" fill="{seal}" stroke="{svg.INK}" stroke-width="4"/>'
    stamp += f'<path d="M{left + 40} {top + height - 60}h24v24h-24Z" fill="none" stroke="#f3d9b0" stroke-width="4"/>'
    return compose(parts, extra=writing + fold + stamp)
