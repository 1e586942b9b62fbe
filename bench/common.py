# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""What the benchmarks under bench/ share: the set-up and build, and the tests' harness on the
path (waiting, failing, the processes started and the X, D-Bus and AT-SPI session)."""

import os
import shlex
import statistics
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# The benchmarks share the tests' harness (tests/harness).
sys.path.insert(0, str(ROOT / "tests"))


def setup(packages, build_dir=None, *cmake_arguments):
    """Installs the Debian packages that are missing, the build's and these, then, if a folder is
    named, configures and builds into it with the project's own flags and build type."""
    script = f"""
        HESAP_PACKAGES=({shlex.join(packages)})
        source tools/setup.sh
    """
    if build_dir:
        script += f"configure_and_build {shlex.join([str(build_dir), *cmake_arguments])}"
    subprocess.run(["bash", "-c", script], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)


def load():
    """The load average, as the benchmarks print it beside their figures."""
    return " ".join(f"{x:.2f}" for x in os.getloadavg())


def cell(values, scale):
    """A table's cell: the median of values, times scale, with their least and most."""
    return (f"{statistics.median(values) * scale:6.1f} "
            f"({min(values) * scale:.1f}-{max(values) * scale:.1f})")
