#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""The installer as a user walks it, under Wine on the session's X server.

First the script CPack generated for it (kept by packages.sh): its licence page shows the file the
build wrote, its last page offers to start hesap.exe from the install folder, ticked, and its
branding line names the program. Then the real installer, page by page with the keyboard: on the
licence page the text is copied out of the page and must be that file's; on the last page the
box is left as it comes, and finishing must start the program, whose window is then closed with
its own Çıkış button. The session's shutdown.exe is the recording stand-in; the run also checks
that nothing started it.

usage: installer_walk.py INSTALLER SCRIPT DISPLAY_VERSION
"""

import os
import re
import subprocess
import sys
import tempfile
import time

from e2e import Failure, check, wait_for, xdotool

TWIPS_PER_PIXEL = 15
EXIT_BUTTON = (4200, 3720, 1935, 375)  # Çıkış: left, top, width, height in twips
RUN_TEXT = "Hesap Makinesi'ni çalıştır"


def window(pattern):
    found = xdotool("search", "--onlyvisible", "--name", pattern).split()
    return found[0] if found else None


def installer_window():
    return window("^Hesap Makinesi (Setup|Kur)")


def clipboard():
    return subprocess.run(["xclip", "-o", "-selection", "clipboard"], stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, timeout=10).stdout.decode("utf-8", "replace")


def normalised(text):
    return "\n".join(line.rstrip() for line in text.replace("\r\n", "\n").strip().split("\n"))


def read_script(script, version):
    """The licence page's file, after checking what the generated script says of its pages."""
    with open(script, encoding="utf-8") as file:
        text = file.read()
    licence = re.search(r'^\s*!insertmacro MUI_PAGE_LICENSE "([^"]+)"', text, re.M)
    check(licence, "the installer has no licence page")
    run = re.search(r'^\s*!define MUI_FINISHPAGE_RUN "([^"]+)"', text, re.M)
    check(run, "the last page offers to start nothing")
    check(run[1].replace("\\.\\", "\\") == "$INSTDIR\\hesap.exe",
          f"the last page starts {run[1]}, not hesap.exe in the install folder")
    check("MUI_FINISHPAGE_RUN_NOTCHECKED" not in text, "the last page's box comes unticked")
    check(re.search(rf"^\s*!define MUI_FINISHPAGE_RUN_TEXT `{re.escape(RUN_TEXT)}`", text, re.M),
          f'the last page\'s box does not read "{RUN_TEXT}"')
    branding = re.search(r"^\s*BrandingText\s+(?:/\w+\s+)?[`\"'](.*)[`\"']\s*$", text, re.M)
    check(branding and branding[1] == f"Hesap Makinesi {version}",
          f"the branding line is {branding[1] if branding else 'NSIS own'}")
    with open(licence[1], "rb") as file:
        raw = file.read()
    check(raw.startswith(b"\xff\xfe"), f"{licence[1]} is not UTF-16 with its byte-order mark")
    page = raw.decode("utf-16")
    for says in ("GPL-3.0-or-later", "licences\\GPL-3.txt", "licences\\THIRD-PARTY-NOTICES.txt"):
        check(says in page, f"the licence page does not name {says}")
    print(f"script: licence page {os.path.basename(licence[1])}, last page runs {run[1]} "
          f"ticked, branding \"{branding[1]}\"")
    return page


def press(key):
    """Presses a key in the installer's window, never in another."""
    found = installer_window()
    if found and not window("^Form1$"):
        xdotool("windowfocus", "--sync", found)
        xdotool("key", key)


def walk(installer, page, log):
    env = dict(os.environ, HESAP_SHUTDOWN_LOG="Z:" + log.replace("/", "\\"))
    process = subprocess.Popen(["wine", installer], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    program = None
    try:
        wait_for("the installer's window", installer_window, timeout=30)
        time.sleep(1)
        press("Return")  # the welcome page
        # The licence page: its text, copied out of the page, is the file's.
        expected = normalised(page)

        def copy():
            press("shift+Tab")
            press("ctrl+a")
            press("ctrl+c")

        wait_for("the licence page's text", lambda: normalised(clipboard()) == expected,
                 timeout=20, step=copy)
        print("licence page: shows the file the script names")
        press("Tab")
        # The folder, the Start-menu folder, the installation, and the last page, whose box is left
        # as it comes: each Return takes the default button, until the program's window is up.
        wait_for("the last page to finish", lambda: window("^Form1$") or process.poll() is not None,
                 timeout=120, step=lambda: press("Return"))
        program = wait_for("the program started by the last page", lambda: window("^Form1$"),
                           timeout=20)
        print("last page: finishing started hesap.exe")
        wait_for("the installer to end", lambda: process.poll() is not None, timeout=30)
        check(process.returncode == 0, f"the installer ended with status {process.returncode}")
        left, top, width, height = EXIT_BUTTON
        xdotool("mousemove", "--window", program, str((left + width // 2) // TWIPS_PER_PIXEL),
                str((top + height // 2) // TWIPS_PER_PIXEL), "click", "1")
        wait_for("Çıkış to close the program", lambda: window("^Form1$") is None)
        print("the program ended through Çıkış")
    finally:
        if process.poll() is None:
            process.kill()
            process.wait(10)
    check(not os.path.exists(log) or not open(log, encoding="utf-8", errors="replace").read(),
          "something started shutdown.exe")


def main(installer, script, version):
    try:
        page = read_script(script, version)
        with tempfile.TemporaryDirectory() as work:
            walk(installer, page, os.path.join(work, "shutdown.log"))
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
