#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the example working folder examples/Rock-suite/.

A fictional suite of eight metapelite samples RS-01 .. RS-08 (all data invented
here): seven pressure-temperature plot files and one log a(H2O)-temperature plot
file, a composition file per sample and the folder's reference file.

Each sample has a "true" equilibration point. Every equilibrium among the
end-members of its assemblage is drawn as a curve through that point, moved by
a small random error, with a slope and curvature typical of its kind: steep
Fe-Mg exchange thermometers, shallow net-transfer barometers, curved
dehydration reactions. The aluminosilicate equilibria do not depend on the
rock's composition and are therefore the same lines in every file; the samples
that hold two aluminosilicates lie on the line between them.

Beside them, what the package and GBX_View would have written there
(package_averages.py): the intersection program's .AVG output for most plot
files, a CMP.AVG of a batch run over two more, none for RS-06 (not run yet),
and GBX_View's Simple.AVG and Comments.dat.

Python 3 standard library only; the output is the same on every run.
Usage: python3 examples/make_examples.py
"""

import math
import os
import random

import package_averages as pa

SEED = 20240311
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "Rock-suite")

# Invented aluminosilicate diagram of the fictional database "TC-A":
# triple point and slopes (bar/K) of the three univariant lines.
TRIPLE_T, TRIPLE_P = 555.0, 4600.0
AL2SIO5 = {
    ("Ky", "Sil"): 20.0,
    ("And", "Sil"): -14.0,
    ("Ky", "And"): 11.0,
}

# Colour numbers (red in the lowest byte) of the curves. The colour field of a
# curve header is five characters wide, so only colours whose number has at
# most five digits can be written (blue ones cannot).
COLOURS = [
    255,  # red
    128,  # maroon
    32768,  # green
    32896,  # olive
    33023,  # orange
    16512,  # brown
    49152,  # light green
    16576,  # rust
    0,  # black
    64,  # dark red
]

# ---------------------------------------------------------------------------
# Equilibria. Each entry: labels (the written reaction split as in the plot
# file: two labels = left and right side; three labels = the first ends with
# "="), the end-members that must be present, the kind of curve and its shape.
#   kind "exch": P-T curve written as T(P): T = Tc + dP/slope + curv*dP^2
#   kind "net": P(T): P = Pc + slope*dT + curv*dT^2
#   kind "dehyd": P(T) whose slope grows steadily with temperature and pressure:
#                 P = Pc + slope/b*(exp(b*dT) - 1), b = 2*curv/slope
#   kind "als": fixed aluminosilicate line
# In the log a(H2O)-T file: "hyd" curves follow log a = la0 + k*(1/T0 - 1/T)
# (temperatures in K), drawn up to a(H2O) = 1; water-free equilibria do not
# depend on a(H2O) and are vertical lines.
# ---------------------------------------------------------------------------


def als_variants(template, slope, curv, kind, needs, alss=("Ky", "Sil", "And"), **extra):
    """One equilibrium per aluminosilicate: template holds "{A}"."""
    out = []
    for a in alss:
        s = slope.get(a, list(slope.values())[0]) if isinstance(slope, dict) else slope
        out.append(
            dict(
                labels=[t.replace("{A}", a) for t in template],
                needs=set(needs) | {a},
                kind=kind,
                slope=s,
                curv=curv,
                **extra,
            )
        )
    return out


PT_REACTIONS = []
# Garnet-biotite Fe-Mg exchange (thermometer): nearly vertical.
PT_REACTIONS.append(
    dict(labels=["Alm+Phl", "Py+Ann"], needs={"Alm", "Py", "Phl", "Ann"}, kind="exch",
         slope=290.0, curv=4e-8)
)
# GASP barometer.
PT_REACTIONS += als_variants(["Grs+2{A}+Qz", "3An"], {"Ky": 21.0, "Sil": 26.0, "And": 31.0},
                             0.004, "net", {"Grs", "Qz", "An"})
# Garnet-plagioclase-muscovite-biotite (Fe and Mg).
PT_REACTIONS.append(
    dict(labels=["Grs+Alm+Ms", "3An+Ann"], needs={"Grs", "Alm", "Ms", "An", "Ann"}, kind="net",
         slope=24.0, curv=0.006)
)
PT_REACTIONS.append(
    dict(labels=["Grs+Py+Ms", "3An+Phl"], needs={"Grs", "Py", "Ms", "An", "Phl"}, kind="net",
         slope=28.0, curv=0.006)
)
# Garnet-muscovite-biotite-aluminosilicate.
PT_REACTIONS += als_variants(["Alm+Ms", "Ann+2{A}+Qz"], {"Ky": 9.0, "Sil": 11.0, "And": 13.0},
                             0.008, "net", {"Alm", "Ms", "Ann", "Qz"})
PT_REACTIONS += als_variants(["Py+Ms", "Phl+2{A}+Qz"], {"Ky": 7.0, "Sil": 9.0, "And": 10.0},
                             0.008, "net", {"Py", "Ms", "Phl", "Qz"})
# Dehydration reactions: curved, steepening with pressure.
PT_REACTIONS += als_variants(["Ms+Qz", "Kfs+{A}+H2O"], {"Ky": 48.0, "Sil": 42.0}, 0.12,
                             "dehyd", {"Ms", "Qz", "Kfs", "H2O"}, alss=("Ky", "Sil"))
PT_REACTIONS += als_variants(["Ann+{A}+2Qz", "Alm+Kfs+H2O"], {"Ky": 40.0, "Sil": 36.0}, 0.10,
                             "dehyd", {"Ann", "Qz", "Alm", "Kfs", "H2O"}, alss=("Ky", "Sil"))
PT_REACTIONS += als_variants(["Phl+{A}+2Qz", "Py+Kfs+H2O"], {"Ky": 35.0, "Sil": 31.0}, 0.09,
                             "dehyd", {"Phl", "Qz", "Py", "Kfs", "H2O"}, alss=("Ky", "Sil"))
PT_REACTIONS += als_variants(["6St+25Qz=", "8Alm+46{A}", "12H2O"], {"Ky": 58.0, "Sil": 52.0},
                             0.15, "dehyd", {"St", "Qz", "Alm", "H2O"}, alss=("Ky", "Sil"))
PT_REACTIONS += als_variants(["6St+2Ms+23Qz=", "6Alm+2Ann", "50{A}+12H2O"],
                             {"Ky": 50.0, "Sil": 45.0}, 0.12, "dehyd",
                             {"St", "Ms", "Qz", "Alm", "Ann", "H2O"}, alss=("Ky", "Sil"))
PT_REACTIONS.append(
    dict(labels=["3Chl+Ms+3Qz", "4Alm+Ann+12H2O"], needs={"Chl", "Ms", "Qz", "Alm", "Ann", "H2O"},
         kind="dehyd", slope=62.0, curv=0.2)
)
# Garnet-cordierite-aluminosilicate-quartz (low pressure).
PT_REACTIONS += als_variants(["2Py+4{A}+5Qz", "3Crd"], {"Sil": 9.0, "And": 7.0, "Ky": 12.0},
                             0.01, "net", {"Py", "Qz", "Crd"})
# Aluminosilicate polymorphs.
for (a, b), s in AL2SIO5.items():
    PT_REACTIONS.append(dict(labels=[a, b], needs={a, b}, kind="als", slope=s, curv=0.0))

# Log a(H2O)-T file at fixed pressure: k = dH / (2.303 R nu(H2O)) in K.
LOGA_REACTIONS = [
    dict(labels=["Ms+Qz", "Kfs+Sil+H2O"], kind="hyd", k=4600.0),
    dict(labels=["Ann+Sil+2Qz", "Alm+Kfs+H2O"], kind="hyd", k=7000.0),
    dict(labels=["Phl+Sil+2Qz", "Py+Kfs+H2O"], kind="hyd", k=8200.0),
    dict(labels=["6St+25Qz=", "8Alm+46Sil", "12H2O"], kind="hyd", k=2400.0),
    dict(labels=["6St+2Ms+23Qz=", "6Alm+2Ann", "50Sil+12H2O"], kind="hyd", k=3000.0),
    dict(labels=["3Chl+Ms+3Qz", "4Alm+Ann+12H2O"], kind="hyd", k=1900.0),
    dict(labels=["Alm+Phl", "Py+Ann"], kind="dry"),
    dict(labels=["Grs+2Sil+Qz", "3An"], kind="dry"),
    dict(labels=["Grs+Alm+Ms", "3An+Ann"], kind="dry"),
    dict(labels=["Grs+Py+Ms", "3An+Phl"], kind="dry"),
    dict(labels=["Alm+Ms", "Ann+2Sil+Qz"], kind="dry"),
    dict(labels=["Py+Ms", "Phl+2Sil+Qz"], kind="dry"),
]

# ---------------------------------------------------------------------------
# Samples.
# ---------------------------------------------------------------------------
PT_RANGE = (400.0, 900.0, 1000.0, 12000.0)

SAMPLES = [
    dict(name="RS-01", cmp="RS01.CMP", rock="garnet-biotite schist", T=640.0, P=6300.0,
         minerals="Grt Bt Pl Ms Qz Ky Sil St",
         ref="Grt-1 Bi-2 Pl-1 Mu-1",
         comments={5: "Run 2024-03-11, database TC-A"}),
    dict(name="RS-02", cmp="RS02.CMP", rock="staurolite-kyanite schist", T=615.0, P=6600.0,
         minerals="Grt Bt Pl Ms Qz Ky St",
         ref="Grt-2 Bi-1 Pl-3 Mu-1 St-1",
         unlabelled="Unlabelled curve: garnet-biotite, second calibration",
         comments={3: "Run 2024-03-11, database TC-A"}),
    dict(name="RS-03", cmp="RS03.CMP", rock="sillimanite-K-feldspar gneiss", T=665.0, P=6800.0,
         minerals="Grt Bt Pl Ms Qz Ky Sil Kfs", fixed=["H2O   0.800", "CO2   0.200"],
         ref="Grt-1 Bi-1 Pl-2 Mu-2 Kfs-1",
         blanks=True),
    dict(name="RS-04", cmp="rs04.cmp", rock="kyanite schist", T=600.0, P=7400.0,
         minerals="Grt Bt Pl Ms Qz Ky St Chl",
         ref="Grt-3 Bi-2 Pl-1 Mu-1 St-2 Chl-1"),
    dict(name="RS-05", cmp="RS05.CMP", rock="andalusite-cordierite hornfels", T=558.0, P=4610.0,
         minerals="Grt Bt Pl Ms Qz Ky And Sil Crd",
         ref="Grt-1 Bi-3 Pl-1 Mu-2 Crd-1",
         comments={9: "Al2SiO5 lines: database TC-A, triple point 555 C / 4600 bar"}),
    dict(name="RS-06", cmp="RS06.CMP", rock="kyanite-K-feldspar gneiss", T=680.0, P=7900.0,
         minerals="Grt Bt Pl Ms Qz Ky Kfs", fixed=["H2O   0.700"],
         ref="Grt-2 Bi-2 Pl-2 Mu-1 Kfs-2",
         blanks=True, range=(450.0, 850.0, 2000.0, 12000.0)),
    dict(name="RS-07", cmp="RS07.CMP", rock="staurolite-garnet mica schist", T=590.0, P=5300.0,
         minerals="Grt Bt Pl Ms Qz Ky Sil St Chl",
         ref="Grt-4 Bi-1 Pl-1 Mu-3 St-1 Chl-2",
         short_headers=True,
         comments={4: "Run 2024-03-12, database TC-A", 10: "Chl retrograde?"}),
]

LOGA_SAMPLE = dict(name="RS-08", cmp="RS08.CMP", rock="garnet-sillimanite schist", T=655.0,
                   P=6000.0, loga=-0.35, minerals="Grt Bt Pl Ms Qz Sil Kfs St Chl",
                   ref="Grt-1 Bi-1 Pl-1 Mu-1 St-1 Chl-1",
                   range=(450.0, 850.0, -2.5, 0.2),
                   comments={6: "P = 6000 bar, database TC-A"})

END_MEMBERS = {
    "Grt": ["Alm", "Py", "Grs"],
    "Bt": ["Ann", "Phl"],
    "Pl": ["An"],
    "Ms": ["Ms"],
    "Qz": ["Qz"],
    "Ky": ["Ky"],
    "Sil": ["Sil"],
    "And": ["And"],
    "Kfs": ["Kfs"],
    "St": ["St"],
    "Chl": ["Chl"],
    "Crd": ["Crd"],
}


def end_members(minerals):
    out = {"H2O"}  # a fluid is always part of the calculation
    for m in minerals.split():
        out.update(END_MEMBERS[m])
    return out


# ---------------------------------------------------------------------------
# Geometry.
# ---------------------------------------------------------------------------


def trace(point_at, p0, p_span, box, extent_lo, extent_hi, n):
    """n nodes, evenly spaced along the curve point_at(p), from extent_lo
    before the point at p0 to extent_hi after it (lengths in the unit box of
    the axis ranges), cut where the curve leaves the ranges."""
    x0, x1, y0, y1 = box
    steps = 4000
    ps = [p0 - p_span + 2.0 * p_span * i / steps for i in range(steps + 1)]
    pts = [point_at(p) for p in ps]
    norm = [((x - x0) / (x1 - x0), (y - y0) / (y1 - y0)) for x, y in pts]
    s = [0.0]
    for i in range(1, len(norm)):
        s.append(s[-1] + math.hypot(norm[i][0] - norm[i - 1][0], norm[i][1] - norm[i - 1][1]))
    c = steps // 2
    inside = lambda i: 0.005 < norm[i][0] < 0.995 and 0.005 < norm[i][1] < 0.995
    lo = c
    while lo > 0 and inside(lo - 1) and s[c] - s[lo - 1] <= extent_lo:
        lo -= 1
    hi = c
    while hi < steps and inside(hi + 1) and s[hi + 1] - s[c] <= extent_hi:
        hi += 1
    nodes = []
    j = lo
    for k in range(n):
        target = s[lo] + (s[hi] - s[lo]) * k / (n - 1)
        while j < hi and s[j + 1] < target:
            j += 1
        if j >= hi:
            nodes.append(pts[hi])
            continue
        f = (target - s[j]) / (s[j + 1] - s[j]) if s[j + 1] > s[j] else 0.0
        nodes.append((pts[j][0] + f * (pts[j + 1][0] - pts[j][0]),
                      pts[j][1] + f * (pts[j + 1][1] - pts[j][1])))
    return nodes


def scatter(rng, sd, limit):
    return max(-limit, min(limit, rng.gauss(0.0, sd)))


def pt_curve(rng, r, sample, box):
    """Nodes of one P-T equilibrium of a sample."""
    tc, pc = sample["T"], sample["P"]
    kind, m, q = r["kind"], r["slope"], r["curv"]
    if kind == "als":
        # The same line in every file: through the triple point.
        pc = TRIPLE_P + m * (tc - TRIPLE_T)
    else:
        tc += scatter(rng, 7.0, 15.0)
        pc += scatter(rng, 170.0, 400.0)
    if kind == "exch":
        point_at = lambda p: (tc + (p - pc) / m + q * (p - pc) ** 2, p)
        p0, span = pc, 14000.0
    elif kind == "dehyd":
        b = 2.0 * q / m
        point_at = lambda t: (t, pc + m / b * (math.exp(b * (t - tc)) - 1.0))
        p0, span = tc, 600.0
    else:
        point_at = lambda t: (t, pc + m * (t - tc) + q * (t - tc) ** 2)
        p0, span = tc, 600.0
    n = rng.randint(10, 60)
    return trace(point_at, p0, span, box, rng.uniform(0.25, 0.6), rng.uniform(0.25, 0.6), n)


def loga_curve(rng, r, sample, box):
    tc = sample["T"] + scatter(rng, 6.0, 15.0)
    la = sample["loga"] + scatter(rng, 0.05, 0.12)
    if r["kind"] == "hyd":
        k = r["k"]
        t0 = tc + 273.15
        point_at = lambda t: (t, la + k * (1.0 / t0 - 1.0 / (t + 273.15)))
        p0, span = tc, 450.0
        box = (box[0], box[1], box[2], 0.0)  # no activity above 1
    else:
        point_at = lambda a: (tc, a)
        p0, span = la, 4.0
    n = rng.randint(10, 60)
    return trace(point_at, p0, span, box, rng.uniform(0.3, 0.7), rng.uniform(0.3, 0.7), n)


# ---------------------------------------------------------------------------
# Plot-file records.
# ---------------------------------------------------------------------------


def fmt_range(box):
    return "".join("%10.3f" % v for v in box)


def text_record(x, y, text, yfmt="%9.1f"):
    return ["%5d" % 1, ("%8.1f " + yfmt + "   0.0   0  %s") % (x, y, text)]


def curve_record(rng, nodes, labels, box, colour, short_header, blanks, yfmt, fourth):
    x0, x1, y0, y1 = box
    symbol = rng.choice([0] * 8 + [1, 2, 5])
    width = rng.choice([0, 0, 0, 1, 1, 2])
    fields = [len(labels), len(nodes), 0, symbol, width, 0]
    if not short_header:
        fields += [0, colour]
    lines = ["".join("%5d" % f for f in fields)]
    per_line = 3
    for i in range(0, len(nodes), per_line):
        lines.append("".join("%10.3f%10.3f 1" % xy for xy in nodes[i:i + per_line]))
    if labels:
        # Labels beside the curve, about four fifths along it, on either side.
        k = min(len(nodes) - 2, int(0.8 * (len(nodes) - 1)))
        (ax, ay), (bx, by) = nodes[k], nodes[k + 1]
        dx, dy = (bx - ax) / (x1 - x0), (by - ay) / (y1 - y0)
        length = math.hypot(dx, dy) or 1.0
        angle = math.degrees(math.atan2(dy, dx))
        if angle > 90.0:
            angle -= 180.0
        elif angle < -90.0:
            angle += 180.0
        nx, ny = -dy / length, dx / length
        for h, text in enumerate(labels):
            side = 1.0 if h == 0 else -1.0
            off = 0.018 * side * (1 + (h >= 2))
            lx = ax + off * nx * (x1 - x0)
            ly = ay + off * ny * (y1 - y0)
            if blanks:
                text = text.replace("+", " + ")
            lines.append(("%8.1f " + yfmt + " %6.1f %3d  %s") % (lx, ly, angle, fourth, text))
    return lines


def write_lines(path, lines):
    with open(path, "w", encoding="ascii", newline="\r\n") as f:
        for line in lines:
            f.write(line.rstrip() + "\n")


def plot_file(sample, index, reactions, make_nodes, titles, yfmt, curves):
    """Writes the sample's plot file; appends its curves (labels and nodes as
    written) to curves and returns their number."""
    rng = random.Random(SEED + 97 * index)
    box = sample.get("range", PT_RANGE)
    x0, x1, y0, y1 = box
    lines = [titles[0], titles[1], fmt_range(box)]
    cmp_path = "C:\\GBX\\DATA\\" + sample["cmp"]
    if sample["cmp"].islower():
        cmp_path = cmp_path.lower()
    lines += text_record(x0 + 0.02 * (x1 - x0), y1 - 0.05 * (y1 - y0),
                         " %s %s  %s" % (sample["name"], sample["rock"], cmp_path), yfmt)
    comments = sample.get("comments", {})
    colours = COLOURS[:]
    rng.shuffle(colours)
    for i, r in enumerate(reactions):
        if i in comments:
            lines += text_record(x0 + 0.05 * (x1 - x0), y0 + (0.05 + 0.04 * (i % 3)) * (y1 - y0),
                                 comments[i], yfmt)
        nodes = make_nodes(rng, r, sample, box)
        curves.append(dict(labels=r["labels"], nodes=as_written(nodes)))
        fourth = 1 if i % 5 else 2
        lines += curve_record(rng, nodes, r["labels"], box, colours[i % len(colours)],
                              sample.get("short_headers", False), sample.get("blanks", False),
                              yfmt, fourth)
    if sample.get("unlabelled"):
        # A second garnet-biotite calibration, drawn without labels.
        gb = dict(PT_REACTIONS[0])
        gb["slope"] = 240.0
        nodes = make_nodes(rng, gb, dict(sample, T=sample["T"] + 9.0), box)
        lines += text_record(x0 + 0.05 * (x1 - x0), y0 + 0.13 * (y1 - y0), sample["unlabelled"],
                             yfmt)
        lines += curve_record(rng, nodes, [], box, 0, False, False, yfmt, 1)
        curves.append(dict(labels=[], nodes=as_written(nodes)))
    write_lines(os.path.join(OUT, sample["name"] + ".P1"), lines)
    return len(reactions) + (1 if sample.get("unlabelled") else 0)


def as_written(nodes):
    return [(round(x, 3), round(y, 3)) for x, y in nodes]


def pt_reactions_of(sample):
    """The equilibria among the end-members of the sample's assemblage."""
    have = end_members(sample["minerals"])
    return [r for r in PT_REACTIONS if r["needs"] <= have]


# ---------------------------------------------------------------------------
# Composition files.
# ---------------------------------------------------------------------------


def phase_block(name, variables):
    head = "%-4s " % name + "".join("[%-4s]" % v for v, _ in variables)
    vals = "     " + "".join("%6.3f" % val for _, val in variables)
    return [head, vals]


def composition(sample, rng):
    t, p = sample["T"], sample["P"]
    j = lambda sd: rng.gauss(0.0, sd)
    minerals = sample["minerals"].split()
    lines = []
    # Garnet: pyrope rises with temperature, grossular with pressure,
    # spessartine falls with temperature.
    py = 0.07 + 0.0011 * (t - 550.0) + j(0.006)
    grs = 0.035 + 0.000011 * (p - 4500.0) + j(0.005)
    sps = max(0.008, 0.06 - 0.0003 * (t - 550.0) + j(0.004))
    alm = 1.0 - py - grs - sps
    lines += phase_block("GRT", [("ALM", alm), ("PY", py), ("GRS", grs), ("SPS", sps)])
    # Biotite: Mg-richer at higher temperature.
    east = 0.12 + j(0.015)
    xmg = 0.36 + 0.0011 * (t - 550.0) + j(0.01)
    phl = (1.0 - east) * xmg
    lines += phase_block("BI", [("ANN", 1.0 - east - phl), ("PHL", phl), ("EAST", east)])
    # Plagioclase: less anorthite at higher pressure (GASP).
    an = 0.36 - 0.00003 * (p - 4500.0) + 0.0004 * (t - 600.0) + j(0.01)
    lines += phase_block("PL", [("AN", an), ("AB", 1.0 - an)])
    # Muscovite: celadonite rises with pressure, paragonite falls with temperature.
    cel = 0.04 + 0.000018 * (p - 4500.0) + j(0.005)
    pa = 0.14 - 0.0004 * (t - 550.0) + j(0.006)
    lines += phase_block("MU", [("MU", 1.0 - cel - pa), ("CEL", cel), ("PA", pa)])
    if "St" in minerals:
        mst = 0.13 + 0.0008 * (t - 580.0) + j(0.008)
        lines += phase_block("ST", [("FST", 1.0 - mst), ("MST", mst)])
    if "Chl" in minerals:
        clin = 0.40 + 0.001 * (t - 580.0) + j(0.01)
        ames = 0.12 + j(0.01)
        lines += phase_block("CHL", [("DAPH", 1.0 - clin - ames), ("CLIN", clin), ("AMES", ames)])
    if "Kfs" in minerals:
        ab = 0.10 + 0.0006 * (t - 650.0) + j(0.006)
        lines += phase_block("KFS", [("OR", 1.0 - ab), ("AB", ab)])
    if "Crd" in minerals:
        fcrd = 0.38 + j(0.01)
        lines += phase_block("CRD", [("CRD", 1.0 - fcrd), ("FCRD", fcrd)])
    if sample.get("fixed"):
        lines += ["FIXED ACTIVITY"] + sample["fixed"] + ["ENDFIX"]
    write_lines(os.path.join(OUT, sample["cmp"].upper()), lines)


# ---------------------------------------------------------------------------


# ---------------------------------------------------------------------------
# Side files: the package's averages, simple averages, comments.
# ---------------------------------------------------------------------------

PT_TITLES = ("Temp(C)", "P(bar)")
LOGA_TITLES = ("Temp(C)", "Log a(H2O)")

# Plot files run one by one (date of the run) and the batch run; RS-06 has not
# been run yet. RS-07's output carries a second "All" average.
SINGLE_RUNS = {"RS-01": "2024-03-11", "RS-02": "2024-03-11", "RS-05": "2024-03-12",
               "RS-07": "2024-03-12", "RS-08": "2024-03-13"}
BATCH_RUN = ("2024-03-14", ["RS-03", "RS-04"])
SECOND_ALL = {"RS-07": 15.0}

COMMENTS = [
    ("RS-01.P1", "Reference sample; Grt core analyses"),
    ("RS-04.P1", "Chl retrograde? Check St inclusions"),
    ("RS-06.P1", "Not run yet: Kfs analysis to be repeated"),
    ("RS-09.P1", "Sample lost in 2023, averages kept in the old report"),
]

FORMATS = {
    "pt": ("%10.2f%9.2f", "     P(bar)       dP", "%10.1f"),
    "loga": ("%10.4f%9.4f", "  Log a(H2O)     dlg", "%10.4f"),
}


def write_side_files(plots):
    """plots: (name, kind, curves, box, titles) in file order."""
    sections = []
    simple = []
    for name, kind, curves, box, titles in plots:
        y_format, y_head, y_short = FORMATS[kind]
        res = pa.package_averages(curves, box, SECOND_ALL.get(name))
        if name in SINGLE_RUNS:
            write_lines(os.path.join(OUT, name + ".AVG"),
                        pa.avg_file_lines(name + ".P1", curves, box, res, y_format, y_head,
                                          y_short, SINGLE_RUNS[name]))
        elif name in BATCH_RUN[1]:
            sections.append(("C:\\GBX\\WORK\\" + name + ".P1", curves, box, res, y_format,
                             y_head, y_short))
        xm, ym, nr, scatter = pa.simple_average(curves, titles, box)
        simple.append("\t".join([name + ".P1", pa.format_00h(xm), pa.format_00h(ym), str(nr),
                                 pa.format_00h(scatter)]))
    write_lines(os.path.join(OUT, "CMP.AVG"), pa.cmp_avg_lines(sections, BATCH_RUN[0]))
    write_lines(os.path.join(OUT, "Simple.AVG"), simple)
    write_lines(os.path.join(OUT, "Comments.dat"), ["%s=%s" % c for c in COMMENTS])


def main():
    os.makedirs(OUT, exist_ok=True)
    counts = {}
    plots = []
    for i, s in enumerate(SAMPLES):
        reactions = pt_reactions_of(s)
        curves = []
        counts[s["name"]] = plot_file(s, i, reactions, pt_curve, PT_TITLES, "%9.1f", curves)
        plots.append((s["name"], "pt", curves, s.get("range", PT_RANGE), PT_TITLES))
        composition(s, random.Random(SEED + 1000 + i))
    s = LOGA_SAMPLE
    curves = []
    counts[s["name"]] = plot_file(s, len(SAMPLES), LOGA_REACTIONS, loga_curve, LOGA_TITLES,
                                  "%9.3f", curves)
    plots.append((s["name"], "loga", curves, s["range"], LOGA_TITLES))
    composition(s, random.Random(SEED + 1000 + len(SAMPLES)))
    ref = ["Analyses used for the plot files of the RS suite (microprobe session 2024-02)", ""]
    for s in SAMPLES + [LOGA_SAMPLE]:
        ref.append("%s: %s" % (s["name"], s["ref"]))
    write_lines(os.path.join(OUT, "Rock-suite_REF.TXT"), ref)
    write_side_files(plots)
    for name, n in counts.items():
        print("%s.P1: %d curves" % (name, n))


if __name__ == "__main__":
    main()
