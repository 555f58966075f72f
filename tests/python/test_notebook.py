# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""examples/notebook.py run end to end on the example folder."""

import importlib.util
import os
import subprocess
import sys

from conftest import ROOT, snapshot


def test_the_notebook_runs_and_writes_only_its_picture(rock_suite, tmp_path):
    figure = tmp_path / "chart.png"
    before = snapshot(rock_suite)
    p = subprocess.run(
        [sys.executable, str(ROOT / "examples" / "notebook.py"), str(rock_suite),
         "--figure", str(figure)],
        capture_output=True,
        text=True,
        env={**os.environ, "MPLBACKEND": "Agg"},
        timeout=300,
    )
    assert p.returncode == 0, p.stderr
    assert "RS-01.P1" in p.stdout and "largest shift by weighting" in p.stdout
    assert "correlation" in p.stdout  # the jackknife cell
    if importlib.util.find_spec("matplotlib"):
        assert figure.read_bytes().startswith(b"\x89PNG")
    assert snapshot(rock_suite) == before
