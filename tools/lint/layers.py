#!/usr/bin/env python3
"""Checks that includes point one way: no source includes a header of a layer above its own.

Every project header is included from the root of the tree ("engine/scene/node.h"), so an include's layer is read
from its path. A path belongs to the layer of its longest matching prefix below. Includes of anything else (system
headers, the build's generated ones) are not this check's business.

Usage: tools/lint/layers.py [ROOT]. Prints each upward include as FILE:LINE: and exits 1 when there is any.
"""

import os
import re
import sys
from pathlib import Path

GAME = ("pages", "shell", "core", "tables", "rows", "net", "foundation", "engine")

# The row classes of the tables are headers alone; the tables are written in them, and core's lookups read them.
ROWS = [f"core/config/{name}.h" for name in
        ("config_base", "table_map", "rows", "catalogue_rows", "economy_rows", "training_rows")]

# The part of the shell that the native binary holds as well as the game module: manifests and bundle loading.
LOADING = [f"shell/update/{name}.{ending}" for name in ("update_manifest", "asset_bundle_loader")
           for ending in ("h", "cpp")]

# (layer, path prefixes, the layers it may include besides its own)
LAYERS = [
    ("engine", ["engine/"], []),
    ("foundation", ["foundation/"], ["engine"]),
    ("net", ["net/"], ["foundation", "engine"]),
    ("rows", ROWS, ["foundation", "engine"]),
    ("tables", ["tables/"], ["rows", "foundation", "engine"]),
    ("core", ["core/"], ["tables", "rows", "net", "foundation", "engine"]),
    ("loading", LOADING, ["foundation", "engine"]),
    # The native shell holds no game logic: it sees the game module only through the script host.
    ("host", ["shell/host/"], ["loading", "foundation", "engine"]),
    ("shell", ["shell/"], ["loading", "core", "tables", "rows", "net", "foundation", "engine"]),
    ("pages", ["pages/"], ["shell", "loading", "core", "tables", "rows", "net", "foundation", "engine"]),
    ("start", ["app/start/"], ["host", "loading", "foundation", "engine"]),
    ("main", ["app/main/"], ["start", "host", "loading", "foundation", "engine"]),
    ("module", ["app/module/"], ["loading", *GAME]),
    ("service", ["service/"], ["net", "foundation", "engine"]),
    # Tools and tests stand on top and may reach anything, one another included.
    ("tools", ["tools/"], ["tests", "module", "start", "host", "loading", "service", *GAME]),
    ("tests", ["tests/"], ["tools", "module", "start", "main", "host", "loading", "service", *GAME]),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def layer_of(path):
    best = None
    for name, prefixes, _ in LAYERS:
        for prefix in prefixes:
            if path.startswith(prefix) and (best is None or len(prefix) > len(best[1])):
                best = (name, prefix)
    return best[0] if best else None


def sources(root):
    """The C++ sources below root, build folders and hidden ones left out."""
    for folder, folders, files in os.walk(root):
        folders[:] = sorted(name for name in folders if not name.startswith(("build", ".")))
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield Path(folder) / name


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parents[2])
    allowed = {name: {name, *lower} for name, _, lower in LAYERS}
    upward = 0
    for source in sources(root):
        relative = source.relative_to(root).as_posix()
        layer = layer_of(relative)
        if layer is None:
            continue
        for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            included = layer_of(match.group(1))
            if included is not None and included not in allowed[layer]:
                print(f"{relative}:{number}: {layer} includes {match.group(1)} of {included}, a layer above it")
                upward += 1
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main())
