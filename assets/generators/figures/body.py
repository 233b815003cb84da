"""Puts a person together, back to front."""

from . import accessories, hair, hats, robes  # noqa: F401 (importing registers the worn parts)
from .canvas import GROUND, SIZE
from .faces import draw_head
from .hands import GESTURES, fist
from .person import Layer
from .weapons import WEAPONS

_HEAD_SCALE = 1.06


def head_centre(person):
    return person.on_trunk(2 - 61j)


def draw_person(canvas, person):
    feet = complex(SIZE / 2, GROUND)
    with canvas.at(feet, scale=0.88 if person.has("short") else 1), canvas.at(-feet):
        _draw(canvas, person)


def _draw(canvas, person):
    pose = person.pose

    def trunk():
        return canvas.at(pose.waist, pose.lean, stretch=person.girth)

    def head():
        return canvas.at(head_centre(person), pose.lean * 0.3, _HEAD_SCALE)

    with trunk():
        person.draw_layer(canvas, Layer.BEHIND_TRUNK)
    with head():
        person.draw_layer(canvas, Layer.BEHIND_HEAD)
    robes.draw_arm(canvas, person, person.on_trunk(12 - 30j), pose.lead)
    robes.draw_legs(canvas, person)
    robes.draw_skirt(canvas, person)
    with trunk():
        robes.draw_trunk(canvas, person)
        person.draw_layer(canvas, Layer.CHEST)
        robes.draw_sash(canvas, person)
        person.draw_layer(canvas, Layer.BELT)
    robes.draw_arm(canvas, person, person.on_trunk(-14 - 29j), pose.rear)
    with trunk():
        person.draw_layer(canvas, Layer.SHOULDERS)
    with head():
        draw_head(canvas, person)
        person.draw_layer(canvas, Layer.HEAD)
    for arm in (pose.lead, pose.rear):
        _draw_hand(canvas, person, arm)


def _draw_hand(canvas, person, arm):
    with canvas.at(arm.hand, arm.angle):
        if arm.gesture == "grip":
            WEAPONS[person.weapon](canvas, person)
            with canvas.at(0, 90, person.girth**0.6):
                fist(canvas, person.skin)
            return
        with canvas.at(0, scale=person.girth**0.6):
            GESTURES[arm.gesture](canvas, person.skin)
        if person.weapon and arm is person.pose.lead and person.pose.rear.gesture != "grip":
            WEAPONS[person.weapon](canvas, person)
