# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""gbxview.open_folder, Folder and gbxview.simple_averages against GBX_View
--averages, --simple-averages and --list-equilibria on the example folder."""

import math
import shutil
import subprocess
import sys

import numpy as np
import pytest

import gbxview
from cli_json import as_json, max_difference
from conftest import snapshot

AVERAGE_FIELDS = [
    "Used", "X", "DX", "Y", "DY", "DispX", "DispDX", "DispY", "DispDY", "ShiftX", "ShiftY",
]


def test_folder_equals_the_command_line(rock_suite, cli, tmp_path):
    # The command line may write the folder's Averages.dat: it reads a copy.
    other = tmp_path / "cli-copy"
    shutil.copytree(rock_suite, other)
    status, expected, _ = cli("--averages", other)
    assert status == 0
    folder = gbxview.open_folder(rock_suite)
    assert folder.path == str(rock_suite)
    files = expected["Files"]
    assert folder.plot_files == [f["File"] for f in files]
    assert folder.axes == [f["Axes"] for f in files]
    assert folder.comments == [f["Comment"] for f in files]

    package = folder.package_averages()
    for f in files:
        for kind in ("All", "15s", "IR"):
            rows = package[(package.File == f["File"]) & (package.Kind == kind)]
            assert rows.Number.tolist() == list(range(1, len(f[kind]) + 1))
            assert rows[AVERAGE_FIELDS].to_dict("records") == f[kind]

    table = folder.averages()
    assert table.columns.tolist() == [
        "File", "Used", "X", "dX", "Y", "dY", "Xm", "Ym", "nR", "Scatter", "Analyses", "Comments",
    ]
    for kind in ("All", "15s", "IR"):
        table = folder.averages(kind)
        for row, f in zip(table.itertuples(index=False), files):
            first = f[kind][0] if f[kind] else None
            assert row.File == f["File"] and row.Comments == f["Comment"]
            if first:
                assert (row.Used, row.X, row.dX, row.Y, row.dY) == (
                    first["Used"], first["DispX"], first["DispDX"], first["DispY"], first["DispDY"],
                )
            else:
                assert row.Used is pd_na()
                assert all(math.isnan(v) for v in (row.X, row.dX, row.Y, row.dY))
            s = f["Simple"]
            known = (s["Xm"], s["Ym"], s["Scatter"]) != (0, 0, 0)
            got = (row.Xm, row.Ym, row.Scatter)
            if known:
                assert got == (s["Xm"], s["Ym"], s["Scatter"])
            else:
                assert all(math.isnan(v) for v in got)
            if s == {"Xm": 0, "Ym": 0, "nR": 0, "Scatter": 0}:
                assert row.nR is pd_na()  # never computed: an empty cell
            else:
                assert row.nR == s["nR"]
    assert table.Analyses.notna().all()
    with pytest.raises(ValueError, match="All"):
        folder.averages("Everything")


def pd_na():
    import pandas

    return pandas.NA


@pytest.mark.parametrize("weighted", [False, True], ids=["unweighted", "weighted"])
@pytest.mark.parametrize("diagnostics", [False, True], ids=["plain", "diagnostics"])
def test_simple_averages_equal_the_command_line_bit_for_bit(
    rock_suite, cli, tmp_path, weighted, diagnostics
):
    other = tmp_path / "cli-copy"
    shutil.copytree(rock_suite, other)
    words = ["--simple-averages", other]
    if weighted:
        words.append("--weighted")
    if diagnostics:
        words.append("--diagnostics")
    status, expected, _ = cli(*words)
    assert status == 0
    before = snapshot(rock_suite)
    folder = gbxview.open_folder(rock_suite)
    r = gbxview.simple_averages(folder, weighted=weighted, diagnostics=diagnostics)
    # Simple.AVG (and every other file) as it was.
    assert snapshot(rock_suite) == before
    assert r.weighted == weighted
    got = as_json(r, diagnostics)
    expected["Folder"] = got["Folder"]
    assert max_difference(got, expected) == 0
    assert got == expected
    if diagnostics:
        assert any(d.jackknife is not None for d in r.diagnostics)
        frame = r.to_frame()
        assert frame.columns.tolist() == [
            "File", "Xm", "Ym", "nR", "Scatter", "SXm", "SYm", "Correlation",
        ]
    else:
        assert r.diagnostics is None


def test_the_settings_weights_count_as_on_the_command_line(rock_suite, tmp_path):
    config = tmp_path / "config"
    config.mkdir()
    (config / "GBX_View.ini").write_bytes(b"WtSmpAvg=Yes\r\n")
    settings = gbxview.Settings.read(config)
    weighted = gbxview.simple_averages(gbxview.open_folder(rock_suite, settings=settings))
    asked = gbxview.simple_averages(gbxview.open_folder(rock_suite), weighted=True)
    assert weighted.weighted
    np.testing.assert_array_equal(weighted.xm, asked.xm)


def test_opening_a_folder_writes_nothing(rock_suite):
    # Without Averages.dat the program would write its cache from the .AVG files.
    assert not (rock_suite / "Averages.dat").exists()
    before = snapshot(rock_suite)
    folder = gbxview.open_folder(rock_suite)
    folder.averages()
    folder.package_averages()
    folder.equilibria()
    gbxview.read_plot(rock_suite / "RS-01.P1")
    folder.read_plot("RS-02.P1")
    assert snapshot(rock_suite) == before


def test_types_choose_the_listed_files(rock_suite):
    (rock_suite / "RS-01.P1").rename(rock_suite / "RS-01.P2")
    assert "RS-01.P2" not in gbxview.open_folder(rock_suite, types="P1").plot_files
    assert "RS-01.P2" in gbxview.open_folder(rock_suite, types=["P1", "p2"]).plot_files
    with pytest.raises(ValueError):
        gbxview.open_folder(rock_suite, types=["LONG"])


def test_equilibria_lists_equal_the_command_line(rock_suite, cli, tmp_path):
    other = tmp_path / "cli-copy"
    shutil.copytree(rock_suite, other)
    status, expected, _ = cli("--list-equilibria", other)
    assert status == 0
    folder = gbxview.open_folder(rock_suite)
    assert folder.equilibria() == expected["Equilibria"]
    path = folder.write_equilibria_lists()
    assert path == str(rock_suite / "EQ_ALL.TXT")
    assert (rock_suite / "EQ_ALL.TXT").read_bytes() == (other / "EQ_ALL.TXT").read_bytes()


def test_a_folder_that_is_not_there_is_refused(tmp_path):
    with pytest.raises(FileNotFoundError, match="does not exist"):
        gbxview.open_folder(tmp_path / "missing")
    with pytest.raises(FileNotFoundError):
        gbxview.simple_averages(tmp_path / "missing")
    (tmp_path / "file").write_text("x")
    with pytest.raises(NotADirectoryError):
        gbxview.open_folder(tmp_path / "file")
    with pytest.raises(FileNotFoundError, match="settings folder"):
        gbxview.Settings.read(tmp_path / "missing")


def test_a_plot_file_that_cannot_be_read_keeps_its_old_simple_average(rock_suite):
    folder = gbxview.open_folder(rock_suite)
    old = folder.averages().set_index("File")
    # Gone since the folder was opened.
    (rock_suite / "RS-04.P1").unlink()
    r = gbxview.simple_averages(folder)
    i = r.files.index("RS-04.P1")
    assert (r.xm[i], r.ym[i], r.n_r[i]) == (
        old.loc["RS-04.P1", "Xm"],
        old.loc["RS-04.P1", "Ym"],
        old.loc["RS-04.P1", "nR"],
    )
    assert any("can not open plot-file" in m and "RS-04.P1" in m for m in r.messages)
    assert r.known.sum() == len(r.files)


def test_pandas_is_needed_only_for_tables(tmp_path):
    code = (
        "import sys; sys.modules['pandas'] = None\n"
        "import gbxview\n"
        "f = gbxview.open_folder(sys.argv[1])\n"
        "gbxview.simple_averages(f)\n"
        "try:\n"
        "    f.averages()\n"
        "except ImportError as e:\n"
        "    print(e)\n"
    )
    from conftest import EXAMPLES

    p = subprocess.run([sys.executable, "-c", code, str(EXAMPLES)], capture_output=True, text=True)
    assert p.returncode == 0, p.stderr
    assert "needs pandas" in p.stdout and "python3-pandas" in p.stdout
