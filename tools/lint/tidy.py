#!/usr/bin/env python3
"""Runs clang-tidy, as .clang-tidy says, over every source of the project in a build's compile database.

The build compiles with GCC; clang-tidy parses with clang, which refuses a few of GCC's options. The database is
therefore rewritten without them into <build>/lint first. Each finding is printed once, however many sources include
the header it stands in, and the exit status is 1 when there was any.

Usage: tools/lint/tidy.py [--build DIR] [--jobs N] [SOURCE...]
"""

import argparse
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
FOLDERS = ("app", "core", "engine", "foundation", "net", "pages", "service", "shell", "tables", "tests", "tools")

# GCC's options that clang does not know or that would turn clang's own warnings, which are not GCC's, into errors.
GCC_ONLY = {"-Wno-restrict", "-fno-gnu-unique", "-Wno-maybe-uninitialized", "-Werror"}

FINDING = re.compile(r"^(/[^:]+):(\d+):(\d+): (warning|error): (.*)$")


def rewritten(entry):
    arguments = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    entry = {key: value for key, value in entry.items() if key != "command"}
    entry["arguments"] = [argument for argument in arguments if argument not in GCC_ONLY]
    return entry


def ours(path):
    try:
        relative = Path(path).resolve().relative_to(ROOT)
    except ValueError:
        return False
    return relative.parts[0] in FOLDERS


def lint(database, source):
    run = subprocess.run(["clang-tidy", "--quiet", "-p", str(database), source], cwd=ROOT, capture_output=True,
                         text=True)
    return source, run.returncode, run.stdout + run.stderr


def findings(output):
    """Splits clang-tidy's output into findings: the line that names the place, with the lines that show it."""
    found = []
    for line in output.splitlines():
        if FINDING.match(line):
            found.append([line])
        elif found and not re.match(r"^\d+ (warnings?|errors?)( and \d+ errors?)? generated", line) and not line.startswith(
                ("Suppressed ", "Use -header-filter", "Error while processing")):
            found[-1].append(line)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=ROOT / "build", type=Path, help="the build folder (default: build)")
    parser.add_argument("--jobs", default=os.cpu_count(), type=int, help="how many to run at once")
    parser.add_argument("sources", nargs="*", help="only these sources (default: all of them)")
    options = parser.parse_args()

    database_file = options.build / "compile_commands.json"
    if not database_file.exists():
        sys.exit(f"{database_file} is missing: configure the build first")
    entries = [rewritten(entry) for entry in json.loads(database_file.read_text()) if ours(entry["file"])]
    lint_folder = options.build / "lint"
    lint_folder.mkdir(exist_ok=True)
    (lint_folder / "compile_commands.json").write_text(json.dumps(entries, indent=1))

    sources = sorted({entry["file"] for entry in entries})
    if options.sources:
        wanted = {str(Path(source).resolve()) for source in options.sources}
        sources = [source for source in sources if source in wanted]
        if missing := wanted - set(sources):
            sys.exit("not in the compile database: " + ", ".join(sorted(missing)))

    seen = set()
    failed = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        runs = [pool.submit(lint, lint_folder, source) for source in sources]
        for run in concurrent.futures.as_completed(runs):
            source, status, output = run.result()
            if status != 0:
                failed.append(source)
            for finding in findings(output):
                if finding[0] not in seen:
                    seen.add(finding[0])
                    print("\n".join(finding), flush=True)
    print(f"clang-tidy: {len(sources)} sources, {len(seen)} findings", file=sys.stderr)
    if failed and not seen:
        # A source that clang could not parse, or clang-tidy itself failing, without a line that says where.
        print("clang-tidy failed on " + ", ".join(failed), file=sys.stderr)
    return 1 if failed or seen else 0


if __name__ == "__main__":
    sys.exit(main())
