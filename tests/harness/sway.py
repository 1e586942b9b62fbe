# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""What the runs on sway share: its version and the windows in its tree."""

import re

from harness import check, run


def sway_version():
    """sway's version, as (major, minor)."""
    said = run("sway", "--version")
    found = re.search(r"(\d+)\.(\d+)", said)
    check(found, f"sway --version said {said!r}")
    return int(found[1]), int(found[2])


def views(node):
    """The windows in a tree of sway's, tiled and floating."""
    if node.get("pid") is not None:
        yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)
