"""The body and the clothes that follow its joints: trousers and boots, skirts, sleeves, collar and sash."""

import svg

from .canvas import lit, shaded
from .geometry import between, oval, path, polygon, ribbon, spline, tufts, unit
from .palette import BLACK, CREAM, GOLD, WHITE

TRUNK = "M-7,-40 Q-18,-38 -19,-29 Q-18,-14 -14,3 H14 Q20,-14 18,-29 Q17,-37 8,-40Z"
_BELLY = "M-7,-40 Q-17,-38 -18,-29 Q-20,-10 -15,3 H15 Q25,-8 17,-28 Q16,-37 8,-40Z"


def _legs(person):
    """(side, knee, ankle), where side is -1 for the rear leg and 1 for the lead."""
    joints = person.pose.legs
    return (1, *joints[2:]), (-1, *joints[:2])


def draw_legs(canvas, person):
    trousers = person.robe if person.pose.seated else svg.mix(person.robe, BLACK, 0.62)
    girth = person.girth**0.6
    for side, knee, ankle in _legs(person):
        hip = person.on_trunk(side * 6 + 7j)
        calf = between(knee, ankle, 0.5)
        if person.pose.seated:
            canvas.shape(ribbon([hip, knee], 24, 21) + ribbon([knee, ankle + 1j], 21, 13), trousers, 4)
            canvas.strokes([[knee - side * 4, calf - 4j, ankle - 3j]])
            continue
        canvas.shape(ribbon([hip, knee, calf], 20 * girth, 19 * girth, 14 * girth), trousers, 4)
        canvas.strokes([[knee - 6 - 3j, knee + 1j, knee + 6], [calf - 6 - 7j, calf - 4j, calf + 5 - 6j]])
        with canvas.at(ankle, 35 if ankle.imag < 170 else 0):
            canvas.shape("M-6,-2 Q-8,5 -7,9 H13 Q17,6 15,3 Q9,4 5,-2Z", BLACK, 1.5)
            canvas.shape("M-7,8 H13.5 L12.5,10.5 H-7Z", CREAM, 0.5, 0.6)
        plain = person.has("ragged") or not person.has("long")
        with canvas.marked(ribbon([calf, ankle + 1j], 13 * girth, 10.5, blunt=True), CREAM if plain else BLACK, 2.5):
            for share in (0, 0.35, 0.7):
                wrap = between(calf, ankle, share)
                canvas.line(path("M{} L{}", wrap - 9 - 2j, wrap + 9 + 2j), shaded(person.sash), 1.1)


def draw_skirt(canvas, person):
    if person.pose.seated:
        with canvas.at(person.pose.waist), canvas.marked("M-15,0 H15 L20,22 Q0,32 -20,22Z", person.robe):
            canvas.trim("M20,21 Q0,31 -20,21", person.trim, 6)
        return
    long = person.has("long")
    legs = _legs(person)
    hems = [between(knee, ankle, 0.68) if long else between(person.pose.waist, knee, 0.8) for _, knee, ankle in legs]
    if long:
        corners = person.on_trunk(-12), person.on_trunk(12), hems[0] + 3j, between(*hems, 0.5) + 10j, hems[1] + 3j
        with canvas.marked(path("M{} L{} L{} Q{} {}Z", *corners), lit(person.trim, 0.55), 5):
            ends = [between(*hems, share) + 8j for share in (0.3, 0.45, 0.6, 0.75)]
            canvas.strokes([[person.pose.waist, between(person.pose.waist, end, 0.7) + 1, end] for end in ends])
    for (side, knee, _), hem in zip(legs, hems):
        _draw_panel(canvas, person, side, knee if long else hem - 5j, hem)


def _draw_panel(canvas, person, side, knee, hem):
    """One half of the skirt. It rides on the knee, and the wind lifts the rear half."""
    flare = (24 if side < 0 else 15) * (1 if person.has("long") else 0.85) * person.girth**0.5
    top, inner_top = person.on_trunk(side * 14.5), person.on_trunk(3 - side * 3)
    tip, inner = hem + side * flare - 6j, hem - side * 11 + 5j
    outer = spline([top, between(top, knee + side * 13 - 6j, 0.85), tip])
    edge = spline([tip, between(tip, inner, 0.35) + 4j, between(tip, inner, 0.7) + 1j, inner])
    opening = spline([inner, between(inner, inner_top, 0.5) - side * 3, inner_top])
    outline = polygon(outer + edge + opening)
    if person.has("ragged"):
        outline += tufts([tip - side * 4 - 1j, inner + side * 3 - 3j], 10, 7, 80 if side < 0 else -80, 2)
    with canvas.marked(outline, person.robe, 4.5):
        starts = [between(top, inner_top, share) + 3j for share in (0.15, 0.45, 0.7)]
        ends = [between(tip, inner, share) + 4j for share in (0.22, 0.52, 0.8)]
        folds = [[start, between(start, end, 0.65) + side * 2, end] for start, end in zip(starts, ends)]
        canvas.strokes(folds, width=3, opacity=0.27)
        canvas.strokes([[point + 2.5 for point in fold] for fold in folds], lit(person.robe, 0.5), 1.3, 0.5)
        if person.has("ragged"):
            _draw_patch(canvas, between(top, inner, 0.55) + side * 3, person.trim)
            return
        border = edge + opening
        canvas.trim(path("M" + " ".join(["{}"] * len(border)), *border), person.trim, 6.5)
        if person.has("long"):
            for share in (0.3, 0.68):
                _draw_cloud(canvas, between(tip, inner, share) - 8j - side * 3, person.trim)


def _draw_patch(canvas, centre, color):
    with canvas.at(centre, 15):
        canvas.shape("M-4,-4 H5 V4 H-4Z", color, 0.5, 0.4)
        canvas.line("M-2,-5.5 v3 M2,-5.5 v3 M3.5,0 h3 M-5.5,1 h3 M1,2.5 v3", width=0.6)


def _draw_cloud(canvas, centre, color):
    with canvas.at(centre):
        canvas.line("M-6,2 H3 C7,2 6,-3 3,-2 C3,-6 -3,-6 -3,-2 C-3,0.5 0.5,0 0,-2", color, 0.9, 0.85)


def draw_arm(canvas, person, shoulder, arm):
    along = unit(arm.hand - arm.elbow)
    wrist = arm.hand - along * 4
    girth = person.girth**0.8
    bare = person.has("sleeveless") or person.has("shirtless")
    if person.has("wide") and not bare:
        _draw_wide_sleeve(canvas, person, shoulder, arm.elbow, wrist)
        return
    upper = ribbon([shoulder, between(shoulder, arm.elbow, 0.45), arm.elbow], 14 * girth, 14.5 * girth, 11.5 * girth)
    lower = ribbon([arm.elbow, wrist], 12.5 * girth, 9 * girth)
    with canvas.marked(upper + lower, person.skin if bare else person.robe, 3.5):
        crook = unit(shoulder - arm.elbow)
        canvas.strokes([[arm.elbow + crook * (4 + 6j), arm.elbow + crook * 5, arm.elbow + crook * (8 - 4j)]])
    cuff = wrist - along * 9
    with canvas.marked(ribbon([wrist + along, cuff], 9 * girth, 12 * girth, blunt=True), person.sash, 2):
        for band in (cuff + along, cuff + along * 6):
            canvas.line(path("M{} L{}", band + along * 9j, band - along * 9j), person.trim, 1.5)


def _draw_wide_sleeve(canvas, person, shoulder, elbow, wrist):
    along = unit(wrist - elbow)
    low = complex(wrist.real - along.real * 7 - 3, max(wrist.imag + 27, elbow.imag + 19))
    mouth = spline([wrist - 5j, between(wrist, low, 0.5) + along.real * 3, low])
    if along.real * (elbow - shoulder).real < 0:
        # With the forearm folded back across the body, the cloth hangs from the forearm alone.
        drape = polygon([elbow] + mouth + spline([low, between(elbow, low, 0.6) - along.real * 9, elbow - 6]))
    else:
        drape = polygon([shoulder, elbow] + mouth + spline([low, between(elbow + 17j, low, 0.25), shoulder + 12j]))
    arm = ribbon([shoulder, elbow], 14, 15) + ribbon([elbow, wrist], 15, 14, blunt=True)
    with canvas.marked(arm + drape, person.robe, 4):
        starts = [between(shoulder, elbow, 0.5) + 3j, elbow + 1j]
        canvas.strokes([[start, between(start, low, 0.5) + 3j, low] for start in starts], width=2.6, opacity=0.3)
        border = [wrist - along * 9j * (1 if along.real > 0 else -1), *mouth[6:]]
        canvas.trim(path("M" + " ".join(["{}"] * len(border)), *border), person.trim, 7)


def draw_trunk(canvas, person):
    canvas.shape(ribbon("1,-46 1,-37", 11, 12), shaded(person.skin, 0.2))
    outline = _BELLY if person.has("fat") else TRUNK
    if person.has("shirtless"):
        with canvas.marked(outline, person.skin, 4):
            muscles = "-13,-24 -5,-20 3,-24; 4,-24 11,-20 17,-25; 3,-33 4,-22 4,-7; -4,-13 4,-12 11,-14"
            canvas.strokes(muscles, shaded(person.skin, 0.7), 1.3, 0.7)
        return
    with canvas.marked(outline, person.robe, 4.5):
        canvas.strokes("-12,-22 -9,-11 -3,-4; 15,-20 12,-10 7,-4; 5,-15 3,-9 2,-4", width=2, opacity=0.3)
        canvas.fill("M-7,-42 L3,-24 L10,-42Z", shaded(person.skin, 0.15))
        canvas.trim("M-5,-41 Q-2,-32 4,-27 M8,-41 Q7,-32 2,-26", WHITE, 2.5)
        canvas.trim("M-9,-41 Q-5,-29 3,-23", person.trim, 4)
        canvas.trim("M12,-41 Q9,-22 -10,-7", person.trim, 4)


def draw_sash(canvas, person):
    if not person.pose.seated:
        canvas.shape(ribbon("-12,0 -26,3 -38,-1 -52,4", 3, 6, 7, 0), shaded(person.sash, 0.12), 1.5)
        canvas.shape(ribbon("-12,1 -23,11 -36,12 -46,21", 3, 6, 7, 0), person.sash, 1.5)
    with canvas.marked("M-16,-6 Q0,-3 17,-6 L16.5,3 Q0,7 -16,3Z", person.sash, 1.5):
        canvas.line("M-16,-1.5 Q0,2 17,-1.5", lit(person.trim, 0.3), 1.3)
    if not person.has("ragged"):
        canvas.shape(oval(4 + 0.5j, 4.2 / person.girth, 4.2), GOLD, 1, 0.6)
        canvas.fill(oval(4 + 0.5j, 2 / person.girth, 2), shaded(person.robe, 0.2))
