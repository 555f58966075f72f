#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""A walk through GBX_View's core from Python, cell by cell as in a notebook.

Run it from the top of the source tree after a build:

    PYTHONPATH=build/python python3 examples/notebook.py [FOLDER] [--figure OUT.png]

FOLDER defaults to the example folder examples/Rock-suite. Each "# %%" line
starts a cell (editors that know the mark run the cells one by one). The script
only reads: it writes no file of the folder, and a picture only with --figure.
With matplotlib (Debian package python3-matplotlib) it draws the curves of a
plot with its simple average and jackknife ellipse; without it, it says so and
goes on.
"""

# %% Setting up: the folder, and matplotlib when it is there
import argparse
import math
import os
import sys

import numpy as np

import gbxview

here = os.path.dirname(os.path.abspath(__file__))
parser = argparse.ArgumentParser(description="A walk through the gbxview module.")
parser.add_argument("folder", nargs="?", default=os.path.join(here, "Rock-suite"))
parser.add_argument("--figure", help="write the chart of the first plot to this picture")
args = parser.parse_args()

try:
    import matplotlib

    if args.figure or not os.environ.get("DISPLAY"):
        matplotlib.use("Agg")  # no window: draw into a picture
    import matplotlib.pyplot as plt
except ImportError:
    plt = None
    print("matplotlib is not installed (python3-matplotlib): the chart is left out")

print("gbxview", gbxview.__version__)

# %% Open the working folder: its plot files, comments and averages
folder = gbxview.open_folder(args.folder)
print(folder)
for name, comment in zip(folder.plot_files, folder.comments):
    print(f"  {name:12} {comment}")

# %% One plot file: its axes and curves, the nodes as NumPy arrays
plot = folder.read_plot(folder.plot_files[0])
x_title, y_title = plot.axis_titles
print(f"{plot.path}: {len(plot)} curves, X = {x_title}, Y = {y_title}")
for curve in plot.curves[:5]:
    nodes = curve.nodes  # (n, 2) float64, display units, no copy
    print(f"  {curve.number:2}  {curve.reaction:32} {len(nodes):3} nodes, "
          f"T {nodes[:, 0].min():.1f}..{nodes[:, 0].max():.1f}")

# %% The table of averages as a pandas DataFrame
try:
    table = folder.averages()  # the package's "All" averages and the simple averages
except ImportError as e:  # pandas is optional
    print(e)
    table = None
if table is not None:
    print(table[["File", "Used", "X", "dX", "Y", "dY", "Xm", "Ym", "nR"]].to_string(index=False))
    best = table.dropna(subset=["dX"]).sort_values("dX").head(3)
    print("Smallest error in X:", ", ".join(best.File))

# %% Simple averages, unweighted and weighted, computed here (Simple.AVG is not touched)
plain = gbxview.simple_averages(folder)
weighted = gbxview.simple_averages(folder, weighted=True, diagnostics=True)
print(f"{'File':12} {'Xm':>9} {'Ym':>8} {'Xm (w)':>9} {'Ym (w)':>8}  shift")
for i, name in enumerate(plain.files):
    shift = math.hypot(weighted.xm[i] - plain.xm[i], weighted.ym[i] - plain.ym[i])
    print(f"{name:12} {plain.xm[i]:9.2f} {plain.ym[i]:8.3f} "
          f"{weighted.xm[i]:9.2f} {weighted.ym[i]:8.3f}  {shift:.3f}")
print("largest shift by weighting:",
      np.nanmax(np.hypot(weighted.xm - plain.xm, weighted.ym - plain.ym)))

# %% The jackknife: which curve pulls each average, and how far the average may move
for d, xm, ym in zip(weighted.diagnostics, weighted.xm, weighted.ym):
    if d.jackknife is None:
        print(f"{d.file}: no jackknife (too few equilibria)")
        continue
    j = d.jackknife
    pull = np.hypot(d.left_out[:, 0] - xm, d.left_out[:, 1] - ym)
    k = int(np.nanargmax(pull)) if np.isfinite(pull).any() else None
    r = "-" if j.correlation is None else f"{j.correlation:+.2f}"
    line = f"{d.file}: ±{j.sxm:.2f} in X, ±{j.sym:.3f} in Y, correlation {r}"
    if k is not None:
        line += f"; without curve {d.number[k]} ({d.equilibrium[k]}) it moves {pull[k]:.3f}"
    print(line)

# %% The chart of the first plot with its weighted simple average and jackknife ellipse
if plt is not None:
    fig, ax = plt.subplots(figsize=(8, 6))
    for curve in plot.curves:
        if curve.visible:
            ax.plot(curve.nodes[:, 0], curve.nodes[:, 1], lw=curve.style["pen_width"],
                    color=curve.style["color_code"], label=f"{curve.number}")
    i = weighted.files.index(os.path.basename(plot.path))
    if weighted.known[i]:
        ax.plot(weighted.xm[i], weighted.ym[i], "k+", ms=14, mew=2, label="simple average")
        j = weighted.diagnostics[i].jackknife
        if j is not None:
            t = np.linspace(0, 2 * np.pi, 97)
            r = j.correlation or 0.0
            ax.plot(weighted.xm[i] + j.sxm * np.cos(t),
                    weighted.ym[i] + j.sym * (r * np.cos(t) + math.sqrt(1 - r * r) * np.sin(t)),
                    "k--", lw=1, label="jackknife, 1 sigma")
    (x0, x1), (y0, y1) = plot.range
    ax.set_xlim(x0, x1)
    ax.set_ylim(y0, y1)
    ax.set_xlabel(x_title)
    ax.set_ylabel(y_title)
    ax.set_title(os.path.basename(plot.path))
    ax.legend(fontsize=6, ncol=2)
    if args.figure:
        fig.savefig(args.figure, dpi=100)
        print("chart written to", args.figure)
    elif matplotlib.get_backend().lower() != "agg":
        plt.show()

sys.exit(0)
