"""The tree has no upward include, and the check names each one that a lower layer would make."""

import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECK = ROOT / "tools" / "lint" / "layers.py"


def check(root):
    run = subprocess.run([sys.executable, str(CHECK), str(root)], capture_output=True, text=True)
    return run.returncode, sorted(run.stdout.splitlines())


status, lines = check(ROOT)
assert status == 0 and not lines, "upward includes in the tree:\n" + "\n".join(lines)

# Each line includes what its layer may, or what it may not (the ones marked "up").
FIXTURE = {
    "engine/scene/a.h": ['#include "engine/base/log.h"', '#include "foundation/bytes/b.h"  // up'],
    "foundation/c.cpp": ['#include "engine/scene/node.h"', '#  include "net/records/r.h"  // up'],
    "tables/t.cpp": ['#include "core/config/rows.h"', '#include "core/config/config_manager.h"  // up'],
    "core/config/rows.h": ['#include "foundation/ordered_map.h"', '#include "tables/table.h"  // up'],
    "shell/host/h.cpp": ['#include "shell/update/update_manifest.h"', '#include "shell/ui/dialog.h"  // up'],
    "shell/ui/u.cpp": ['#include "core/player/p.h"', '#include "shell/host/script_host.h"  // up'],
    "pages/p.cpp": ['#include "shell/ui/u.h"', '#include "service/server.h"  // up', "#include <vector>"],
    "app/start/s.cpp": ['#include "shell/host/h.h"', '#include "pages/p.h"  // up', '#include "build_settings.h"'],
    "tests/x.cpp": ['#include "tools/playtest/runner.h"', '#include "app/module/m.h"'],
    "build/skipped/engine/e.h": ['#include "pages/p.h"'],
}
with tempfile.TemporaryDirectory() as folder:
    expected = []
    for name, includes in FIXTURE.items():
        path = Path(folder, name)
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text("\n".join(includes) + "\n")
        expected += [f"{name}:{number}:" for number, line in enumerate(includes, 1) if line.endswith("// up")]
    status, lines = check(folder)
    assert status == 1, status
    found = sorted(line.split(" ")[0] for line in lines)
    assert found == sorted(expected), "\n".join(lines)
