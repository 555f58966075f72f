#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Reference for the simple-averages benchmark: the same objective and start
points, vectorised with numpy, minimised with SciPy's L-BFGS-B.

    /usr/bin/python3 simple_averages_reference.py [--weighted] FOLDER OUT.json

Reads every *.P1 file of FOLDER (sorted by name, as the program lists them)
with the same light reading and scaling, computes the start point (centre of
the ranges, or the weighted mean of the crossings of 5.3 degrees or more),
minimises sqrt(sum e_k^2 / S) with one correction, the gradient by forward
differences of step 0.01 and the stop at a gradient of 0.1, and writes per
file the start point, the minimum and the last objective value, with the
seconds the folder took (reading included, start-up of the interpreter not).
"""
import json
import math
import os
import sys
import time

import numpy as np
from scipy.optimize import minimize


def field(line, first, length):
    return line[first:first + length]


def number(text):
    try:
        return float(text)
    except ValueError:
        return None


def scale_of(titles):
    log_axis = pressure_axis = -1
    for a, t in enumerate(titles):
        if "Log" in t:
            log_axis = a
        elif "bar" in t:
            pressure_axis = a
    scales = ["plain", "plain"]
    if pressure_axis >= 0:
        scales[pressure_axis] = "pressure"
    if log_axis >= 0:
        scales[log_axis] = "log"
    return scales


def scaled(v, scale):
    if scale == "log":
        return v * 1000
    if scale == "pressure":
        return v / 1000 * 50
    return v


def read_plot(data):
    """Titles, ranges and curves in scaled units (hidden curves: none here)."""
    text = data.split(b"\x1a")[0].decode("cp1252")
    lines = text.replace("\r\n", "\n").replace("\r", "\n").split("\n")
    titles = [lines[i].strip() if i < len(lines) else "" for i in range(2)]
    scales = scale_of(titles)
    rest = iter(lines[2:])

    def next_line():
        for line in rest:
            if line.strip():
                return line
        return None

    line = next_line()
    if line is None:
        return scales, [0.0] * 4, []
    ranges = [scaled(number(field(line, 10 * k, 10)) or 0.0, scales[k // 2]) for k in range(4)]
    curves = []
    while True:
        line = next_line()
        if line is None:
            break
        try:
            labels = int(field(line, 0, 5))
        except ValueError:
            continue
        if labels == 1:
            next_line()
            continue
        try:
            nodes = max(int(field(line, 5, 5)), 0)
        except ValueError:
            nodes = 0
        coords, counted = [], 0
        while counted < nodes:
            line = next_line()
            if line is None:
                break
            while len(line) > 5 and counted < nodes:
                counted += 1
                x, y = number(field(line, 0, 10)), number(field(line, 10, 10))
                line = line[22:]
                if x is None or y is None:
                    continue
                p = (scaled(x, scales[0]), scaled(y, scales[1]))
                if not coords or coords[-1] != p:
                    coords.append(p)
        if counted < nodes:
            break
        read = 0
        while read < labels and next_line() is not None:
            read += 1
        if read < labels:
            break
        if len(coords) >= 2:
            curves.append(np.array(coords))
    return scales, ranges, curves


class Segments:
    """Every segment of every curve, for vectorised distances."""

    def __init__(self, curves):
        a = np.concatenate([c[:-1] for c in curves])
        b = np.concatenate([c[1:] for c in curves])
        self.ax, self.ay, self.bx, self.by = a[:, 0], a[:, 1], b[:, 0], b[:, 1]
        self.length = np.sqrt((self.bx - self.ax) ** 2 + (self.by - self.ay) ** 2)
        counts = np.array([len(c) - 1 for c in curves])
        self.starts = np.concatenate([[0], np.cumsum(counts)[:-1]])
        ends = self.starts + counts - 1
        self.first = np.zeros(len(self.ax), bool)
        self.first[self.starts] = True
        self.last = np.zeros(len(self.ax), bool)
        self.last[ends[counts >= 2]] = True

    def distances(self, x, y):
        """Distance from (x, y) to each curve, its end segments extended."""
        da = np.sqrt((x - self.ax) ** 2 + (y - self.ay) ** 2)
        db = np.sqrt((x - self.bx) ** 2 + (y - self.by) ** 2)
        h = np.abs((self.bx - self.ax) * (self.ay - y) - (self.ax - x) * (self.by - self.ay)) / self.length
        not_beyond_b = da < np.sqrt(db * db + self.length ** 2)
        foot_on = not_beyond_b & (db < np.sqrt(da * da + self.length ** 2))
        beyond_a = not_beyond_b & ~foot_on
        v = np.where(foot_on, h,
                     np.where(beyond_a, np.where(self.first, h, da), np.where(self.last, h, db)))
        return np.minimum.reduceat(v, self.starts)


def weighted_start(curves):
    sw = sx = sy = 0.0
    for a in range(len(curves) - 1):
        p1, p2 = curves[a][:-1], curves[a][1:]
        others = curves[a + 1:]
        q1 = np.concatenate([c[:-1] for c in others])
        q2 = np.concatenate([c[1:] for c in others])
        P1x, P1y = p1[:, 0:1], p1[:, 1:2]
        P2x, P2y = p2[:, 0:1], p2[:, 1:2]
        Q1x, Q1y, Q2x, Q2y = q1[:, 0], q1[:, 1], q2[:, 0], q2[:, 1]
        d = (P1x - P2x) * (Q2y - Q1y) - (P1y - P2y) * (Q2x - Q1x)
        nt = (P1x - Q1x) * (Q2y - Q1y) - (P1y - Q1y) * (Q2x - Q1x)
        nu = (P1x - P2x) * (P1y - Q1y) - (P1y - P2y) * (P1x - Q1x)
        with np.errstate(divide="ignore", invalid="ignore"):
            t = nt / d
            u = nu / d
        hit = (np.abs(d) >= 1e-12) & (t >= 0) & (t <= 1) & (u >= 0) & (u <= 1)
        if not hit.any():
            continue
        i, j = np.nonzero(hit)
        t = t[i, j]
        px = p1[i, 0] + t * (p2[i, 0] - p1[i, 0])
        py = p1[i, 1] + t * (p2[i, 1] - p1[i, 1])
        lp = np.hypot(p2[i, 0] - p1[i, 0], p2[i, 1] - p1[i, 1])
        lq = np.hypot(Q2x[j] - Q1x[j], Q2y[j] - Q1y[j])
        dot = ((p2[i, 0] - p1[i, 0]) / lp * ((Q2x[j] - Q1x[j]) / lq) +
               (p2[i, 1] - p1[i, 1]) / lp * ((Q2y[j] - Q1y[j]) / lq))
        theta = np.degrees(np.arccos(np.clip(dot, -1, 1)))
        angle = np.where(theta <= 90, theta, 180 - theta)
        keep = angle >= 5.3
        w = 1.1 - 0.1 * np.sin(np.radians(angle[keep]))
        sw += w.sum()
        sx += (w * px[keep]).sum()
        sy += (w * py[keep]).sum()
    if sw <= 0:
        return None
    return (sx / sw, sy / sw)


def simple_average(curves, ranges, weighted):
    if len(curves) < 2:
        return None, None, None
    segments = Segments(curves)
    if weighted:
        start = weighted_start(curves)
        if start is None:
            return None, None, None
        c = 1 / (1 + 0.1 * segments.distances(*start))
        norm = c.sum()
    else:
        start = ((ranges[0] + ranges[1]) / 2, (ranges[2] + ranges[3]) / 2)
        c = None
        norm = len(curves)

    def objective(x, y):
        e = segments.distances(x, y)
        if c is not None:
            e = c * e
        return math.sqrt((e * e).sum() / norm)

    last = [0.0]

    def f_and_g(p):
        x, y = p
        f = objective(x, y)
        last[0] = f
        gx = (objective(x + 0.01, y) - f) / ((x + 0.01) - x)
        gy = (objective(x, y + 0.01) - f) / ((y + 0.01) - y)
        return f, np.array([gx, gy])

    r = minimize(f_and_g, np.array(start), jac=True, method="L-BFGS-B",
                 options={"maxcor": 1, "gtol": 0.1, "ftol": 0, "maxiter": 100000})
    return start, (float(r.x[0]), float(r.x[1])), last[0]


def main():
    args = sys.argv[1:]
    weighted = "--weighted" in args
    args = [a for a in args if a != "--weighted"]
    if len(args) != 2:
        print(__doc__, file=sys.stderr)
        return 1
    folder, out = args
    names = sorted((n for n in os.listdir(folder) if n.upper().endswith(".P1")), key=str.upper)
    began = time.perf_counter()
    results = []
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            _, ranges, curves = read_plot(f.read())
        start, point, last = simple_average(curves, ranges, weighted)
        results.append({"File": name, "nR": len(curves), "Start": start, "Point": point, "F": last})
    seconds = time.perf_counter() - began
    with open(out, "w") as f:
        json.dump({"Seconds": seconds, "Files": results}, f)
    return 0


if __name__ == "__main__":
    sys.exit(main())
