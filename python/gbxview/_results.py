# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The results of gbxview.simple_averages as NumPy arrays."""

from dataclasses import dataclass, field
from typing import List, NamedTuple, Optional

import numpy as np


class Jackknife(NamedTuple):
    """The jackknife of a simple average from its leave-one-out averages.

    sxm, sym: the jackknife deviations of Xm and Ym (display units of the X
    and Y axes); correlation: their correlation, None when a deviation is 0.
    """

    sxm: float
    sym: float
    correlation: Optional[float]


@dataclass
class Diagnostics:
    """Which curves pull one file's simple average.

    One entry per curve the average rests on, in file order:
    number       its number among the file's curves (from 1, as Curve.number)
    equilibrium  the reaction as written
    distance     its distance from the average, in the scaled units of Scatter
                 (NaN without an average)
    left_out     (k, 3) array of the average computed with its equilibrium
                 hidden: Xm, Ym (display units) and Scatter (scaled); a row of
                 NaN where none results
    jackknife    the Jackknife of the leave-one-out averages, None with fewer
                 than three equilibria used or when one of them leaves none
    """

    file: str
    number: np.ndarray
    equilibrium: List[str]
    distance: np.ndarray
    left_out: np.ndarray
    jackknife: Optional[Jackknife]


@dataclass
class SimpleAverages:
    """Simple averages of plot files: for each file, the point closest to all
    its curves (least root-mean-square distance).

    Arrays parallel to files:
    xm, ym    the average in display units of the X and Y axes (NaN where a
              file has none: fewer than two curves used or, weighted, no
              crossing that counts)
    n_r       the number of curves used
    scatter   the root-mean-square distance at the average, in the scaled
              units of the minimisation (NaN without an average)
    known     whether the file has an average
    weighted  whether the curves were weighted
    diagnostics  one Diagnostics per file when asked for, else None
    messages  what the computation reported (a file that cannot be read)
    """

    folder: str
    files: List[str]
    xm: np.ndarray
    ym: np.ndarray
    n_r: np.ndarray
    scatter: np.ndarray
    known: np.ndarray
    weighted: bool
    diagnostics: Optional[List[Diagnostics]] = None
    messages: List[str] = field(default_factory=list)

    @classmethod
    def _from_columns(cls, c):
        diagnostics = None
        if c["diagnostics"] is not None:
            diagnostics = [
                Diagnostics(
                    file=name,
                    number=d["number"],
                    equilibrium=d["equilibrium"],
                    distance=d["distance"],
                    left_out=d["left_out"],
                    jackknife=None if d["jackknife"] is None else Jackknife(*d["jackknife"]),
                )
                for name, d in zip(c["files"], c["diagnostics"])
            ]
        return cls(
            folder=c["folder"],
            files=c["files"],
            xm=c["xm"],
            ym=c["ym"],
            n_r=c["n_r"],
            scatter=c["scatter"],
            known=c["known"],
            weighted=c["weighted"],
            diagnostics=diagnostics,
            messages=c["messages"],
        )

    def __len__(self):
        return len(self.files)

    def to_frame(self):
        """The averages as a pandas DataFrame: File, Xm, Ym, nR, Scatter (and,
        with diagnostics, SXm, SYm, Correlation of the jackknife)."""
        from . import _pandas

        pd = _pandas("SimpleAverages.to_frame()")
        columns = {
            "File": self.files,
            "Xm": self.xm,
            "Ym": self.ym,
            "nR": self.n_r,
            "Scatter": self.scatter,
        }
        if self.diagnostics is not None:
            nan = float("nan")
            jk = [d.jackknife for d in self.diagnostics]
            columns["SXm"] = [j.sxm if j else nan for j in jk]
            columns["SYm"] = [j.sym if j else nan for j in jk]
            columns["Correlation"] = [
                j.correlation if j and j.correlation is not None else nan for j in jk
            ]
        return pd.DataFrame(columns)
