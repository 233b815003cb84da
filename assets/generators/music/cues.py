"""The short sounds: each sect's phrase, the battle's blows and the clicks of the screens."""

from .score import Score, Voice

# General MIDI programs.
GLOCKENSPIEL, MUSIC_BOX, TUBULAR_BELLS, DULCIMER, CELLO, TIMPANI, STRINGS = 9, 10, 14, 15, 42, 47, 48
PICCOLO, FLUTE, SHAKUHACHI, BANJO, SHAMISEN, KOTO, TAIKO, BREATH = 72, 73, 77, 105, 106, 107, 116, 121

#: Ten sects, ten instruments: each phrase names its sect by ear before the words do.
SECTS = {
    # Fists and drums: the plain martial school.
    "武修派": Score(120, [
        Voice(TAIKO, "D2/0.5! D2/0.5 r/0.5 D2/0.5! A2/1!", velocity=100),
        Voice(KOTO, "r/0.5 D4/0.25 E4/0.25 F#4/0.25 A4/0.25 D5/1.5!", velocity=90),
    ]),
    # Gold and glitter.
    "金指教": Score(132, [
        Voice(GLOCKENSPIEL, "E6/0.25 G6/0.25 A6/0.25 C7/0.25 E7/1.5!", velocity=85),
        Voice(DULCIMER, "A4+E5/2", velocity=70),
    ]),
    # A cold tomb: a low, breathy flute.
    "古墓派": Score(60, [
        Voice(SHAKUHACHI, "D4/1 F4/0.5 E4/0.5 A3/2", velocity=90, legato=1.0),
        Voice(STRINGS, "D3+A3/4", velocity=40, legato=1.0),
    ]),
    # Snow on the peaks: a music box over bells.
    "天山派": Score(100, [
        Voice(MUSIC_BOX, "A5/0.5 B5/0.5 E6/0.5 D6/0.5 B5/0.5 A5/1.5", velocity=90),
        Voice(TUBULAR_BELLS, "E5/2 A4/2", velocity=60),
    ]),
    # Flying swords: a quick sweep up the zither and a ringing stop.
    "御剑门": Score(140, [
        Voice(KOTO, "D4/0.25 E4/0.25 G4/0.25 A4/0.25 B4/0.25 D5/0.25 E5/0.25 G5/0.25 A5/2!", velocity=95),
        Voice("drums", "r/2 55/2", velocity=70),
    ]),
    # Light feet: a piccolo run that darts off.
    "飞衡派": Score(150, [
        Voice(PICCOLO, "G5/0.25 A5/0.25 C6/0.25 D6/0.25 E6/0.25 D6/0.25 E6/0.25 G6/0.25 A6/1!", velocity=85),
        Voice("drums", "76/0.5 77/0.5 76/0.5 r/0.5 76/1", velocity=60),
    ]),
    # Slow circles: a cello answered by the dulcimer.
    "太极门": Score(66, [
        Voice(CELLO, "G2/1 D3/1 G3/2", velocity=85, legato=1.0),
        Voice(DULCIMER, "r/1 B4/0.5 A4/0.5 G4/2", velocity=75),
    ]),
    # A temple yard: wooden blocks, then a bell.
    "禅拳宗": Score(110, [
        Voice("drums", "77/0.5! 76/0.5 77/0.5 76/0.5 r/2", velocity=95),
        Voice(TUBULAR_BELLS, "r/2 C5/2", velocity=80),
        Voice(TAIKO, "r/2 C2/2!", velocity=90),
    ]),
    # The great bell of the monastery.
    "少林寺": Score(56, [
        Voice(TUBULAR_BELLS, "G3/3!", velocity=100),
        Voice(TIMPANI, "G2/0.5! r/2.5", velocity=90),
        Voice(STRINGS, "G2+D3/3", velocity=45, legato=1.0),
    ]),
    # The beggars' tune: a jaunty banjo with claps.
    "丐帮": Score(132, [
        Voice(BANJO, "C5/0.5 A4/0.5 C5/0.5 D5/0.25 C5/0.25 A4/0.5 G4/0.5 A4/1!", velocity=90),
        Voice("drums", "39/1 39/1 39/0.5 39/0.5 r/1", velocity=75),
    ]),
}

#: The battle's blows, by the names the skills and fighters use.
BATTLE = {
    # A blow landing on a fighter: a dull slap on a drum head.
    "被打": Score(240, [Voice("drums", "41+38/1!", velocity=110, legato=0.3, reverb=20)]),
    # A fist swung: a breath of air and a thump.
    "拳打": Score(240, [
        Voice(BREATH, "C5/1", velocity=100, legato=0.5, reverb=10),
        Voice("drums", "r/0.5 36/0.5!", velocity=110, reverb=10),
    ]),
    # A fighter struck down: a deep drum and a falling note.
    "受伤超额": Score(90, [
        Voice(TAIKO, "C2/1!", velocity=120, reverb=40),
        Voice(CELLO, "G2/0.5 D2/1", velocity=100, legato=1.0, reverb=40),
        Voice("drums", "49/1", velocity=70, reverb=40),
    ]),
    # A fist that lands: a bass drum under a hand clap.
    "拳击中": Score(240, [Voice("drums", "36+39+45/1!", velocity=115, legato=0.3, reverb=20)]),
    # Blades clash: a splash cymbal, a triangle and a high bell.
    "剑阵": Score(200, [
        Voice("drums", "55+81/1! 53/1", velocity=105, reverb=30),
        Voice(GLOCKENSPIEL, "E7/0.5", velocity=80, reverb=30),
    ]),
}

#: A button's click and the treasure wheel's tick.
CLICK = Score(240, [Voice("drums", "76/1!", velocity=115, legato=0.2, reverb=5)])
TICK = Score(240, [Voice("drums", "75/1", velocity=100, legato=0.2, reverb=5)])
