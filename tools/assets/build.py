#!/usr/bin/env python3
"""Makes the packaged release, bundles and manifest, from the sources in assets/.

A file below assets/<bundle>_p/ becomes the asset of its path less the extension: .xml a template, .txt a text, .svg a
sprite. The rest comes from assets/generators/ (see catalog.py).
"""

import argparse
import pathlib
import sys
from xml.etree import ElementTree

import bundles
import contact_sheets
from catalog import Catalog, Picture
from generation import generate_all
from rendering import Renderer
from store import Store, digest
from tool import BuildError

ROOT = pathlib.Path(__file__).resolve().parents[2]
FONT = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf"
SOUND_FONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"


def parse_arguments():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--sources", type=pathlib.Path, default=ROOT / "assets")
    parser.add_argument("--output", type=pathlib.Path, default=ROOT / "build/content")
    parser.add_argument("--cache", type=pathlib.Path, default=ROOT / "build/asset-cache")
    parser.add_argument("--font", type=pathlib.Path, default=FONT)
    parser.add_argument("--sound-font", type=pathlib.Path, default=SOUND_FONT)
    parser.add_argument("--scripts", type=pathlib.Path, help="the signed game module")
    parser.add_argument("--version", type=int, help="by default it rises whenever a bundle changes")
    parser.add_argument("--sheets", metavar="PREFIX", help="draw contact sheets of these sprites and pack nothing")
    return parser.parse_args()


def file_entry(path, kind, file, store, keep=True, suffix=None):
    """An asset that is a file as it is, named by its content and `suffix` (by default the file's own), which decides
    whether its bundle compresses it. One that changes with every build is not kept in the store."""
    data = file.read_bytes()
    name = digest(data) + (file.suffix if suffix is None else suffix)
    if keep:
        store.write(name, data)
    else:
        store.hold(name, data)
    return {"path": path, "kind": kind, "file": name}


def plain_entries(sources, store, renderer):
    entries = []
    drawings = Catalog()
    for file in sorted(sources.glob("*_p/**/*")):
        path = file.relative_to(sources).with_suffix("").as_posix()
        if file.is_dir() or file.name.startswith("."):
            continue
        try:
            if file.suffix == ".xml":
                ElementTree.parse(file)
                entries.append(file_entry(path, "template", file, store))
            elif file.suffix == ".txt":
                entries.append(file_entry(path, "text", file, store))
            elif file.suffix == ".svg":
                drawings.sprite(path, Picture(file.read_text(encoding="utf-8")))
            else:
                raise BuildError(f"{file}: only .xml, .txt and .svg files become assets")
        except (ElementTree.ParseError, UnicodeDecodeError) as error:
            raise BuildError(f"{file}: {error}") from None
    return entries + renderer.render([drawings])[0]


def build(options):
    sources = options.sources.resolve()
    store = Store(options.cache)
    renderer = Renderer(store, options.sound_font)

    entries = plain_entries(sources, store, renderer) + generate_all(sources / "generators", store, renderer)
    if options.sheets is not None:
        contact_sheets.write(entries, store, options.output.parent / "sheets", options.sheets)
        return

    entries.append(file_entry("prefab_p/font", "text", options.font, store))
    if options.scripts:
        # The sealed module is a shared object behind its seal, and compresses as well.
        module = file_entry("scripts", "text", options.scripts, store, keep=False, suffix=".so")
        entries.append({**module, "bundle": "scripts_p"})
    bundles.write_release(bundles.group(entries), store, options.output, options.version)


if __name__ == "__main__":
    try:
        build(parse_arguments())
    except (BuildError, OSError) as error:
        sys.exit(f"error: {error}")
