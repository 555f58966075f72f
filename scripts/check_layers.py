#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The layers of src/core/, and the check that keeps its includes in their order.

    scripts/check_layers.py [SRC]       checks the #include lines of SRC (default:
                                        src/ beside this script); exit 1 naming
                                        every include that breaks the order
    scripts/check_layers.py --diagram   prints the table as src/core/README.md
                                        shows it

A folder of src/core/ includes only itself and folders below it, so no two
folders include each other. The GUI (src/gui/, src/main.cpp) sits above all,
and nothing in src/core/ includes it. The table below is the one place the
order is written; src/core/README.md must show it as --diagram prints it.
"""
import re
import sys
from pathlib import Path

# Layers from the top down; within a layer, folders from the highest down.
# Every folder sits above each folder printed after it.
LAYERS = [
    ("front ends", [
        ("cli", "the command-line modes: arguments, JSON, exit status"),
        ("runner", "the package's intersection program: single and batch runs"),
    ]),
    ("commands", [
        ("commands", "change AppState: open, combine, hide, apply options, load a folder"),
    ]),
    ("state", [
        ("state", "AppState, the program's state made explicit, and the run state"),
    ]),
    ("computations", [
        ("export", "the overlay file of the chart (Plexomap)"),
        ("equilibria", "the lists of equilibria (EQ_*.TXT)"),
        ("compositions", "composition files and the compositions chart"),
        ("chart", "the chart model, ticks, the overlays of averages in axis units"),
        ("averaging", "simple averages: the point nearest to all curves of a file"),
    ]),
    ("file formats and data", [
        ("plotfiles", "the plot-file list of a folder and the plot-file types"),
        ("averages", "FolderData, averages' side files, their table, dT(max) classes"),
        ("about", "the version, its file and the update check"),
        ("config", "Settings, the settings file, colours, replacements, desktops"),
        ("model", "PlotModel, the plot-file reader and the filtered copy"),
    ]),
    ("ground", [
        ("util", "text, numbers, files, dates, names; the Ui interface"),
    ]),
]

GUI = "gui"  # src/gui and src/main.cpp, above every folder of src/core
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def ranks():
    """Folder -> (rank, layer); a higher rank sits higher."""
    order = [(folder, layer) for layer, folders in LAYERS for folder, _ in folders]
    return {folder: (len(order) - i, layer) for i, (folder, layer) in enumerate(order)}


def diagram():
    width = max(len(layer) for layer, _ in LAYERS)
    lines = [f"{'':{width}}  src/gui/, src/main.cpp: the windows, above all"]
    for layer, folders in LAYERS:
        for i, (folder, what) in enumerate(folders):
            lines.append(f"{layer if i == 0 else '':{width}}  {folder + '/':14}{what}")
    return "\n".join(lines)


def folder_of(src, path):
    """The layer folder a file of src belongs to: a folder of src/core, GUI,
    or None for a file of src/core outside every folder."""
    rel = path.relative_to(src)
    if rel.parts[0] != "core":
        return GUI
    return rel.parts[1] if len(rel.parts) > 2 else None


def target_of(src, path, name):
    """The folder an include names, resolved as the compiler does: beside the
    including file first, then in src/gui (for GUI files) and src/core."""
    here = path.parent / name
    if here.exists():
        return folder_of(src, here.resolve())
    roots = ([src / "gui"] if folder_of(src, path) == GUI else []) + [src / "core"]
    for root in roots:
        if (root / name).exists() or (root / (name + ".in")).exists():
            return folder_of(src, (root / name).resolve())
    # A header made by the build (about/build_info.h) or a missing one: by its
    # first folder.
    parts = Path(name).parts
    return parts[0] if len(parts) > 1 else None


def check(src):
    rank = ranks()
    problems = []
    files = sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp", ".in"))
    for path in files:
        here = folder_of(src, path)
        where = path.relative_to(src.parent)
        if here is None:
            problems.append(f"{where}: a file of src/core outside every folder of the layers")
            continue
        if here != GUI and here not in rank:
            problems.append(f"{where}: folder {here}/ is not in the table of layers")
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            there = target_of(src, path, m.group(1))
            if there == here or here == GUI:
                continue
            include = f'{where}:{number}: #include "{m.group(1)}"'
            if there == GUI:
                problems.append(f"{include}: {here}/ includes the GUI, which sits above all")
            elif there is None:
                problems.append(f"{include}: a header of src/core outside every folder")
            elif there not in rank:
                problems.append(f"{include}: folder {there}/ is not in the table of layers")
            elif rank[there][0] > rank[here][0]:
                problems.append(f"{include}: {here}/ ({rank[here][1]}) includes {there}/ "
                                f"({rank[there][1]}), which sits above it")
    return problems


def main(argv):
    if argv[1:] == ["--diagram"]:
        print(diagram())
        return 0
    src = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parent.parent / "src"
    src = src.resolve()
    problems = check(src)
    readme = src / "core" / "README.md"
    if not readme.exists() or diagram() not in readme.read_text():
        problems.append("src/core/README.md: does not show the table of layers as "
                        "scripts/check_layers.py --diagram prints it")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) out of the order of layers "
              "(scripts/check_layers.py holds the table)")
        return 1
    print(f"layers: the includes of {src} keep their order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
