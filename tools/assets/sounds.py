"""Renders Clips to Ogg Vorbis files of even loudness."""

import array
import io
import math
import operator
import pathlib
import tempfile
import wave

from store import digest
from tool import BuildError, run

#: Raise this when a change here gives other files, so that the stored ones are rendered again.
RECIPE = 1
SYNTH_RATE = 44100
OGG_QUALITY = 3

#: Peaks above KNEE are rounded off towards CEILING, which leaves the encoder room to overshoot.
KNEE = 0.55
CEILING = 0.85
#: A clip stays quieter than asked for rather than have its peaks squeezed from further up than this.
HIGHEST_PEAK = 1.6
#: What is this much weaker than the peak counts as silence.
SILENCE = 0.001
LEVEL_WINDOW_SECONDS = 0.1
FADE_SECONDS = 0.02


def file_name(clip):
    return digest(RECIPE, clip.midi, clip.wav, float(clip.loop_seconds), float(clip.level_db)) + ".ogg"


def seconds(ogg):
    """The length of an Ogg Vorbis file: the position of its last page over the rate in its first."""
    rate_at = ogg.index(b"\x01vorbis") + 12
    position_at = ogg.rindex(b"OggS\0") + 6
    rate = int.from_bytes(ogg[rate_at : rate_at + 4], "little")
    return int.from_bytes(ogg[position_at : position_at + 8], "little") / rate


def render(clip, sound_font):
    samples, rate, channels = _synthesize(clip.midi, sound_font) if clip.midi else _read_wav(clip.wav)
    if not any(samples):
        raise BuildError("the clip is silent")
    if clip.loop_seconds:
        samples = fold(samples, round(clip.loop_seconds * rate) * channels)
    else:
        samples = _end_cleanly(samples, round(FADE_SECONDS * rate), channels)
    samples = match_level(samples, clip.level_db, round(LEVEL_WINDOW_SECONDS * rate) * channels)

    pcm = array.array("h", (round(sample * 32767) for sample in samples)).tobytes()
    layout = ("--raw", "--raw-rate", rate, "--raw-chan", channels)
    return run("oggenc", "--quiet", "--serial", 1, "--quality", OGG_QUALITY, *layout, "-", data=pcm)


def fold(samples, length):
    """Exactly `length` samples, with what rings on past them added to the start."""
    loop = [0.0] * length
    for start in range(0, len(samples), length):
        lap = samples[start : start + length]
        loop[: len(lap)] = map(operator.add, loop, lap)
    return loop


def match_level(samples, level_db, window):
    """Brings the loudest quarter of the windows to the level, without ever reaching full scale."""
    windows = (samples[start : start + window] for start in range(0, len(samples), window))
    powers = sorted((sum(map(operator.mul, part, part)) / len(part) for part in windows), reverse=True)
    loud = powers[: max(1, len(powers) // 4)]
    gain = min(10 ** (level_db / 20) / math.sqrt(sum(loud) / len(loud)), HIGHEST_PEAK / max(map(abs, samples)))
    return [value if abs(value := sample * gain) <= KNEE else _round_off(value) for sample in samples]


def _round_off(peak):
    room = CEILING - KNEE
    return math.copysign(KNEE + room * math.tanh((abs(peak) - KNEE) / room), peak)


def _end_cleanly(samples, fade_frames, channels):
    """Drops the silence at the end and fades out the last moment, so that the clip does not end in a click."""
    floor = max(map(abs, samples)) * SILENCE
    last = next(index for index in reversed(range(len(samples))) if abs(samples[index]) > floor)
    samples = list(samples[: (last // channels + 1) * channels])
    fade = min(fade_frames * channels, len(samples) // 4)
    for back in range(fade):
        samples[-1 - back] *= back / fade
    return samples


def _synthesize(midi, sound_font):
    with tempfile.TemporaryDirectory() as folder:
        score, sound = pathlib.Path(folder, "score.mid"), pathlib.Path(folder, "sound.raw")
        score.write_bytes(midi)
        output = ("-F", sound, "-T", "raw", "-O", "float", "-r", SYNTH_RATE)
        run("fluidsynth", "-niq", "-o", "synth.dynamic-sample-loading=1", *output, sound_font, score)
        return array.array("f", sound.read_bytes()), SYNTH_RATE, 2


def _read_wav(data):
    try:
        with wave.open(io.BytesIO(data)) as wav:
            if wav.getsampwidth() != 2:
                raise BuildError("a WAV file must have 16-bit samples")
            pcm = array.array("h", wav.readframes(wav.getnframes()))
            return [sample / 32768 for sample in pcm], wav.getframerate(), wav.getnchannels()
    except (wave.Error, EOFError) as error:
        raise BuildError(f"neither a MIDI nor a WAV file: {error}") from None
