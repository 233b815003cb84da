"""Listens to the built release's clips by measurement: matched levels, no clipping, loops without a seam."""

import array
import io
import json
import math
import pathlib
import subprocess
import sys
import unittest
import zipfile

CONTENT = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else "build/content")
RATE = 44100
#: Full scale is never reached, so the mixer has room for a crowd of blows.
HIGHEST_PEAK = 0.95
#: Clips of one kind are within this many dB of each other.
MATCH_DB = 4
LEAST_LOOP_SECONDS = 60


def clips(bundle):
    with zipfile.ZipFile(CONTENT / "AssetBundles" / bundle) as archive:
        for asset in json.loads(archive.read("index.json"))["assets"]:
            if asset["kind"] == "clip":
                yield asset["path"], asset, archive.read(asset["file"])


def decode(ogg):
    """The samples of both channels, interleaved, as shares of full scale."""
    raw = subprocess.run(["oggdec", "--quiet", "--raw", "--output", "-", "-"], input=ogg, capture_output=True, check=True)
    return [sample / 32768 for sample in array.array("h", raw.stdout)]


def loudness_db(samples, window=RATE // 10 * 2):
    """The RMS level of the loudest quarter of the tenth-second windows."""
    powers = sorted((sum(s * s for s in samples[i : i + window]) / len(samples[i : i + window]) for i in range(0, len(samples), window)), reverse=True)
    loud = powers[: max(1, len(powers) // 4)]
    return 10 * math.log10(sum(loud) / len(loud))


class ClipCheck(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.clips = {path: (asset, decode(data)) for bundle in ("voice_p", "etc_p") for path, asset, data in clips(bundle)}

    def group(self, test):
        return {path: samples for path, (_, samples) in self.clips.items() if test(path)}

    def test_nothing_clips(self):
        for path, (_, samples) in self.clips.items():
            with self.subTest(path):
                self.assertLess(max(map(abs, samples)), HIGHEST_PEAK)

    def test_levels_match_within_each_kind_and_music_stays_under_the_rest(self):
        kinds = {
            "music": self.group(lambda path: path.startswith("voice_p/area/")),
            "phrases": self.group(lambda path: path.startswith("voice_p/roleSelect/")),
            "blows": self.group(lambda path: path.count("/") == 1 and path.startswith("voice_p/")),
            "clicks": self.group(lambda path: path.startswith("etc_p/")),
        }
        levels = {kind: {path: loudness_db(samples) for path, samples in group.items()} for kind, group in kinds.items()}
        for kind, group in levels.items():
            with self.subTest(kind):
                self.assertTrue(group)
                self.assertLess(max(group.values()) - min(group.values()), MATCH_DB, group)
        self.assertLess(max(levels["music"].values()), min(levels["phrases"].values()))

    def test_music_loops_for_a_minute_without_a_seam(self):
        tracks = {path: item for path, item in self.clips.items() if path.startswith("voice_p/area/")}
        self.assertGreaterEqual(len(tracks), 3)
        for path, (asset, samples) in tracks.items():
            with self.subTest(path):
                self.assertGreaterEqual(asset["seconds"], LEAST_LOOP_SECONDS)
                steps = sorted(abs(samples[i + 2] - samples[i]) for i in range(0, len(samples) - 2, 7))
                usual_step = steps[int(len(steps) * 0.999)]
                for channel in (0, 1):
                    self.assertLessEqual(abs(samples[channel] - samples[-2 + channel]), usual_step)
                # Music runs on over the seam: neither end falls silent.
                second = RATE * 2
                for end in (samples[:second], samples[-second:]):
                    self.assertGreater(loudness_db(end), -45)


if __name__ == "__main__":
    unittest.main()
