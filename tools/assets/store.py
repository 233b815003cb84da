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

    def has(self, name):
        return os.path.exists(os.path.join(self.folder, name))

    def read(self, name):
        return (self.folder / name).read_bytes()

    def write(self, name, data):
        if not self.has(name):
            write_atomically(self.folder / name, data)
