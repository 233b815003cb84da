"""Every person and beast of the game: the battle figures, the heroes' portraits and the large figures of the pages."""

import svg
from catalog import Picture

from .body import draw_person, head_centre
from .canvas import SIZE, Canvas, lit, shaded
from .cast import BEASTS, FOES, HEROES, TOWNSFOLK
from .geometry import oval

_BATTLE_DENSITY = 3
_PAGE_FIGURE_SIZE = 440
_PORTRAIT_SIZE = 128


def generate(catalog):
    fighters = {name: _person(person) for name, person in (HEROES | FOES).items()}
    fighters |= {name: _beast(draw) for name, draw in BEASTS.items()}
    figures = {name: _picture(canvas, SIZE, _BATTLE_DENSITY) for name, canvas in fighters.items()}
    catalog.atlas("battle_p/battle", figures)
    portraits = {name: _portrait(hero) for name, hero in HEROES.items()}
    catalog.atlas("common_p/role", portraits | {"frame": _empty_frame()})
    for name, person in TOWNSFOLK.items():
        catalog.sprite(f"scene_p/{name}", _picture(_person(person, weight=0.7), _PAGE_FIGURE_SIZE))


def _picture(canvas, size, density=2):
    body, defs = canvas.markup()
    return Picture(svg.document(size, size, f'<g transform="scale({size / SIZE})">{body}</g>', defs), density)


def _person(person, weight=1):
    canvas = Canvas(weight)
    canvas.ground_shadow(64)
    draw_person(canvas, person)
    return canvas


def _beast(draw):
    canvas = Canvas()
    canvas.ground_shadow(80)
    draw(canvas)
    return canvas


def _portrait(hero):
    canvas = Canvas()
    centre = complex(SIZE / 2, SIZE / 2)
    with canvas.marked(oval(centre, 92), shaded(hero.robe, 0.6), 0):
        canvas.glow(centre, 95, lit(hero.robe, 0.6))
        with canvas.at(centre + 2j, scale=1.9), canvas.at(-head_centre(hero)):
            draw_person(canvas, hero)
    _draw_frame(canvas)
    return _picture(canvas, _PORTRAIT_SIZE)


def _empty_frame():
    canvas = Canvas()
    _draw_frame(canvas)
    return _picture(canvas, _PORTRAIT_SIZE)


def _draw_frame(canvas):
    ring = "M7,100 a93,93 0 0 0 186,0 a93,93 0 0 0 -186,0Z"
    canvas.line(ring, svg.INK, 12)
    canvas.line(ring, svg.GOLD, 8)
    canvas.line(ring, lit(svg.GOLD, 0.7), 2)
