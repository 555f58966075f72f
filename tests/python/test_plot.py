# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""gbxview.read_plot and gbxview.Plot against GBX_View --info, and the
refusals of plot files."""

import numpy as np
import pytest

import gbxview
from conftest import EXAMPLES

PLOTS = sorted(p.name for p in EXAMPLES.glob("*.P1"))


def assert_plot_equals_info(plot, info):
    assert plot.path == info["File"]
    assert list(plot.axis_titles) == info["AxisTitle"]
    assert plot.range.tolist() == info["Range"]
    assert list(plot.kbar) == info["Kbar"]
    assert list(plot.from_log) == info["FromLog"]
    assert plot.info == info["PlotInfo"]
    assert len(plot.curves) == len(info["Curves"])
    for curve, expected in zip(plot.curves, info["Curves"]):
        assert curve.line_no == expected["LineNo"]
        assert curve.phases == expected["Phases"]
        assert curve.coefs == expected["Coefs"]
        assert curve.order == expected["Order"]
        assert curve.symbol == expected["Symbol"]
        assert curve.width == expected["Width"]
        assert curve.line_type == expected["LineType"]
        assert curve.color == expected["Color"]
        nodes = curve.nodes
        assert nodes.dtype == np.float64 and nodes.shape == (len(expected["Coords"]), 2)
        # Exactly the numbers printed at full precision.
        assert nodes.tolist() == expected["Coords"]


@pytest.mark.parametrize("name", PLOTS)
def test_plot_equals_the_command_line(rock_suite, cli, name):
    status, info, _ = cli("--info", rock_suite / name)
    assert status == 0
    plot = gbxview.read_plot(rock_suite / name)
    assert_plot_equals_info(plot, info["Plots"][0])


def test_plot_with_settings_equals_the_command_line(rock_suite, cli, tmp_path):
    # Pressures left in bar, log activities shown as activities.
    config = tmp_path / "config"
    config.mkdir()
    (config / "GBX_View.ini").write_bytes(b"Bar2kbar=No\r\nLog2a=Yes\r\n")
    settings = gbxview.Settings.read(config)
    assert (settings.pressure_in_kbar, settings.log_activity_as_activity) == (False, True)
    for name in ("RS-01.P1", "RS-08.P1"):
        status, info, _ = cli("--info", "--config-dir", config, rock_suite / name)
        assert status == 0
        plot = gbxview.read_plot(rock_suite / name, settings)
        assert_plot_equals_info(plot, info["Plots"][0])
    assert gbxview.read_plot(rock_suite / "RS-01.P1").range[1, 1] < 100  # kbar by default


def test_nodes_are_a_read_only_view_that_keeps_the_plot_alive(rock_suite):
    plot = gbxview.read_plot(rock_suite / "RS-01.P1")
    curve = plot.curves[0]
    a, b = curve.nodes, curve.nodes
    assert not a.flags.owndata and not a.flags.writeable
    assert np.shares_memory(a, b)  # the model's own points, not a copy
    expected = a.copy()
    del plot, curve, b
    assert (a == expected).all()
    with pytest.raises(ValueError):
        a[0, 0] = 1.0


def test_curves_carry_their_style_and_visibility_as_the_chart_shows_them(rock_suite):
    plot = gbxview.read_plot(rock_suite / "RS-01.P1")
    numbers = [c.number for c in plot.curves]
    assert numbers == list(range(1, len(plot) + 1))
    for c in plot.curves:
        assert c.visible and c.style["visible"]
        assert c.style["pen_width"] >= 1
        assert c.style["color_code"].startswith("#") and len(c.style["color_code"]) == 7
        assert c.equilibrium


@pytest.mark.parametrize(
    "damage, line",
    [
        # An X-coordinate that is no number, in the first node line of the
        # first curve (line 7 of RS-01.P1).
        (lambda lines: lines.__setitem__(6, b"   abc" + lines[6][6:]), 7),
        # The axis ranges missing: the file ends after the titles.
        (lambda lines: lines.__delitem__(slice(2, None)), 3),
    ],
    ids=["bad X-coordinate", "ranges missing"],
)
def test_a_damaged_file_raises_the_programs_message_with_file_and_line(
    rock_suite, cli, damage, line
):
    path = rock_suite / "RS-01.P1"
    lines = path.read_bytes().split(b"\r\n")
    damage(lines)
    path.write_bytes(b"\r\n".join(lines))
    status, _, stderr = cli("--info", path)
    assert status == 2
    with pytest.raises(gbxview.PlotFileError) as raised:
        gbxview.read_plot(path)
    e = raised.value
    assert e.file == str(path)
    assert e.line == line
    assert f", line {line}" in e.message
    # The message the program gives on the command line, after the file's name.
    assert e.message in stderr


@pytest.mark.parametrize("make", ["missing", "empty", "folder"])
def test_a_file_that_cannot_be_read_raises_without_a_line(tmp_path, make):
    path = tmp_path / "X.P1"
    if make == "empty":
        path.write_bytes(b"")
    elif make == "folder":
        path.mkdir()
    with pytest.raises(gbxview.PlotFileError) as raised:
        gbxview.read_plot(path)
    assert raised.value.file == str(path) and raised.value.line is None
    assert raised.value.message.startswith("Error:")


def test_save_without_writes_what_the_command_line_writes(rock_suite, cli, tmp_path):
    source = rock_suite / "RS-02.P1"
    status, expected, _ = cli("--save-without", "2,4", tmp_path / "cli.P1", source)
    assert status == 0
    plot = gbxview.read_plot(source)
    r = plot.save_without([2, 4], tmp_path / "py.P1")
    assert (tmp_path / "py.P1").read_bytes() == (tmp_path / "cli.P1").read_bytes()
    assert r["file"] == expected["File"]
    assert [list(h) for h in r["hidden"]] == [
        [h["Number"], h["Equilibrium"]] for h in expected["Hidden"]
    ]
    assert (r["curves_written"], r["curves_left_out"]) == (
        expected["CurvesWritten"],
        expected["CurvesLeftOut"],
    )
    # The plot itself is as it was read.
    assert all(c.visible for c in plot.curves)


def test_save_without_refuses_a_number_beyond_the_equilibria_and_writes_nothing(
    rock_suite, tmp_path
):
    plot = gbxview.read_plot(rock_suite / "RS-02.P1")
    out = tmp_path / "out.P1"
    with pytest.raises(ValueError, match="has no equilibrium 99"):
        plot.save_without([1, 99], out)
    with pytest.raises(ValueError):
        plot.save_without([0], out)
    assert not out.exists()


def test_simple_average_of_a_plot_is_its_entry_in_the_folder(rock_suite):
    folder = gbxview.simple_averages(gbxview.open_folder(rock_suite), diagnostics=True)
    i = folder.files.index("RS-03.P1")
    one = gbxview.simple_averages(gbxview.read_plot(rock_suite / "RS-03.P1"), diagnostics=True)
    assert one.files == ["RS-03.P1"]
    assert (one.xm[0], one.ym[0], one.scatter[0], one.n_r[0]) == (
        folder.xm[i],
        folder.ym[i],
        folder.scatter[i],
        folder.n_r[i],
    )
    np.testing.assert_array_equal(one.diagnostics[0].left_out, folder.diagnostics[i].left_out)
    assert one.diagnostics[0].jackknife == folder.diagnostics[i].jackknife
