# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""gbxview's results in the form the command-line modes print them, and the
comparison of two such JSON values: shared by the tests and by
bench/python_folder.py."""

import math


def diagnostics_as_json(d):
    """One file's diagnostics as --diagnostics prints them."""
    curves = []
    for k in range(len(d.number)):
        left = d.left_out[k]
        curves.append(
            {
                "Number": int(d.number[k]),
                "Equilibrium": d.equilibrium[k],
                "Distance": None if math.isnan(d.distance[k]) else float(d.distance[k]),
                "LeftOut": None
                if math.isnan(left[0])
                else {"Xm": float(left[0]), "Ym": float(left[1]), "Scatter": float(left[2])},
            }
        )
    jack = None
    if d.jackknife is not None:
        j = d.jackknife
        jack = {"SXm": j.sxm, "SYm": j.sym, "Correlation": j.correlation}
    return curves, jack


def as_json(r, diagnostics):
    """A SimpleAverages as --simple-averages prints it (NaN as null)."""
    files = []
    for i, name in enumerate(r.files):
        f = {
            "File": name,
            "Xm": float(r.xm[i]) if r.known[i] else None,
            "Ym": float(r.ym[i]) if r.known[i] else None,
            "nR": int(r.n_r[i]),
            "Scatter": float(r.scatter[i]) if r.known[i] else None,
        }
        if diagnostics:
            f["Curves"], f["Jackknife"] = diagnostics_as_json(r.diagnostics[i])
        files.append(f)
    return {"Folder": r.folder, "Files": files}


def max_difference(a, b):
    """The largest difference between the numbers of two equal-shaped JSON
    values (inf when their shapes or texts differ)."""
    if isinstance(a, dict) and isinstance(b, dict):
        if a.keys() != b.keys():
            return math.inf
        return max([max_difference(a[k], b[k]) for k in a] or [0.0])
    if isinstance(a, list) and isinstance(b, list):
        if len(a) != len(b):
            return math.inf
        return max([max_difference(x, y) for x, y in zip(a, b)] or [0.0])
    if isinstance(a, (int, float)) and isinstance(b, (int, float)) and not isinstance(a, bool):
        return abs(a - b)
    return 0.0 if a == b else math.inf
