# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""What the GBX package and GBX_View would have written beside the example plot
files: the intersection program's output (an .AVG file per plot file, or one
CMP.AVG for a batch) and GBX_View's Simple.AVG and Comments.dat.

The averages are computed here from the curves as they stand in the plot files:
every pair of curves is intersected segment by segment; "All" averages every
intersection, the refined "15s" average keeps those within 1.5 standard
deviations of it, and "IR" averages the intersections among a largest set of
linearly independent reactions (taken in file order), refined in the same way. The mean square
deviations are the standard deviations of the points used. The text around the
averages is invented; only its markers ("Tot Ints #", "Refining", "Results
ba", "-Exclusion"), the plot-file lines and the data lines (total in columns
1-8, used in 9-16, then Y, DY, X, DX) are read by GBX_View.

The simple average is the point closest to all curves (root mean square of the
distances, each curve extended along its end segments), in the scaled units
GBX_View uses for it: pressures in bar / 1000 * 50, logarithms * 1000.

Python 3 standard library only.
"""

import math
from fractions import Fraction

# ---------------------------------------------------------------------------
# Geometry.
# ---------------------------------------------------------------------------


def segment_intersection(p1, p2, q1, q2):
    """The point where segments p1p2 and q1q2 cross, or None."""
    d = (p2[0] - p1[0]) * (q2[1] - q1[1]) - (p2[1] - p1[1]) * (q2[0] - q1[0])
    if abs(d) < 1e-12:
        return None
    t = ((q1[0] - p1[0]) * (q2[1] - q1[1]) - (q1[1] - p1[1]) * (q2[0] - q1[0])) / d
    u = ((q1[0] - p1[0]) * (p2[1] - p1[1]) - (q1[1] - p1[1]) * (p2[0] - p1[0])) / d
    if 0.0 <= t < 1.0 and 0.0 <= u < 1.0:
        return (p1[0] + t * (p2[0] - p1[0]), p1[1] + t * (p2[1] - p1[1]))
    return None


def crossing_angle(p1, p2, q1, q2, box):
    """Angle in degrees (0..90) between the segments, measured in the unit box
    of the axis ranges."""
    sx, sy = box[1] - box[0], box[3] - box[2]
    ax, ay = (p2[0] - p1[0]) / sx, (p2[1] - p1[1]) / sy
    bx, by = (q2[0] - q1[0]) / sx, (q2[1] - q1[1]) / sy
    c = abs(ax * bx + ay * by) / (math.hypot(ax, ay) * math.hypot(bx, by))
    return math.degrees(math.acos(min(1.0, c)))


def intersections(curves, box, chosen=None):
    """(point, angle, i, j) for every crossing of two curves (indices into
    curves; only those in chosen when given)."""
    out = []
    idx = [i for i in range(len(curves)) if chosen is None or i in chosen]
    for a in range(len(idx)):
        for b in range(a + 1, len(idx)):
            i, j = idx[a], idx[b]
            ni, nj = curves[i]["nodes"], curves[j]["nodes"]
            for s in range(len(ni) - 1):
                for t in range(len(nj) - 1):
                    p = segment_intersection(ni[s], ni[s + 1], nj[t], nj[t + 1])
                    if p:
                        out.append((p, crossing_angle(ni[s], ni[s + 1], nj[t], nj[t + 1], box),
                                    i, j))
    return out


def mean_and_deviation(points):
    n = len(points)
    mx = sum(p[0] for p in points) / n
    my = sum(p[1] for p in points) / n
    dx = math.sqrt(sum((p[0] - mx) ** 2 for p in points) / n)
    dy = math.sqrt(sum((p[1] - my) ** 2 for p in points) / n)
    return mx, my, dx, dy


# ---------------------------------------------------------------------------
# Reactions: which equilibria are linearly independent.
# ---------------------------------------------------------------------------


def reaction_vector(labels):
    """Phase -> coefficient of a written reaction (left side positive), from
    the label texts as the plot file holds them."""
    vec = {}
    text = "".join(labels)
    if len(labels) == 2:
        sides = [labels[0], labels[1]]
    else:
        sides = text.split("=", 1)
    for sign, side in zip((1, -1), sides):
        for term in side.replace(" ", "").split("+"):
            if not term:
                continue
            k = 0
            while k < len(term) and term[k].isdigit():
                k += 1
            coef = int(term[:k]) if k else 1
            vec[term[k:]] = vec.get(term[k:], 0) + sign * coef
    return vec


def independent_set(curves):
    """Indices of a largest set of linearly independent reactions, taken
    greedily in file order (exact rank by fractions)."""
    phases = sorted({p for c in curves if c["labels"] for p in reaction_vector(c["labels"])})
    basis = []  # reduced rows: (pivot column, row)
    chosen = []
    for i, c in enumerate(curves):
        if not c["labels"]:
            continue
        v = reaction_vector(c["labels"])
        row = [Fraction(v.get(p, 0)) for p in phases]
        for col, b in basis:
            if row[col] != 0:
                f = row[col] / b[col]
                row = [x - f * y for x, y in zip(row, b)]
        pivot = next((k for k, x in enumerate(row) if x != 0), None)
        if pivot is not None:
            basis.append((pivot, row))
            chosen.append(i)
    return set(chosen)


# ---------------------------------------------------------------------------
# Averages as the intersection program reports them.
# ---------------------------------------------------------------------------


def refined(pts):
    """The intersections within 1.5 standard deviations of their average in
    both coordinates (all of them when fewer than two would remain)."""
    mx, my, dx, dy = mean_and_deviation([p[0] for p in pts])
    kept = [p for p in pts if abs(p[0][0] - mx) <= 1.5 * dx and abs(p[0][1] - my) <= 1.5 * dy]
    return kept if len(kept) >= 2 else pts


def package_averages(curves, box, extra_all=None):
    """A dict with the total number of intersections and the averages by kind,
    each (used, x, y, dx, dy). extra_all: a minimum crossing angle for a second
    "All" average."""
    labelled = [i for i, c in enumerate(curves) if c["labels"]]
    pts = intersections(curves, box, set(labelled))
    if len(pts) < 2:
        return None
    result = {"total": len(pts), "All": [], "15s": [], "IR": []}

    def add(kind, chosen):
        mx, my, dx, dy = mean_and_deviation([p[0] for p in chosen])
        result[kind].append((len(chosen), mx, my, dx, dy))

    add("All", pts)
    if extra_all is not None:
        steep = [p for p in pts if p[1] >= extra_all]
        if len(steep) >= 2:
            add("All", steep)
    add("15s", refined(pts))
    ir = independent_set(curves)
    ir_pts = [p for p in pts if p[2] in ir and p[3] in ir]
    add("IR", refined(ir_pts) if len(ir_pts) >= 2 else refined(pts))
    result["independent"] = len(ir)
    result["equilibria"] = len(labelled)
    result["points"] = pts
    return result


def data_line(total, used, x, y, dx, dy, y_format):
    """Total in columns 1-8, used in 9-16, then Y, DY, X, DX."""
    return "%8d%8d" % (total, used) + (y_format % (y, dy)) + "%10.2f%9.2f" % (x, dx)


def average_block(title, total, average, y_format, y_head):
    used, x, y, dx, dy = average
    return [title,
            "  Tot Ints #  Used" + y_head + "      T(C)       dT",
            data_line(total, used, x, y, dx, dy, y_format)]


def result_lines(res, y_format, y_head):
    """The averages part of one plot file's output."""
    lines = []
    titles = ["   Average of all intersections",
              "   Average of intersections crossing at more than 15 degrees"]
    for k, a in enumerate(res["All"]):
        lines += average_block(titles[k], res["total"], a, y_format, y_head)
    lines += [""]
    lines += average_block("   Refining: intersections beyond 1.5 sigma left out", res["total"],
                           res["15s"][0], y_format, y_head)
    lines += [""]
    lines += average_block(
        "   Results based on %d independent reactions of %d" % (res["independent"],
                                                               res["equilibria"]),
        res["total"], res["IR"][0], y_format, y_head)
    lines += ["", "   ---Exclusion test: averages without one equilibrium---"]
    return lines


def intersection_table(res, y_short):
    lines = ["    No  Eq  Eq      T(C)         Y  Angle"]
    for n, (p, angle, i, j) in enumerate(res["points"]):
        lines.append("%6d%4d%4d%10.2f" % (n + 1, i + 1, j + 1, p[0]) + (y_short % p[1]) +
                     "%7.1f" % angle)
    return lines


def exclusion_table(curves, box, res):
    """The averages without each equilibrium in turn (read by nobody)."""
    lines = []
    for i, c in enumerate(curves):
        if not c["labels"]:
            continue
        others = [p[0] for p in res["points"] if i not in (p[2], p[3])]
        if len(others) < 2:
            continue
        mx, my, dx, dy = mean_and_deviation(others)
        lines.append("   %3d  %-28s %9.2f %9.2f" % (i + 1, "+".join(c["labels"]).replace(
            "=+", "=")[:28], mx, dx))
    return lines


HEADER = [
    "  ===================================================================",
    "   ZORIRIR   intersections of equilibria and their averages",
    "   (synthetic output written for the GBX_View example folder)",
    "  ===================================================================",
]


def avg_file_lines(name, curves, box, res, y_format, y_head, y_short, run):
    lines = HEADER + [
        "   Run of %s, database TC-A" % run,
        "",
        "   Plot-file  %s" % name,
        "   Equilibria: %d   Intersections: %d" % (res["equilibria"], res["total"]),
        "",
    ]
    lines += intersection_table(res, y_short) + [""]
    lines += result_lines(res, y_format, y_head)
    lines += exclusion_table(curves, box, res)
    lines += ["", "   End of run"]
    return lines


def cmp_avg_lines(sections, run):
    """One CMP.AVG of a batch: sections (path, curves, box, res, formats)."""
    lines = HEADER + ["   Batch run of %s, database TC-A, %d plot files" % (run, len(sections)),
                      ""]
    for path, curves, box, res, y_format, y_head, y_short in sections:
        lines += [path,
                  "   Equilibria: %d   Intersections: %d" % (res["equilibria"], res["total"]),
                  ""]
        lines += result_lines(res, y_format, y_head)
        lines += exclusion_table(curves, box, res) + [""]
    lines += ["   End of batch"]
    return lines


# ---------------------------------------------------------------------------
# Simple averages.
# ---------------------------------------------------------------------------


def scale_of(title):
    if "Log" in title:
        return lambda v: v * 1000.0
    if "bar" in title:
        return lambda v: v / 1000.0 * 50.0
    return lambda v: v


def distance_to_curve(p, nodes):
    best = float("inf")
    n = len(nodes) - 1
    for s in range(n):
        a, b = nodes[s], nodes[s + 1]
        da = math.dist(p, a)
        db = math.dist(p, b)
        length = math.dist(a, b)
        if length == 0.0:
            continue
        h = abs((b[0] - a[0]) * (a[1] - p[1]) - (a[0] - p[0]) * (b[1] - a[1])) / length
        if da < math.sqrt(db * db + length * length) and db < math.sqrt(da * da + length * length):
            d = h
        elif da < math.sqrt(db * db + length * length):
            d = h if s == 0 else da
        else:
            d = h if (s == n - 1 and n >= 2) else db
        best = min(best, d)
    return best


def simple_average(curves, titles, box, bar2kbar=True, log2a=False):
    """(Xm, Ym, nR, Scatter) in the display units of the given settings."""
    sx, sy = scale_of(titles[0]), scale_of(titles[1])
    scaled = []
    for c in curves:
        pts = []
        for x, y in c["nodes"]:
            q = (sx(x), sy(y))
            if not pts or pts[-1] != q:
                pts.append(q)
        if len(pts) >= 2:
            scaled.append(pts)
    n = len(scaled)

    def objective(p):
        return math.sqrt(sum(distance_to_curve(p, c) ** 2 for c in scaled) / n)

    # Pattern search from the centre of the ranges, the step halved whenever
    # no neighbour is better.
    p = ((sx(box[0]) + sx(box[1])) / 2.0, (sy(box[2]) + sy(box[3])) / 2.0)
    f = objective(p)
    step = max(abs(sx(box[1]) - sx(box[0])), abs(sy(box[3]) - sy(box[2]))) / 4.0
    while step > 1e-3:
        moved = False
        for dx, dy in ((step, 0), (-step, 0), (0, step), (0, -step)):
            q = (p[0] + dx, p[1] + dy)
            fq = objective(q)
            if fq < f:
                p, f, moved = q, fq, True
                break
        if not moved:
            step /= 2.0

    def back(v, title):
        if "Log" in title:
            v /= 1000.0
            return 10.0 ** v if log2a else v
        if "bar" in title:
            v = v * 1000.0 / 50.0
            return v / 1000.0 if bar2kbar else v
        return v

    return back(p[0], titles[0]), back(p[1], titles[1]), n, f


def format_00h(v):
    """The display pattern "0.0#"."""
    s = "%.2f" % v
    if s.endswith("0"):
        s = s[:-1]
    if s in ("-0.0",):
        s = "0.0"
    return s
