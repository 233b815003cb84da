"""Runs the generators, but only those that have never run on the files as they are now."""

import functools
import importlib
import json
import multiprocessing
import os
import pathlib
import sys
import traceback

import pictures
import sounds
from catalog import Catalog
from rendering import files_of
from store import digest, write_atomically
from tool import BuildError

_CONTRACT = pathlib.Path(__file__).with_name("catalog.py")


def generate_all(folder, store, renderer):
    """The entries of everything that the modules and packages in `folder` generate."""
    generators = [_Generator(source, store) for source in sorted(folder.glob("*")) if _is_generator(source)]
    results = {generator: generator.remembered() for generator in generators}
    stale = [generator for generator in generators if results[generator] is None]
    if stale:
        print("Generating", ", ".join(generator.source.stem for generator in stale), flush=True)
        # Each runs in a fresh process, so that what it imports and reads can be told from what the others do.
        with multiprocessing.Pool(min(len(stale), os.cpu_count()), maxtasksperchild=1) as pool:
            runs = pool.map(_run, [generator.source for generator in stale], chunksize=1)
        # A worker hands back its failure as text: its own module names may no longer lead to the classes that
        # pickling would look up.
        failures = [run for run in runs if isinstance(run, str)]
        if failures:
            raise BuildError("\n".join(failures))
        rendered = renderer.render([catalog for catalog, _ in runs])
        for generator, (_, inputs), entries in zip(stale, runs, rendered):
            generator.remember(inputs, entries)
            results[generator] = entries
    return [entry for entries in results.values() for entry in entries]


def _is_generator(source):
    return source.suffix == ".py" or (source / "__init__.py").exists()


@functools.cache
def _fingerprint(file):
    return digest(file.read_bytes()) if file.is_file() else None


class _Generator:
    """What the store knows of one module or package: which files it read, and what it made of them."""

    def __init__(self, source, store):
        self.source = source
        self._store = store
        own = [source] if source.is_file() else sorted(source.rglob("*"))
        own = [(file.name, _fingerprint(file)) for file in own if "__pycache__" not in file.parts]
        self._key = digest(own, _fingerprint(_CONTRACT), pictures.RECIPE, sounds.RECIPE)
        self._inputs_file = f"{self._key}.inputs"

    def remembered(self):
        if not self._store.has(self._inputs_file):
            return None
        result_file = self._result_file(json.loads(self._store.read(self._inputs_file)))
        if not self._store.has(result_file):
            return None
        entries = json.loads(self._store.read(result_file))
        return entries if all(self._store.has(file) for entry in entries for file in files_of(entry)) else None

    def remember(self, inputs, entries):
        self._store.write(self._result_file(inputs), json.dumps(entries).encode())
        write_atomically(self._store.folder / self._inputs_file, json.dumps(inputs).encode())

    def _result_file(self, inputs):
        return digest(self._key, [(name, _fingerprint(self.source.parent / name)) for name in inputs]) + ".entries"


def _run(source):
    """The Catalog that the generator fills, and the project's files that it read, relative to its folder; or the
    message of its failure."""
    folder = source.parent
    opened = set()
    sys.addaudithook(lambda event, arguments: opened.add(arguments[0]) if event == "open" else None)
    # Names that the build has taken for its own modules are free for generators too.
    for own in _CONTRACT.parent.glob("*.py"):
        if own != _CONTRACT:
            sys.modules.pop(own.stem, None)
    sys.path.insert(0, str(folder))

    catalog = Catalog()
    try:
        module = importlib.import_module(source.stem)
        if hasattr(module, "generate"):
            module.generate(catalog)
    except Exception:
        return f"{source} failed:\n{traceback.format_exc()}"

    opened.update(getattr(module, "__file__", None) for module in list(sys.modules.values()))
    files = {pathlib.Path(os.path.abspath(file)) for file in opened if isinstance(file, (str, os.PathLike))}
    inputs = (file for file in files if file.is_relative_to(folder.parents[1]) and "__pycache__" not in file.parts)
    return catalog, sorted(os.path.relpath(file, folder) for file in inputs if file.parent != _CONTRACT.parent)
