# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""What the benchmarks under bench/ share: the set-up and build, and starting a server that names
itself (Xvfb's display number, a bus's address) on a file descriptor."""

import os
import shlex
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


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


def start_named(argv, **options):
    """Starts a server that writes a line naming itself to the descriptor put for {} in argv;
    returns the process and that line. Exits when the server ends without naming itself."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen([arg.format(write_end) for arg in argv], pass_fds=[write_end],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **options)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        line = pipe.readline().strip()
    if not line:
        server.kill()
        server.wait()
        sys.exit(f"{Path(sys.argv[0]).name}: {argv[0]} did not start")
    return server, line
