"""Scores written as text, and the standard MIDI files made of them.

A voice is a line of notes. A note is a pitch and, after a slash, its length in beats ("E5/2"; one beat when left
out); "r" is a rest, "C4+G4" a chord, and a "!" after the length plays it louder. "|" marks bars for the reader and
is skipped. Drums take General MIDI percussion numbers for pitches ("36/0.5").
"""

from dataclasses import dataclass, field

TICKS_PER_BEAT = 480
_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
_DRUM_CHANNEL = 9


@dataclass
class Voice:
    """One instrument: a General MIDI program (0-127, or "drums"), its notes, loudness 0-127 and stereo place 0-127."""

    program: object
    notes: str
    velocity: int = 90
    pan: int = 64
    #: Plays each note this share of its length; the rest is silence before the next.
    legato: float = 0.95
    reverb: int = 50


@dataclass
class Score:
    tempo: float
    voices: list = field(default_factory=list)

    def beats(self):
        return max(sum(length for _, length, _ in parse(voice.notes)) for voice in self.voices)

    def seconds(self):
        return self.beats() * 60 / self.tempo


def pitch(name):
    """The MIDI number of "C4" (60), "F#5" or "Bb3"; a plain number is taken as it is."""
    if name[0].isdigit():
        return int(name)
    step, rest = _STEPS[name[0].upper()], name[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def parse(notes):
    """(pitches, beats, accent) for each note of a voice line."""
    events = []
    for token in notes.replace("|", " ").split():
        accent = token.endswith("!")
        token = token.rstrip("!")
        name, _, length = token.partition("/")
        pitches = [] if name == "r" else [pitch(part) for part in name.split("+")]
        events.append((pitches, float(length) if length else 1.0, accent))
    return events


def transpose(notes, steps):
    """The same line moved by `steps` semitones; drums and rests stay."""
    def move(token):
        if token in ("|", "r") or token.startswith("r/"):
            return token
        name, slash, rest = token.partition("/")
        moved = "+".join(str(pitch(part) + steps) for part in name.rstrip("!").split("+"))
        return moved + (slash + rest if slash else "") + ("!" if name.endswith("!") else "")
    return " ".join(move(token) for token in notes.split())


def midi(score):
    """A format-1 standard MIDI file: a tempo track and one track per voice."""
    tempo = round(60_000_000 / score.tempo).to_bytes(3, "big")
    tracks = [_track([(0, b"\xff\x51\x03" + tempo)])]
    melodic = iter(channel for channel in range(16) if channel != _DRUM_CHANNEL)
    for voice in score.voices:
        channel = _DRUM_CHANNEL if voice.program == "drums" else next(melodic)
        tracks.append(_track(_voice_events(voice, channel)))
    header = b"MThd" + (6).to_bytes(4, "big") + (1).to_bytes(2, "big") + len(tracks).to_bytes(2, "big")
    return header + TICKS_PER_BEAT.to_bytes(2, "big") + b"".join(tracks)


def _voice_events(voice, channel):
    events = [(0, bytes([0xB0 | channel, 10, voice.pan])), (0, bytes([0xB0 | channel, 91, voice.reverb]))]
    if voice.program != "drums":
        events.append((0, bytes([0xC0 | channel, voice.program])))
    now = 0
    for pitches, beats, accent in parse(voice.notes):
        length = round(beats * TICKS_PER_BEAT)
        velocity = min(127, voice.velocity + (22 if accent else 0))
        held = max(1, round(length * voice.legato))
        for note in pitches:
            events.append((now, bytes([0x90 | channel, note, velocity])))
            events.append((now + held, bytes([0x80 | channel, note, 0])))
        now += length
    events.append((now, b""))
    return events


def _track(events):
    """Events are (absolute tick, bytes); an empty message marks where the track ends."""
    data, last = bytearray(), 0
    for tick, message in sorted(events, key=lambda event: (event[0], event[1][:1] != b"\x80")):
        data += _varint(tick - last)
        last = tick
        data += message or b"\xff\x2f\x00"
    if not data.endswith(b"\xff\x2f\x00"):
        data += b"\x00\xff\x2f\x00"
    return b"MTrk" + len(data).to_bytes(4, "big") + bytes(data)


def _varint(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))
