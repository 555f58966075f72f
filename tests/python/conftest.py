# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the tests of the Python module share: the program of the same build
(GBX_VIEW_EXE, else build/GBX_View), the example folder, copies of it, and a
run of a command-line mode whose JSON the module is compared with.

Run them after a build with
    PYTHONPATH=build/python GBX_VIEW_EXE=build/GBX_View python3 -m pytest tests/python
(ctest runs them as python_tests, and scripts/test in its own stage).
"""

import json
import os
import shutil
import subprocess
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[2]
EXAMPLES = ROOT / "examples" / "Rock-suite"


@pytest.fixture(scope="session")
def exe():
    path = Path(os.environ.get("GBX_VIEW_EXE", ROOT / "build" / "GBX_View"))
    if not path.is_file():
        pytest.fail(f"no GBX_View at {path}: build it or set GBX_VIEW_EXE")
    return path


@pytest.fixture
def rock_suite(tmp_path):
    """A copy of the example folder as committed (the command-line modes may
    write into the folder they read; the program's cache Averages.dat is left
    out)."""
    folder = tmp_path / "Rock-suite"
    shutil.copytree(EXAMPLES, folder, ignore=shutil.ignore_patterns("Averages.dat"))
    return folder


@pytest.fixture
def cli(exe):
    """Runs GBX_View with the words given; returns (exit status, JSON or None,
    standard error)."""

    def run(*words):
        p = subprocess.run(
            [str(exe), *map(str, words)],
            capture_output=True,
            text=True,
            env={**os.environ, "QT_QPA_PLATFORM": "offscreen"},
        )
        out = json.loads(p.stdout) if p.stdout.strip() else None
        return p.returncode, out, p.stderr

    return run


def snapshot(folder):
    """Every file of a folder with its bytes and modification time."""
    return {
        p.name: (p.read_bytes(), p.stat().st_mtime_ns)
        for p in sorted(Path(folder).iterdir())
        if p.is_file()
    }
