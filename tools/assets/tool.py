"""Running the programs that the asset build relies on."""

import subprocess


class BuildError(Exception):
    """Something that the author of an asset has to mend."""


def run(*command, data=b""):
    """Feeds `data` to the command and returns its output."""
    try:
        result = subprocess.run([str(word) for word in command], input=data, capture_output=True)
    except FileNotFoundError:
        raise BuildError(f"{command[0]} is not installed; tools/setup installs it") from None
    if result.returncode != 0:
        raise BuildError(f"{command[0]}: {result.stderr.decode(errors='replace').strip()}")
    return result.stdout
