# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""GBX_View's core from Python: plot files, averages and simple averages.

    import gbxview
    plot = gbxview.read_plot("examples/Rock-suite/RS-01.P1")
    for curve in plot.curves:
        curve.nodes            # (n, 2) float64 array in display units
    folder = gbxview.open_folder("examples/Rock-suite")
    folder.averages()          # pandas DataFrame: the table of averages
    gbxview.simple_averages(folder, weighted=True, diagnostics=True)

Files are read as the program reads them, with its settings (the defaults, or
gbxview.Settings.read(config_dir)). Nothing writes a file unless its name says
so: Plot.save_without() and Folder.write_equilibria_lists(). A plot file the
program refuses raises PlotFileError with the program's message, the file and
the line. pandas (Debian package python3-pandas) is needed only by the methods
that return DataFrames.
"""

import os

from ._errors import PlotFileError
from . import _core
from ._core import Curve, Folder, Plot, Settings, __version__
from ._results import Diagnostics, Jackknife, SimpleAverages

__all__ = [
    "Curve",
    "Diagnostics",
    "Folder",
    "Jackknife",
    "Plot",
    "PlotFileError",
    "Settings",
    "SimpleAverages",
    "open_folder",
    "read_plot",
    "simple_averages",
]


def _pandas(what):
    try:
        import pandas
    except ImportError as e:
        raise ImportError(
            f"gbxview: {what} needs pandas, which is not installed "
            "(Debian package python3-pandas: apt-get install python3-pandas)"
        ) from e
    return pandas


def _check_settings(settings):
    if settings is not None and not isinstance(settings, Settings):
        raise TypeError("settings must be a gbxview.Settings (Settings.read(config_dir))")
    return settings


def read_plot(path, settings=None):
    """Reads the plot file path as File > Open does and returns a Plot.

    settings: a gbxview.Settings (units, replacements of phase names), the
    defaults when None. The folder's side files (averages, compositions,
    references) go into Plot.info; nothing is written. Raises PlotFileError
    (with .file and .line) when the program refuses the file, also when it
    cannot be opened.
    """
    return _core._read_plot(os.fsencode(path), _check_settings(settings))


def open_folder(path, types=None, settings=None):
    """Loads the working folder path as opening a plot file there does and
    returns a Folder.

    types: the plot-file types to list ("P1", or a list such as ["P1", "P2"],
    1 to 3 characters each); None for the types checked in the settings, or P1
    and P2 when they check none. settings: a gbxview.Settings, the defaults
    when None. Nothing is written (the folder's Averages.dat cache is left as
    it is). Raises FileNotFoundError when the folder does not exist and
    NotADirectoryError when path is not a folder.
    """
    path = os.fspath(path)
    if not os.path.isdir(path):
        if os.path.exists(path):
            raise NotADirectoryError(f"the folder {path} is not a folder")
        raise FileNotFoundError(f"the folder {path} does not exist")
    if isinstance(types, str):
        types = [t.strip() for t in types.split(",")]
    elif types is not None:
        types = [str(t) for t in types]
    return _core._open_folder(os.fsencode(path), types, _check_settings(settings))


def simple_averages(folder_or_plot, weighted=False, diagnostics=False):
    """Computes simple averages as Analysis > Simple averages does, without
    writing Simple.AVG, and returns a SimpleAverages.

    folder_or_plot: a Folder (every listed plot file), a Plot (that file, with
    its equilibria as the chart shows them), or a path to either. weighted:
    curves far from the weighted mean of the crossings count less (also when
    the settings' "Calculate weights" is on, as on the command line).
    diagnostics: add for each file the distance of every curve from the
    average, the average without each equilibrium and their jackknife.
    The numbers are those of GBX_View --simple-averages [--weighted]
    [--diagnostics], bit for bit.
    """
    target = folder_or_plot
    if isinstance(target, (str, bytes, os.PathLike)):
        path = os.fspath(target)
        if not os.path.exists(path):
            raise FileNotFoundError(f"{path} does not exist")
        target = open_folder(path) if os.path.isdir(path) else read_plot(path)
    if isinstance(target, Folder):
        c = _core._simple_averages_of_folder(target, bool(weighted), bool(diagnostics))
    elif isinstance(target, Plot):
        c = _core._simple_averages_of_plot(target, bool(weighted), bool(diagnostics))
    else:
        raise TypeError("simple_averages takes a Folder, a Plot or a path")
    return SimpleAverages._from_columns(c)


def _nullable(values, present):
    pd = _pandas("Folder.averages()")
    return pd.arrays.IntegerArray(values, ~present)


def _folder_averages(self, kind="All"):
    """The table of averages as a pandas DataFrame, one row per plot file in
    list order, with the columns of the Averages window: File, Used, X, dX, Y,
    dY (the first average of this kind of the package: "All", "15s" or "IR",
    display units), Xm, Ym, nR, Scatter (the simple average of Simple.AVG; Xm
    and Ym in display units, Scatter scaled), Analyses (of the reference file)
    and Comments. Numbers at full precision; missing values are NaN (Used and
    nR: <NA>). Needs pandas.
    """
    pd = _pandas("Folder.averages()")
    c = self._table_columns(kind)
    c["Used"] = _nullable(*c["Used"])
    c["nR"] = _nullable(*c["nR"])
    return pd.DataFrame(c)


def _folder_package_averages(self):
    """Every average of intersections the package gave, one row each: File,
    Kind ("All", "15s", "IR"), Number (its place among the file's averages of
    that kind, from 1), Used, X, DX, Y, DY (as the package wrote them), DispX,
    DispDX, DispY, DispDY (display units) and ShiftX, ShiftY (centre of the
    error bars minus the shown point). Needs pandas.
    """
    pd = _pandas("Folder.package_averages()")
    return pd.DataFrame(self._package_columns())


Folder.averages = _folder_averages
Folder.package_averages = _folder_package_averages
