"""Turns what was handed to a Catalog into entries of a bundle's index, and renders the files that they name."""

import concurrent.futures

import pictures
import sounds
from catalog import Picture
from tool import BuildError


def files_of(entry):
    return [part["file"] for part in entry.get("sprites", [entry]) if "file" in part]


class Renderer:
    def __init__(self, store, sound_font):
        self._store = store
        self._sound_font = sound_font

    def render(self, catalogs):
        """For each Catalog, the list of its entries. Their files are in the store afterwards."""
        missing = {}
        results = [self._describe(catalog, missing) for catalog in catalogs]
        if missing:
            print(f"Rendering {len(missing)} pictures and sounds", flush=True)
            # Sounds take longest, so they go first.
            files = sorted(missing, key=lambda file: not file.endswith(".ogg"))
            with concurrent.futures.ProcessPoolExecutor() as pool:
                list(pool.map(self._render_file, files, map(missing.get, files)))
        for entry in (entry for entries in results for entry in entries if entry["kind"] == "clip"):
            entry["seconds"] = sounds.seconds(self._store.read(entry["file"]))
        return results

    def _describe(self, catalog, missing):
        def stored(file, path, source):
            if not self._store.has(file):
                missing[file] = (path, source)
            return file

        def sprite(path, picture):
            try:
                size = pictures.native_size(picture)
            except BuildError as error:
                raise BuildError(f"{path}: {error}") from None
            file = stored(pictures.file_name(picture), path, picture)
            return {"file": file, "size": size, "border": list(picture.border)}

        entries = [{"path": path, "kind": "sprite", **sprite(path, source)} for path, source in catalog.sprites.items()]
        for path, frames in catalog.atlases.items():
            sprites = [{"name": str(name), **sprite(f"{path}:{name}", source)} for name, source in frames.items()]
            entries.append({"path": path, "kind": "atlas", "sprites": sprites})
        for path, clip in catalog.clips.items():
            entries.append({"path": path, "kind": "clip", "file": stored(sounds.file_name(clip), path, clip)})
        return entries

    def _render_file(self, file, job):
        path, source = job
        try:
            data = pictures.render(source) if isinstance(source, Picture) else sounds.render(source, self._sound_font)
        except BuildError as error:
            raise BuildError(f"{path}: {error}") from None
        self._store.write(file, data)
