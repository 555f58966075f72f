#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The Python module against the command line on a large working folder.

Makes a folder of N plot files (default 2,000) by copying the example folder's
eight samples under new names, with their .AVG and composition files, a batch's
CMP.AVG, Comments.dat, Simple.AVG and the reference file, so every column of the
table of averages is filled. Then, by turns, measures:

  - GBX_View --averages FOLDER, the whole process (its JSON read back);
  - in one Python process: gbxview.open_folder(FOLDER).averages(), the folder
    read into a pandas DataFrame (the import of the module and of pandas,
    once per process, is reported apart);

and prints the medians and their ratio (the module must cost at most 1.5x).
Last it compares gbxview.simple_averages with GBX_View --simple-averages
--diagnostics (weighted and unweighted) on the same folder and prints the
largest difference of any number (must be 0).

    PYTHONPATH=build/python python3 bench/python_folder.py \
        [--files N] [--runs R] [--exe build/GBX_View]
"""

import argparse
import json
import math
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
EXAMPLES = os.path.join(ROOT, "examples", "Rock-suite")
# The results in the command line's form, as the tests compare them.
sys.path.insert(0, os.path.join(ROOT, "tests", "python"))
from cli_json import as_json, max_difference  # noqa: E402


def renamed(data, copy):
    """The bytes of an example file with every sample name RS-0n / RS0n
    made that of copy number copy."""
    data = re.sub(rb"RS-(\d\d)", lambda m: b"S%04d-%s" % (copy, m.group(1)), data)
    return re.sub(rb"RS(\d\d)", lambda m: b"S%04d%s" % (copy, m.group(1)), data)


def make_folder(path, files):
    names = sorted(os.listdir(EXAMPLES))
    samples = [n for n in names if n.upper().endswith(".P1")]
    copies = math.ceil(files / len(samples))
    read = lambda n: open(os.path.join(EXAMPLES, n), "rb").read()
    cmp_avg = read("CMP.AVG")
    start = cmp_avg.index(b"C:\\GBX\\WORK\\")
    end = cmp_avg.index(b"   End of batch")
    head, sections, tail = cmp_avg[:start], cmp_avg[start:end], cmp_avg[end:]
    joined = {"Comments.dat": [], "Simple.AVG": [], "CMP.AVG": [head]}
    ref_lines = read("Rock-suite_REF.TXT").split(b"\r\n")
    ref = [line for line in ref_lines if not line.startswith(b"RS-")]
    written = 0
    for c in range(copies):
        for n in names:
            stem = n.rsplit(".", 1)[0]
            if n.upper().endswith(".P1"):
                if written == files:
                    continue
                written += 1
            elif n.upper().endswith(".AVG") and n != "CMP.AVG" and n != "Simple.AVG":
                pass
            elif n.upper().endswith(".CMP"):
                pass
            else:
                continue
            out = renamed(stem.encode(), c).decode() + "." + n.rsplit(".", 1)[1]
            with open(os.path.join(path, out), "wb") as f:
                f.write(renamed(read(n), c))
        joined["Comments.dat"].append(renamed(read("Comments.dat"), c))
        joined["Simple.AVG"].append(renamed(read("Simple.AVG"), c))
        joined["CMP.AVG"].append(renamed(sections, c))
        ref += [renamed(line, c) for line in ref_lines if line.startswith(b"RS-")]
    joined["CMP.AVG"].append(tail)
    for name, parts in joined.items():
        with open(os.path.join(path, name), "wb") as f:
            f.write(b"".join(parts))
    with open(os.path.join(path, "Suite_REF.TXT"), "wb") as f:
        f.write(b"\r\n".join(ref))
    return written


def cli(exe, *words):
    p = subprocess.run([exe, *words], capture_output=True, check=True)
    return json.loads(p.stdout)


def timed(f):
    t = time.perf_counter()
    r = f()
    return time.perf_counter() - t, r


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--files", type=int, default=2000)
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--exe", default=os.path.join(ROOT, "build", "GBX_View"))
    args = ap.parse_args()

    t, _ = timed(lambda: __import__("gbxview"))
    import gbxview

    t_pandas, _ = timed(lambda: __import__("pandas"))
    print(f"import gbxview: {t * 1000:.0f} ms, import pandas: {t_pandas * 1000:.0f} ms "
          "(once per process)")

    with tempfile.TemporaryDirectory(prefix="gbx_python_bench_") as tmp:
        folder = os.path.join(tmp, "Suite")
        os.mkdir(folder)
        n = make_folder(folder, args.files)
        # The first run of the program writes the folder's Averages.dat
        # cache; both sides then read it.
        first = cli(args.exe, "--averages", folder)
        assert len(first["Files"]) == n, (len(first["Files"]), n)
        table = gbxview.open_folder(folder).averages()
        assert len(table) == n and table.X.notna().sum() > n // 2

        times_cli, times_py = [], []
        for _ in range(args.runs):
            times_cli.append(timed(lambda: cli(args.exe, "--averages", folder))[0])
            times_py.append(timed(lambda: gbxview.open_folder(folder).averages())[0])
        m_cli, m_py = statistics.median(times_cli), statistics.median(times_py)
        print(f"{n} plot files, median of {args.runs} runs each:")
        print(f"  GBX_View --averages (whole process):        {m_cli * 1000:8.1f} ms")
        print(f"  gbxview.open_folder(...).averages():         {m_py * 1000:8.1f} ms")
        print(f"  ratio module / command line: {m_py / m_cli:.2f} (at most 1.5)")
        print(f"  with the imports of gbxview and pandas:      "
              f"{(m_py + t + t_pandas) * 1000:8.1f} ms, ratio {(m_py + t + t_pandas) / m_cli:.2f}")

        worst = 0.0
        for weighted in (False, True):
            words = ["--simple-averages", "--diagnostics"] + (["--weighted"] if weighted else [])
            before = open(os.path.join(folder, "Simple.AVG"), "rb").read()
            r = gbxview.simple_averages(
                gbxview.open_folder(folder), weighted=weighted, diagnostics=True
            )
            assert open(os.path.join(folder, "Simple.AVG"), "rb").read() == before
            expected = cli(args.exe, *words, folder)
            got = as_json(r, diagnostics=True)
            d = max_difference(got, expected)
            worst = max(worst, d)
            print(f"  simple averages{' (weighted)' if weighted else ''} with diagnostics: "
                  f"{sum(r.known)} of {n} files, largest difference from the command line {d}")
        return 0 if worst == 0 and m_py <= 1.5 * m_cli else 1


if __name__ == "__main__":
    sys.exit(main())
