# SPDX-FileCopyrightText: 2026 The GBX_View developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The exception the extension raises when a plot file is refused."""


class PlotFileError(Exception):
    """A plot file the program refuses to read.

    message is the program's own message ("Error: incorrect X-coordinate: ...
    (plot-file NAME, line 12)"); file is the plot file (absolute path); line is
    the line of the file the message names (from 1), or None when it names none
    (a file that cannot be opened, or that is empty).
    """

    def __init__(self, message, file, line=None):
        super().__init__(message)
        self.message = message
        self.file = file
        self.line = line

    def __str__(self):
        return self.message
