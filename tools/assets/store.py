"""Files named by their content. Several builds may share one store, so nothing in it is ever seen half written."""

import hashlib
import os


def digest(*parts):
    """A name for the given bytes and values."""
    result = hashlib.blake2b(digest_size=16)
    for part in parts:
        data = part if isinstance(part, bytes) else repr(part).encode()
        result.update(len(data).to_bytes(8, "little"))
        result.update(data)
    return result.hexdigest()


def write_atomically(file, data):
    file.parent.mkdir(parents=True, exist_ok=True)
    partial = file.with_name(f".{file.name}.{os.getpid()}")
    partial.write_bytes(data)
    partial.replace(file)


class Store:
    def __init__(self, folder):
        self.folder = folder
        #: Files of this build alone, which would only pile up in the store: the game module changes with every build.
        self.held = {}

    def has(self, name):
        return name in self.held or os.path.exists(os.path.join(self.folder, name))

    def read(self, name):
        return self.held[name] if name in self.held else (self.folder / name).read_bytes()

    def hold(self, name, data):
        """Keeps a file for this build without storing it."""
        self.held[name] = data

    def write(self, name, data):
        if not self.has(name):
            write_atomically(self.folder / name, data)
