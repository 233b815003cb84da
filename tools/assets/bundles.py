"""Packs entries into bundles, and writes the manifest of the release.

A bundle is a zip file. Its "index.json" holds its name and its entries; every other file in it is named by content.
"""

import hashlib
import io
import json
import re
import time
import zipfile
import zlib

from rendering import files_of
from store import write_atomically
from tool import BuildError

INDEX = "index.json"
#: The update screen runs on these two alone, so they are listed, and fetched, first.
START_UP_BUNDLES = ("scripts_p", "prefab_p")
DEPENDENCY_BUNDLE = "AssetBundles"
#: Versions count seconds from here, so that they also rise when the build folder was wiped.
VERSION_EPOCH = 1_700_000_000
#: The rest is compressed already, or is the font, which every start would have to inflate.
COMPRESSED_SUFFIXES = (".json", ".xml", ".txt", ".so")


def group(entries):
    """The entries by bundle. The parts of an atlas that several generators add to are joined."""
    bundles = {}
    for entry in entries:
        path = entry["path"]
        bundle = entry.get("bundle") or path.split("/")[0]
        if not re.fullmatch(r"[a-z0-9_]+_p", bundle):
            raise BuildError(f"{path} does not begin with the name of a bundle")
        earlier = bundles.setdefault(bundle, {}).get(path.lower())
        if earlier and not earlier["kind"] == entry["kind"] == "atlas":
            raise BuildError(f"{path} is made twice")
        if entry["kind"] == "atlas":
            entry = _join_atlas(entry, earlier)
        bundles[bundle][path.lower()] = entry
    order = [name for name in START_UP_BUNDLES if name in bundles] + sorted(bundles.keys() - START_UP_BUNDLES)
    return {name: [entry for _, entry in sorted(bundles[name].items())] for name in order}


def write_release(bundles, store, folder, version=None):
    """Rewrites only what changed. Without a `version` the last one is kept, or raised when any bundle changed."""
    bundle_folder = folder / "AssetBundles"
    items = {}
    for name, entries in bundles.items():
        data = _pack(bundle_folder / name, entries, store)
        content_hash = hashlib.blake2b(data, digest_size=16).hexdigest()
        items[name] = {"Name": name, "Hash": content_hash, "CRC": zlib.crc32(data), "Size": len(data)}
    dependencies = {"path": "AssetBundleManifest", "kind": "dependencies", "bundles": _dependencies(bundles, store)}
    _pack(bundle_folder / DEPENDENCY_BUNDLE, [dependencies], store)
    for file in bundle_folder.glob("*_p"):
        if file.name not in bundles:
            file.unlink()

    manifest_file = folder / "UpdateManifest.txt"
    last = json.loads(manifest_file.read_bytes()) if manifest_file.exists() else {"Version": 0, "Items": None}
    if version is None:
        unchanged = items == last["Items"]
        version = last["Version"] if unchanged else max(last["Version"] + 1, int(time.time()) - VERSION_EPOCH)
    manifest = {"Version": version, "Items": items}
    if manifest != last:
        write_atomically(manifest_file, json.dumps(manifest, indent=2).encode())


def _join_atlas(atlas, earlier):
    def by_number(sprite):
        parts = re.split(r"([0-9]+)", sprite["name"])
        return [int(part) if index % 2 else part for index, part in enumerate(parts)], sprite["name"]

    sprites = sorted(atlas["sprites"] + (earlier["sprites"] if earlier else []), key=by_number)
    for first, second in zip(sprites, sprites[1:]):
        if first["name"] == second["name"]:
            raise BuildError(f"{atlas['path']}:{first['name']} is made twice")
    return {**atlas, "sprites": sprites}


def _dependencies(bundles, store):
    """For each bundle, the others that its templates name, directly or through further bundles."""
    needs = {}
    for name, entries in bundles.items():
        templates = "".join(store.read(entry["file"]).decode() for entry in entries if entry["kind"] == "template")
        needs[name] = set(re.findall(r"\b([a-z0-9_]+_p)/", templates)) & bundles.keys()
    for through in bundles:
        for needed in needs.values():
            if through in needed:
                needed |= needs[through]
    return {name: sorted(needed - {name}) for name, needed in needs.items()}


def _pack(file, entries, store):
    """The bytes of the bundle. Since the index names its files by content, an equal index means an equal bundle."""
    index = json.dumps({"name": file.name, "assets": entries}, ensure_ascii=False, separators=(",", ":")).encode()
    try:
        with zipfile.ZipFile(file) as archive:
            if archive.read(INDEX) == index:
                return file.read_bytes()
    except (FileNotFoundError, zipfile.BadZipFile, KeyError):
        pass

    print("Packing", file.name, flush=True)
    packed = io.BytesIO()
    with zipfile.ZipFile(packed, "w") as archive:
        for name in [INDEX, *sorted({name for entry in entries for name in files_of(entry)})]:
            method = zipfile.ZIP_DEFLATED if name.endswith(COMPRESSED_SUFFIXES) else zipfile.ZIP_STORED
            # A bare ZipInfo carries a fixed date, which makes the file reproducible.
            archive.writestr(zipfile.ZipInfo(name), index if name == INDEX else store.read(name), method)
    write_atomically(file, packed.getvalue())
    return packed.getvalue()
