"""The background music: pentatonic pieces that loop without a seam. Each ends where its start can follow."""

from .score import Score, Voice, pitch

# General MIDI programs.
DULCIMER, KOTO, CELLO, STRINGS, PIZZICATO, FLUTE, PAN_FLUTE, SHAKUHACHI, FIDDLE = 15, 107, 42, 49, 45, 73, 75, 77, 110


def arpeggio(roots, scale, pattern, octave, beats_per_bar=4):
    """A line that walks `pattern` (steps along the five-note `scale`) up from each bar's root, in eighths."""
    names = scale.split()
    notes = []
    for root in roots.replace("|", " ").split():
        base = names.index(root)
        length = beats_per_bar / len(pattern)
        for step in pattern:
            degree = base + step
            note = pitch(f"{names[degree % 5]}{octave}") + 12 * (degree // 5)
            # The scale is written from its lowest note, so a degree past the octave goes up.
            if pitch(names[degree % 5] + "0") < pitch(names[0] + "0"):
                note += 12
            notes.append(f"{note}/{length:g}")
    return " ".join(notes)


def drones(roots, octave, beats=4):
    return " ".join(f"{root}{octave - 1}+{root}{octave}/{beats}" for root in roots.replace("|", " ").split())


_MOUNTAIN_TUNE = (
    "A4/2 B4 D5 | E5/3 D5 | B4/2 A4 F#4 | A4/4 | E4/2 F#4 A4 | B4/1.5 A4/0.5 F#4/2 | E4 D4 E4 F#4 | E4/4 |"
    "D5/2 E5 F#5 | A5/3 F#5 | E5/2 D5 B4 | D5/4 | B4/2 D5 E5 | F#5/1.5 E5/0.5 D5/2 | B4 A4 B4 D5 | A4/4 |"
    "F#4/2 A4 B4 | A4/1.5 F#4/0.5 E4/2 | D4/2 E4 F#4 | D4/4"
)
_MOUNTAIN_ROOTS = "D A B D | E B E A | D A B D | B E A A | B E D D"

_BAMBOO_TUNE = (
    "D5/1.5 E5/0.5 D5 B4 | A4/2 G4/2 | A4 B4 D5 E5 | D5/4 | G5/1.5 E5/0.5 D5 E5 | D5 B4 A4/2 | B4 A4 G4 E4 | G4/4 |"
    "E5/2 G5 E5 | D5/1.5 B4/0.5 A4/2 | B4 D5 E5 G5 | A5/4 | G5 E5 D5 B4 | D5/1.5 E5/0.5 D5/2 | B4/2 A4 B4 | D5/4 |"
    "G4 A4 B4 D5 | E5/2 D5/2 | B4/1.5 A4/0.5 G4 A4 | B4/4 | D5/2 B4 A4 | G4/1.5 E4/0.5 D4/2 | E4 G4 A4 B4 | G4/4"
)
_BAMBOO_ROOTS = "G E G D | G D E G | E D E A | G D G D | G A E G | G E D G"
_BAMBOO_BEAT = " ".join(["76/1! 77/0.5 77/0.5 76/1 77/1"] * 24)

_RIVER_PHRASES = {
    "a": "A4/2 C5 D5 | E5/3 G5 | E5/2 D5 C5 | A4/4 |",
    "b": "C5/2 D5 E5 | G5/1.5 A5/0.5 G5/2 | E5 D5 C5 D5 | E5/4 |",
    "c": "A5/2 G5 E5 | D5/1.5 E5/0.5 C5/2 | D5 C5 A4 G4 | A4/4 |",
    "d": "E4/2 G4 A4 | C5/3 A4 | G4/2 E4 D4 | E4/4 |",
}
_RIVER_TUNE = " ".join(_RIVER_PHRASES[name] for name in "abcdabc")
_RIVER_ROOTS = "A C E A | C E A E | A E D A | E C G E | A C E A | C E A E | A E D A"
_RIVER_DRUMS = " ".join(["41/1! 41/0.5 41/0.5 43/1 r/0.5 41/0.5"] * 28)

TRACKS = {
    "山间": Score(76, [
        Voice(FLUTE, _MOUNTAIN_TUNE, velocity=82, pan=70, legato=0.9),
        Voice(KOTO, arpeggio(_MOUNTAIN_ROOTS, "D E F# A B", [0, 3, 5, 6, 7, 6, 5, 3], 3), velocity=62, pan=48),
        Voice(STRINGS, drones(_MOUNTAIN_ROOTS, 3), velocity=40, pan=64, legato=1.0),
    ]),
    "竹林": Score(92, [
        Voice(DULCIMER, _BAMBOO_TUNE, velocity=88, pan=60),
        Voice(PIZZICATO, arpeggio(_BAMBOO_ROOTS, "G A B D E", [0, 3, 5, 3], 2), velocity=70, pan=74),
        Voice(PAN_FLUTE, drones(_BAMBOO_ROOTS, 4), velocity=30, pan=52, legato=1.0),
        Voice("drums", _BAMBOO_BEAT, velocity=45, pan=80),
    ]),
    "江湖": Score(104, [
        Voice(FIDDLE, _RIVER_TUNE, velocity=80, pan=58, legato=0.97),
        Voice(KOTO, arpeggio(_RIVER_ROOTS, "A C D E G", [0, 2, 4, 5, 7, 5, 4, 2], 3), velocity=60, pan=76),
        Voice(CELLO, drones(_RIVER_ROOTS, 2), velocity=48, pan=64, legato=1.0),
        Voice("drums", _RIVER_DRUMS, velocity=58, pan=50),
    ]),
}
