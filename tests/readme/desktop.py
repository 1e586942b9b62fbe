#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""Runs a command as a user runs it from a terminal on an X11 desktop, and closes the window it
opens: in a session of its own (an X server, a session bus and the accessibility bus), it waits
for Hesap's window to show, asks it to close as its close button does, and requires the command
to end by itself with status 0. What the command writes goes out as it is.

usage: desktop.py SECONDS COMMAND [ARGUMENT...]   (SECONDS: how long the window may take to show,
                                                   a build included)"""

import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import harness  # noqa: E402
from harness import Failure, check, wait_for  # noqa: E402


def shown_window(display_name):
    """The id of the top-level window named Form1 that is mapped, if there is one."""
    from Xlib import X, display
    screen = display.Display(display_name)
    try:
        for window in screen.screen().root.query_tree().children:
            if (window.get_wm_name() == "Form1"
                    and window.get_attributes().map_state == X.IsViewable):
                return window.id
    finally:
        screen.close()
    return None


def main(seconds, *command):
    with (tempfile.TemporaryDirectory(prefix="hesap-desktop-") as directory,
          harness.Session(directory, os.environ) as session):
        process = subprocess.Popen(command, env=session.env)
        try:
            def window():
                check(process.poll() is None,
                      f"{' '.join(command)} ended with status {process.returncode} before its "
                      "window showed")
                return shown_window(session.env["DISPLAY"])
            found = wait_for("the window Form1", window, timeout=float(seconds), interval=0.2)
            print("desktop.py: the window showed; asking it to close", flush=True)
            harness.ask_to_close(session.env["DISPLAY"], found)
            harness.ended(process, 30)
        finally:
            harness.end(process)
    print(f"desktop.py: {' '.join(command)} ended by itself with status 0", flush=True)
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main(*sys.argv[1:]))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
