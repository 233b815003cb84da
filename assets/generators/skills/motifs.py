"""The motifs of the effects. Each draws one moment `t` (0 to 1) of its animation into a Frame.

A hit bursts at the centre and fades; a flight points to the right, at its head, and loops; a cast gathers round the
caster; an area spreads on the ground round the target.
"""

import cmath
import math

import svg

from .brush import arc, ease_out, fade, line, part, ring, spiral

_PALM = svg.icon("open-palm", "{fill}")


def _rays(frame, count, inner, outer, width, rnd, opacity=1.0, turn=0.0):
    c = frame.centre
    for index in range(count):
        angle = turn + 2 * math.pi * index / count + rnd.uniform(-0.2, 0.2)
        direction = cmath.exp(1j * angle)
        reach = outer * rnd.uniform(0.7, 1.0)
        frame.stroke(line(c + direction * inner, c + direction * reach, 6), width * rnd.uniform(0.7, 1.2), opacity)


def _swirl_ring(frame, radius, width, opacity, turn=0.0, squash=1.0):
    """A ring of three tapered brush arcs with gaps between them, as a brush would leave it."""
    for index in range(3):
        start = turn + index * 120
        frame.stroke(arc(frame.centre, radius, start, 95, 16, squash=squash), width, opacity, core=0.3, taper=0.8)


def _splatter(frame, count, radius, size, rnd, opacity):
    for _ in range(count):
        offset = cmath.rect(radius * rnd.uniform(0.5, 1.1), rnd.uniform(0, 2 * math.pi))
        frame.blot(frame.centre + offset, size * rnd.uniform(0.4, 1.0), opacity, "ink")


# Hits.


def fist(frame, t, rnd):
    grow, alpha, r = ease_out(t * 1.8), fade(t, 0.4), frame.width * 0.42
    frame.blot(frame.centre, r * 0.3 * (1 - t), alpha, "core")
    _rays(frame, 9, r * 0.15 * grow, r * grow, 16, rnd, alpha)
    _swirl_ring(frame, r * (0.3 + 0.7 * grow), 9 * (1 - t) + 2, alpha * 0.8, turn=rnd.uniform(0, 120) + 40 * t)
    _splatter(frame, 10, r * grow, 5, rnd, alpha * 0.8)


def palm(frame, t, rnd):
    grow, alpha, side = ease_out(t * 1.6), fade(t, 0.45), frame.width * (0.45 + 0.25 * ease_out(t * 1.6))
    for layer, colour, spread in (("glow", frame.palette.glow, 1.12), ("body", frame.palette.main, 1.0)):
        s = side * spread
        at = frame.centre - complex(s, s) / 2
        body = _PALM.format(fill=colour)
        frame.raw(f'<g opacity="{alpha:.2f}" transform="rotate(-60 {frame.centre.real:.1f} {frame.centre.imag:.1f}) translate({at.real:.1f} {at.imag:.1f}) scale({s / 512:.4f})">{body}</g>', layer)
    _swirl_ring(frame, frame.width * 0.45 * grow, 8 * (1 - t) + 2, alpha, turn=30 + 60 * t)
    _rays(frame, 8, frame.width * 0.3 * grow, frame.width * 0.48 * grow, 8, rnd, alpha * 0.8)


def claw(frame, t, rnd):
    drawn, alpha, c, r = ease_out(t * 2.2), fade(t, 0.5), frame.centre, frame.width * 0.4
    for index in (-1, 0, 1):
        offset = complex(index * r * 0.32, index * r * 0.1)
        path = line(c + offset + complex(-r * 0.6, -r * 0.9), c + offset + complex(r * 0.5, r * 0.9), 16, 0.12)
        frame.stroke(part(path, 0, drawn), 14, alpha, taper=0.5)
    _splatter(frame, 8, r * 0.8, 4, rnd, alpha * drawn)


def finger(frame, t, rnd):
    grow, alpha, c, r = ease_out(t * 2), fade(t, 0.35), frame.centre, frame.width * 0.46
    frame.blot(c, 10 + 14 * (1 - t), alpha, "glow")
    frame.blot(c, 6 * (1 - t) + 2, alpha, "core")
    for index in range(4):
        direction = cmath.exp(1j * (math.pi / 4 + index * math.pi / 2))
        frame.stroke(line(c - direction * r * grow, c + direction * r * grow, 8), 6, alpha, taper=1.2)
    _swirl_ring(frame, r * 0.6 * grow, 5, alpha, turn=15 + 90 * t)
    _rays(frame, 6, r * 0.2, r * 0.5 * grow, 4, rnd, alpha)


def kick(frame, t, rnd):
    drawn, alpha, c, r = ease_out(t * 2), fade(t, 0.5), frame.centre, frame.width * 0.38
    sweep = arc(c, r, 150, -220, 28, squash=0.75, turn=-15)
    frame.stroke(part(sweep, 0, drawn), 26, alpha, taper=0.5)
    frame.ink(part(arc(c, r * 1.12, 150, -220, 28, squash=0.75, turn=-15), 0.1, drawn), 5, alpha * 0.8)
    for index in range(5):
        puff = c + complex(rnd.uniform(-r, r), r * 0.7 + rnd.uniform(-6, 6))
        frame.blot(puff, 10 * drawn * rnd.uniform(0.5, 1), alpha * 0.5, "glow")


def whirl(frame, t, rnd):
    alpha, c, r = fade(t, 0.55), frame.centre, frame.width * 0.44
    for index in range(3):
        path = spiral(c, r * 0.1, r * (0.6 + 0.4 * ease_out(t * 1.5)), 0.8, index * 120 + t * 300, 24, squash=0.8)
        frame.stroke(path, 14, alpha, taper=0.7)
    _splatter(frame, 6, r, 4, rnd, alpha)


def slash(frame, t, rnd):
    drawn, alpha, c, r = ease_out(t * 2.4), fade(t, 0.45), frame.centre, frame.width * 0.48
    for index, (start, end) in enumerate(((-1 - 0.8j, 1 + 0.8j), (1 - 0.7j, -1 + 0.9j))):
        shown = min(1, max(0, drawn * 1.4 - index * 0.4))
        path = line(c + start * r, c + end * r, 16, 0.06)
        frame.stroke(part(path, 0, shown), 9, alpha, core=0.5, taper=0.9)
    frame.blot(c, 12 * (1 - t), alpha, "core")


def cleave(frame, t, rnd):
    drawn, alpha, c, r = ease_out(t * 2), fade(t, 0.5), frame.centre, frame.width * 0.42
    frame.stroke(part(arc(c, r, -120, 200, 30, squash=0.9, turn=20), 0, drawn), 30, alpha, taper=0.45)
    frame.ink(part(arc(c, r * 0.8, -110, 180, 30, squash=0.9, turn=20), 0, drawn), 4, alpha)
    _splatter(frame, 6, r, 5, rnd, alpha * drawn)


def smash(frame, t, rnd):
    """A staff or hammer swung down: the swing's trail, the shaft, and the ground cracking where it lands."""
    swing, alpha, c, r = ease_out(t * 2.5), fade(t, 0.45), frame.centre, frame.width * 0.46
    # Held at the lower left and brought down from overhead onto the target at the right.
    pivot, reach, raised, lowered = c + complex(-r * 0.8, r * 0.45), r * 1.4, -80, -3
    angle = raised + (lowered - raised) * swing
    frame.stroke(arc(pivot, reach * 0.9, raised, angle - raised, 16), 34, alpha * 0.35, core=0, taper=0.9)
    head = pivot + cmath.rect(reach, math.radians(angle))
    contact = pivot + cmath.rect(reach, math.radians(lowered))
    frame.stroke(line(pivot + (head - pivot) * 0.15, head, 8), 13, alpha, core=0.4, taper=0.25)
    frame.ink(line(pivot + (head - pivot) * 0.15, head, 8), 4, alpha * 0.8, taper=0.2)
    if swing > 0.8:
        burst = ease_out((t - 0.3) * 2)
        ground = contact + 6j
        for sign in (-1, 1):
            crack = [ground + complex(sign * r * 0.7 * burst * k / 4, rnd.uniform(-5, 5) * k) for k in range(5)]
            frame.ink(crack, 5, alpha, taper=0.3)
        for index in range(7):
            direction = cmath.exp(1j * math.radians(-170 + index * 27 + rnd.uniform(-8, 8)))
            frame.stroke(line(ground + direction * 10, ground + direction * r * 0.55 * burst, 5), 7, alpha, core=0.5)
        for _ in range(6):
            frame.blot(ground + complex(rnd.uniform(-r * 0.7, r * 0.7), rnd.uniform(-16, 4)) * burst, 9 * burst, alpha * 0.45, "glow")


def needles(frame, t, rnd):
    alpha, c, r = fade(t, 0.55), frame.centre, frame.width * 0.48
    gone = ease_out(t * 1.8)
    for index in range(14):
        direction = cmath.exp(1j * (2 * math.pi * index / 14 + rnd.uniform(-0.15, 0.15)))
        head = c + direction * r * (1 - gone) * rnd.uniform(0.6, 1)
        frame.stroke(line(head + direction * 28, head, 4), 4, alpha, core=0.6, taper=1.4)
    frame.blot(c, 18 * gone * alpha, alpha, "glow")
    _rays(frame, 6, 4, r * 0.4 * gone, 4, rnd, alpha)


def petals(frame, t, rnd):
    alpha, c, r = fade(t, 0.45), frame.centre, frame.width * 0.46
    spread = ease_out(t * 1.5)
    for index in range(9):
        angle = 2 * math.pi * index / 9 + t * 1.5
        at = c + cmath.rect(r * spread * rnd.uniform(0.5, 1), angle)
        tip = at + cmath.rect(16, angle + t * 3)
        frame.stroke(line(at, tip, 6, 0.35), 12, alpha, core=0.25, taper=0.9)
    frame.blot(c, 14 * (1 - t), alpha, "core")


def frost(frame, t, rnd):
    grow, alpha, c, r = ease_out(t * 2), fade(t, 0.55), frame.centre, frame.width * 0.46
    for index in range(7):
        direction = cmath.exp(1j * (2 * math.pi * index / 7 - math.pi / 2 + rnd.uniform(-0.2, 0.2)))
        length = r * grow * rnd.uniform(0.55, 1)
        base, tip = c + direction * 6, c + direction * length
        side = direction * 1j * length * 0.14
        shard = f"M{base.real:.1f} {base.imag:.1f} L{(base + (tip - base) * 0.55 + side).real:.1f} {(base + (tip - base) * 0.55 + side).imag:.1f} L{tip.real:.1f} {tip.imag:.1f} L{(base + (tip - base) * 0.55 - side).real:.1f} {(base + (tip - base) * 0.55 - side).imag:.1f}Z"
        frame.raw(f'<path d="{shard}" fill="{frame.palette.glow}" fill-opacity="{alpha * 0.6:.2f}"/>', "glow")
        frame.raw(f'<path d="{shard}" fill="{frame.palette.main}" fill-opacity="{alpha:.2f}" stroke="{frame.palette.ink}" stroke-width="1.5" stroke-opacity="{alpha:.2f}"/>')
        frame.stroke(line(base, tip, 4), 2.5, alpha, core=1.0, taper=1.0)
    for _ in range(10):
        frame.blot(c + cmath.rect(r * rnd.uniform(0.2, 1) * grow, rnd.uniform(0, 6.3)), 2.5, alpha, "core")


def flame(frame, t, rnd):
    alpha, c, r = fade(t, 0.5), frame.centre, frame.width * 0.42
    rise = ease_out(t * 1.6)
    for index in range(6):
        x = (index - 2.5) * r * 0.3
        base = c + complex(x, r * 0.6)
        tip = base + complex(rnd.uniform(-12, 12), -r * (0.8 + 0.7 * rise) * rnd.uniform(0.6, 1))
        frame.stroke(line(base, tip, 10, rnd.uniform(-0.15, 0.15)), 26 * rnd.uniform(0.7, 1.1), alpha, core=0.45, taper=0.5)
    frame.blot(c + r * 0.45j, r * 0.5 * (1 - t * 0.5), alpha * 0.6, "glow")


def poison(frame, t, rnd):
    alpha, c, r = fade(t, 0.5), frame.centre, frame.width * 0.42
    spread = ease_out(t * 1.5)
    for _ in range(7):
        at = c + cmath.rect(r * spread * rnd.uniform(0, 0.8), rnd.uniform(0, 6.3))
        frame.blot(at, r * rnd.uniform(0.2, 0.4) * (0.6 + spread * 0.5), alpha * 0.55, "glow")
        frame.blot(at, r * rnd.uniform(0.1, 0.2), alpha * 0.8)
    for _ in range(8):
        at = c + cmath.rect(r * rnd.uniform(0.3, 1), rnd.uniform(0, 6.3)) - 30j * spread
        frame.raw(ring(at, rnd.uniform(2, 6), 1.5, frame.palette.light, alpha), "core")
    frame.ink(line(c + complex(-r * 0.7, 0), c + complex(r * 0.7, 0), 12, 0.2), 5, alpha * 0.6)


def stars(frame, t, rnd):
    alpha, c, r = fade(t, 0.5), frame.centre, frame.width * 0.42
    dipper = [(-0.9, -0.5), (-0.5, -0.6), (-0.15, -0.35), (0.15, -0.05), (0.6, 0.0), (0.75, 0.5), (0.25, 0.55)]
    points = [c + complex(x, y) * r for x, y in dipper]
    lit = ease_out(t * 2.2) * len(points)
    for index, at in enumerate(points):
        if index < lit:
            twinkle = 1 - 0.4 * abs(math.sin(t * 9 + index))
            frame.blot(at, 9 * twinkle, alpha, "glow")
            frame.blot(at, 4 * twinkle, alpha, "core")
            frame.stroke(line(at - 12, at + 12, 4), 3, alpha, core=0.8, taper=1.5)
            frame.stroke(line(at - 12j, at + 12j, 4), 3, alpha, core=0.8, taper=1.5)
        if 0 < index < lit:
            frame.stroke(line(points[index - 1], at, 4), 3, alpha * 0.7, core=0.5, taper=0.2)


def wheel(frame, t, rnd):
    alpha, c, r = fade(t, 0.55), frame.centre, frame.width * 0.38 * (0.6 + 0.4 * ease_out(t * 2))
    turn = t * 540
    frame.stroke(arc(c, r, turn, 330, 30), 12, alpha, taper=0.3)
    for index in range(8):
        direction = cmath.exp(1j * math.radians(turn + index * 45))
        frame.stroke(line(c + direction * r * 0.2, c + direction * r, 4), 5, alpha * 0.9, taper=0.3)
    frame.blot(c, r * 0.18, alpha, "core")


def shock(frame, t, rnd):
    grow, alpha, c, r = ease_out(t * 1.5), fade(t, 0.4), frame.centre, frame.width * 0.46
    for index in range(3):
        radius = r * max(0.05, grow - index * 0.25)
        _swirl_ring(frame, radius, 10 * (1 - t) + 2, alpha * (1 - index * 0.25), turn=index * 50 + 80 * t)
    for index in range(4):
        angle = index * math.pi / 2 + rnd.uniform(-0.4, 0.4)
        points, at = [c], c
        for _ in range(4):
            at += cmath.rect(r * 0.22 * grow, angle + rnd.uniform(-0.7, 0.7))
            points.append(at)
        frame.stroke(points, 5, alpha, core=0.6, taper=0.2)


def streak(frame, t, rnd):
    alpha, c, r = fade(t, 0.4), frame.centre, frame.width * 0.48
    run = ease_out(t * 1.8)
    for index in range(5):
        y = (index - 2) * r * 0.22
        start = c + complex(-r + r * 0.5 * run, y)
        frame.stroke(line(start, start + complex(r * (0.8 + 0.6 * run), 0), 8, 0.04), 9 - abs(index - 2) * 2, alpha, core=0.3, taper=0.8)
    # Two gusts curling round the place the fighter has just left.
    for sign in (-1, 1):
        gust = arc(c + complex(r * 0.2, sign * r * 0.25), r * 0.35, 200 if sign < 0 else 160, sign * 200 * run, 16)
        frame.stroke(gust, 7, alpha * 0.8, core=0.3, taper=0.8)


def vortex(frame, t, rnd):
    alpha, c, r = fade(t, 0.6), frame.centre, frame.width * 0.46
    pull = ease_out(t * 1.5)
    for index in range(4):
        path = spiral(c, r * (1 - pull) * 0.9 + 4, r * 0.12, 1.1, index * 90 - t * 400, 28)
        frame.stroke(path, 10, alpha, taper=0.8)
    frame.blot(c, r * 0.22 * pull, alpha, "glow")
    frame.blot(c, r * 0.1 * pull, alpha, "ink")


HITS = {fn.__name__: fn for fn in (fist, palm, claw, finger, kick, whirl, slash, cleave, smash, needles, petals, frost, flame, poison, stars, wheel, shock, streak, vortex)}


# Flights: the head is at the right; the engine turns the picture towards the target.


def orb(frame, t, rnd):
    c, r = frame.centre + complex(frame.width * 0.3, 0), frame.height * 0.3
    wobble = math.sin(t * 2 * math.pi)
    frame.stroke(line(c - complex(frame.width * 0.75, 0), c, 12, 0.04 * wobble), r * 1.4, 0.85, taper=0.4, blunt_start=False)
    frame.blot(c, r * 1.1, 0.8, "glow")
    frame.blot(c, r * 0.7, 1)
    frame.blot(c, r * 0.4, 1, "core")


def beam(frame, t, rnd):
    c, w = frame.centre, frame.width
    flicker = 0.8 + 0.2 * math.sin(t * 2 * math.pi)
    frame.stroke(line(c - complex(w * 0.48, 0), c + complex(w * 0.46, 0), 12), frame.height * 0.22 * flicker, 1, core=0.45, taper=0.25)
    frame.blot(c + complex(w * 0.44, 0), frame.height * 0.2, 1, "core")


def wave(frame, t, rnd):
    c, h = frame.centre + complex(frame.width * 0.2, 0), frame.height
    swell = 1 + 0.08 * math.sin(t * 2 * math.pi)
    frame.stroke(arc(c - complex(h * 0.4, 0), h * 0.45 * swell, -75, 150, 20, squash=1.0), h * 0.22, 1, taper=0.55)
    frame.ink(arc(c - complex(h * 0.55, 0), h * 0.42 * swell, -70, 140, 20), 3, 0.8)
    for index in range(3):
        y = (index - 1) * h * 0.25
        frame.stroke(line(c + complex(-frame.width * 0.7, y), c + complex(-h * 0.4, y), 6), h * 0.08, 0.6, core=0, taper=1)


def volley(frame, t, rnd):
    w, h = frame.width, frame.height
    for index in range(5):
        y = (index - 2) * h * 0.17
        x = ((index * 0.37 + t) % 1) * w * 0.3 + w * 0.25
        head = complex(x + w * 0.2, h / 2 + y)
        frame.stroke(line(head - complex(w * 0.35, 0), head, 6), 4, 1, core=0.7, taper=1.6)
        frame.blot(head, 3, 1, "core")


def bolt(frame, t, rnd):
    c, w, h = frame.centre, frame.width, frame.height
    head = c + complex(w * 0.36, 0)
    frame.ink(line(c - complex(w * 0.3, 0), head, 6), 5, 1, taper=0.1)
    frame.raw(f'<path d="M{head.real + 16:.1f} {head.imag:.1f} L{head.real - 4:.1f} {head.imag - 9:.1f} L{head.real - 4:.1f} {head.imag + 9:.1f}Z" fill="{frame.palette.ink}"/>', "ink")
    for index in range(3):
        flick = math.sin(t * 2 * math.pi + index)
        frame.stroke(line(c - complex(w * 0.1, 0), c - complex(w * (0.45 + 0.04 * flick), (index - 1) * h * 0.18), 8), h * 0.2, 0.8, taper=0.6)


def shard(frame, t, rnd):
    c, w, h = frame.centre, frame.width, frame.height
    head, tail = c + complex(w * 0.45, 0), c - complex(w * 0.1, 0)
    body = f"M{head.real:.1f} {head.imag:.1f} L{tail.real:.1f} {tail.imag - h * 0.2:.1f} L{tail.real - 10:.1f} {tail.imag:.1f} L{tail.real:.1f} {tail.imag + h * 0.2:.1f}Z"
    frame.raw(f'<path d="{body}" fill="{frame.palette.glow}" fill-opacity="0.7"/>', "glow")
    frame.raw(f'<path d="{body}" fill="{frame.palette.main}" stroke="{frame.palette.ink}" stroke-width="1.5"/>')
    frame.stroke(line(tail, head, 4), 3, 1, core=1, taper=1)
    for index in range(6):
        at = c - complex(w * (0.15 + 0.06 * index + 0.05 * t), rnd.uniform(-h * 0.3, h * 0.3))
        frame.blot(at, 2.5, 1 - index * 0.12, "core")


def leaves(frame, t, rnd):
    w, h = frame.width, frame.height
    for index in range(4):
        x = ((index * 0.29 + t * 0.5) % 1) * w * 0.8 + w * 0.1
        at = complex(x, h / 2 + math.sin(t * 6.3 + index * 2) * h * 0.25)
        tip = at + cmath.rect(14, t * 6.3 + index)
        frame.stroke(line(at, tip, 6, 0.35), 10, 1, core=0.3, taper=0.9)
    frame.stroke(line(complex(w * 0.05, h / 2), complex(w * 0.95, h / 2), 10, 0.05), 3, 0.6, core=0, taper=1)


FLIGHTS = {fn.__name__: fn for fn in (orb, beam, wave, volley, bolt, shard, leaves)}


# Casts, round the caster.


def gather(frame, t, rnd):
    c, r = frame.centre, frame.width * 0.44
    pull = ease_out(t * 1.3)
    alpha = fade(t, 0.75)
    for index in range(8):
        direction = cmath.exp(1j * (2 * math.pi * index / 8 + t * 2))
        outer, inner = r * (1.05 - 0.5 * pull), r * (0.75 - 0.6 * pull)
        frame.stroke(line(c + direction * outer, c + direction * inner, 6, 0.2), 6, alpha, taper=1)
    frame.blot(c, r * 0.12 + r * 0.25 * pull, alpha * 0.8, "glow")
    frame.blot(c, r * 0.12 * pull + 2, alpha, "core")


def aura(frame, t, rnd):
    c, r = frame.centre + complex(0, frame.height * 0.2), frame.width * 0.4
    rise = ease_out(t * 1.4)
    alpha = fade(t, 0.65)
    frame.raw(ring(c, r * (0.7 + 0.3 * rise), 6, frame.palette.main, alpha, squash=0.3))
    frame.raw(ring(c, r * (0.7 + 0.3 * rise), 16, frame.palette.glow, alpha * 0.7, squash=0.3), "glow")
    for index in range(7):
        x = (index - 3) * r * 0.28
        base = c + complex(x, -abs(x) * 0.1)
        tip = base - complex(rnd.uniform(-8, 8), r * (0.6 + 0.9 * rise) * rnd.uniform(0.6, 1))
        frame.stroke(line(base, tip, 10, rnd.uniform(-0.12, 0.12)), 12, alpha * 0.85, core=0.3, taper=0.7)


def bell(frame, t, rnd):
    c, r = frame.centre, frame.width * 0.4
    show = ease_out(t * 1.8)
    alpha = fade(t, 0.7) * show
    top, foot = c - complex(0, r * 0.95), c + complex(0, r * 0.8)
    outline = (
        f"M{c.real - r * 0.2:.1f} {top.imag:.1f} Q{c.real - r * 0.6:.1f} {top.imag:.1f} {c.real - r * 0.6:.1f} {c.imag:.1f} "
        f"Q{c.real - r * 0.6:.1f} {foot.imag - r * 0.2:.1f} {c.real - r * 0.9:.1f} {foot.imag:.1f} L{c.real + r * 0.9:.1f} {foot.imag:.1f} "
        f"Q{c.real + r * 0.6:.1f} {foot.imag - r * 0.2:.1f} {c.real + r * 0.6:.1f} {c.imag:.1f} Q{c.real + r * 0.6:.1f} {top.imag:.1f} {c.real + r * 0.2:.1f} {top.imag:.1f}Z"
    )
    frame.raw(f'<path d="{outline}" fill="{frame.palette.glow}" fill-opacity="{alpha * 0.5:.2f}"/>', "glow")
    frame.raw(f'<path d="{outline}" fill="{frame.palette.main}" fill-opacity="{alpha * 0.35:.2f}" stroke="{frame.palette.main}" stroke-width="5" stroke-opacity="{alpha:.2f}"/>')
    for y in (0.1, 0.45):
        frame.stroke(line(c + complex(-r * 0.62, r * y), c + complex(r * 0.62, r * y), 8), 5, alpha, core=0.5, taper=0.2)
    frame.raw(ring(c, r * (0.9 + 0.2 * t), 3, frame.palette.light, alpha * 0.7, squash=1.1), "core")


def lotus(frame, t, rnd):
    c, r = frame.centre + complex(0, frame.height * 0.12), frame.width * 0.36
    bloom = ease_out(t * 1.6)
    alpha = fade(t, 0.7)
    for index in range(7):
        angle = math.radians(-90 + (index - 3) * 26 * bloom)
        tip = c + cmath.rect(r * (0.5 + 0.5 * bloom), angle)
        frame.stroke(line(c, tip, 10), r * 0.3, alpha, core=0.25, taper=0.8)
    for index in range(3):
        at = c + complex((index - 1) * r * 0.5, -r * (0.9 + 0.3 * bloom) - abs(index - 1) * -r * 0.15)
        frame.blot(at, 7 * bloom, alpha, "glow")
        frame.blot(at, 3.5 * bloom, alpha, "core")
    frame.raw(ring(c, r * 0.8, 4, frame.palette.main, alpha, squash=0.25))


CASTS = {fn.__name__: fn for fn in (gather, aura, bell, lotus)}


# Areas, on the ground round the target; the pictures are wide and low.


def ripple(frame, t, rnd):
    c = frame.centre + complex(0, frame.height * 0.15)
    alpha = fade(t, 0.5)
    for index in range(3):
        grow = max(0.05, ease_out(t * 1.4) - index * 0.22)
        frame.stroke(arc(c, frame.width * 0.46 * grow, index * 70 + 60 * t, 300, 30, squash=0.32), 9 * (1 - t) + 2, alpha, core=0.3, taper=0.9)
    _splatter(frame, 8, frame.width * 0.35 * ease_out(t), 4, rnd, alpha)


def storm(frame, t, rnd):
    c = frame.centre + complex(0, frame.height * 0.2)
    alpha = fade(t, 0.55)
    for index in range(4):
        path = spiral(c, frame.width * 0.08, frame.width * 0.46 * ease_out(t * 1.4 + 0.2), 1.2, index * 90 + t * 500, 30, squash=0.3)
        path = [z - complex(0, frame.height * 0.5 * (k / len(path))) for k, z in enumerate(path)]
        frame.stroke(path, 8, alpha, taper=0.7)


def rain(frame, t, rnd):
    w, h = frame.width, frame.height
    alpha = fade(t, 0.6)
    for index in range(9):
        x = w * (0.1 + 0.8 * index / 8) + rnd.uniform(-8, 8)
        fall = min(1, max(0, t * 2.2 - index * 0.08))
        tip = complex(x, h * (0.15 + 0.65 * ease_out(fall)))
        hilt = tip - complex(6, h * 0.4)
        frame.stroke(line(hilt, tip, 6), 8, alpha * (fall > 0), core=0.6, taper=0.35)
        frame.ink(line(hilt - 9 + 1.5j, hilt + 9 - 1.5j, 3), 4, alpha * (fall > 0), taper=0.1)
        frame.ink(line(hilt, hilt - complex(1.5, 12), 3), 3, alpha * (fall > 0), taper=0.1)
        if fall >= 1:
            frame.raw(ring(tip, 12, 2, frame.palette.main, alpha, squash=0.3))


AREAS = {fn.__name__: fn for fn in (ripple, storm, rain)}
