#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""The portable package as a Windows user meets it, under Wine on the session's X server.

Unzips the package, checks that the program loads every DLL and plugin it brings and Qt's Turkish
translation, that its window maps as Form1 with a 440 x 364 client area, and then plays the system
commands through xdotool, each on a fresh start: the computer buttons answered E and H, and Çıkış.
The system folder's shutdown.exe is the session's recording stand-in (tests/wine/session proved
it before this started): each start of it adds "<path>|<command line>|<show command>" to the file
HESAP_SHUTDOWN_LOG names.

usage: e2e.py ZIP PACKAGE_NAME
"""

import os
import re
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import harness  # noqa: E402
from harness import Failure, check  # noqa: E402

TWIPS_PER_PIXEL = 15
# The buttons' rectangles in twips: left, top, width, height.
BUTTONS = {"Çıkış": (4200, 3720, 1935, 375), "Bilgisayarı Kapat": (4200, 4200, 1935, 375),
           "Bilgisayarı Yeniden Başlat": (4200, 4680, 1935, 375)}
SHUTDOWN = r"C:\windows\system32\shutdown.exe"
SW_SHOWMINIMIZED = 2


def recorded_line(arguments):
    return f'{SHUTDOWN}|"{SHUTDOWN}" {arguments}|{SW_SHOWMINIMIZED}'


# name, [(button, answer or None)], lines recorded, whether the program ends by itself
CASES = [
    ("Bilgisayarı Kapat, E", [("Bilgisayarı Kapat", "E")], [recorded_line("/s /t 0")], True),
    ("Bilgisayarı Kapat, H", [("Bilgisayarı Kapat", "H")], [], False),
    ("Bilgisayarı Yeniden Başlat, E", [("Bilgisayarı Yeniden Başlat", "E")],
     [recorded_line("/r /t 0")], True),
    ("Bilgisayarı Yeniden Başlat, H", [("Bilgisayarı Yeniden Başlat", "H")], [], True),
    ("Çıkış", [("Çıkış", None)], [], True),
]


def wait_for(what, predicate, timeout=20.0, step=None):
    """The predicate's value once it holds; between looks, step() is done, if given, and given
    time to take effect."""
    return harness.wait_for(what, predicate, timeout, interval=0.1, step=step)


def xdotool(*args):
    # A window that goes away while xdotool looks at it makes it complain: the answer is the same.
    return subprocess.run(["xdotool", *args], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                          text=True, timeout=10).stdout


def window(name):
    found = xdotool("search", "--onlyvisible", "--name", f"^{re.escape(name)}$").split()
    return found[0] if found else None


def geometry(window_id):
    """(x, y, width, height) of an X window, in pixels."""
    info = subprocess.run(["xwininfo", "-id", window_id], stdout=subprocess.PIPE, text=True,
                          timeout=10).stdout
    values = [int(re.search(rf"{key}:\s+(-?\d+)", info)[1])
              for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")]
    return tuple(values)


def windows_path(path):
    return "Z:" + path.replace("/", "\\")


class Hesap:
    def __init__(self, exe, log, trace=None):
        env = dict(os.environ, HESAP_SHUTDOWN_LOG=windows_path(log))
        if trace:
            env["WINEDEBUG"] = "+loaddll,+file"
        self.stderr = open(trace, "w") if trace else subprocess.DEVNULL
        self.process = subprocess.Popen(["wine", exe], env=env, stdout=subprocess.DEVNULL,
                                        stderr=self.stderr)
        self.window = wait_for("Form1 to map", lambda: window("Form1"))

    def click(self, caption):
        left, top, width, height = BUTTONS[caption]
        x = (left + width // 2) // TWIPS_PER_PIXEL
        y = (top + height // 2) // TWIPS_PER_PIXEL
        xdotool("mousemove", "--window", self.window, str(x), str(y), "click", "1")

    def answer(self, text):
        dialog = wait_for("the confirmation", lambda: window("Emin misiniz?"))
        xdotool("windowfocus", "--sync", dialog)
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "50", text)
        xdotool("key", "Return")
        wait_for("the confirmation to close",
                 lambda: self.process.poll() is not None or window("Emin misiniz?") is None)

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(10)
        if self.stderr is not subprocess.DEVNULL:
            self.stderr.close()


def look(folder, exe, work):
    """The window, and what the program loads of what its package brings."""
    trace = os.path.join(work, "trace.log")
    hesap = Hesap(exe, os.path.join(work, "look.log"), trace)
    try:
        x, y, width, height = geometry(hesap.window)
        check((width, height) == (440, 364), f"the client area is {width} x {height}")
        time.sleep(1)
    finally:
        hesap.end()
    text = open(trace, errors="replace").read().lower()
    # Wine's trace doubles each backslash of a path.
    loaded = {m.replace("\\\\", "\\")
              for m in re.findall(r'loaded l"([^"]+)" at \w+: native', text)}
    problems = []
    for root, _, files in os.walk(folder):
        for name in files:
            relative = os.path.relpath(os.path.join(root, name), folder)
            path = (windows_path(folder) + "\\" + relative.replace("/", "\\")).lower()
            if name.lower().endswith((".dll", ".exe")) and path not in loaded:
                problems.append(f"the package brings {relative}, which the program does not load")
            if name.lower().endswith(".qm") and path.replace("\\", "\\\\") not in text:
                problems.append(f"the program does not open {relative}")
    return problems


def play(exe, work, number, steps, recorded, ends):
    log = os.path.join(work, f"shutdown-{number}.log")
    hesap = Hesap(exe, log)
    try:
        for button, reply in steps:
            hesap.click(button)
            if reply is not None:
                hesap.answer(reply)
        if ends:
            harness.ended(hesap.process, 20)
        else:
            time.sleep(1.5)
            check(hesap.process.poll() is None, "the program ended")
            check(window("Form1"), "the window went away")
    finally:
        hesap.end()
    if recorded:
        wait_for("shutdown.exe to be started", lambda: os.path.exists(log))
    else:
        time.sleep(0.5)
    lines = open(log, encoding="utf-8").read().splitlines() if os.path.exists(log) else []
    check(lines == recorded, f"shutdown.exe recorded {lines!r}, not {recorded!r}")


def main(zip_path, name):
    check(os.environ.get("HESAP_WINE_SESSION") == os.environ.get("WINEPREFIX") and
          "shutdown.exe=n" in os.environ.get("WINEDLLOVERRIDES", "").split(";"),
          "run inside tests/wine/session (./test windows starts one)")
    failed = 0
    with tempfile.TemporaryDirectory(prefix="hesap-package-") as work:
        with zipfile.ZipFile(zip_path) as archive:
            archive.extractall(work)
        folder = os.path.join(work, name)
        exe = os.path.join(folder, "hesap.exe")

        def report(what, problems):
            nonlocal failed
            failed += bool(problems)
            for problem in problems or [None]:
                print(f"FAIL {what}: {problem}" if problem else f"ok   {what}", flush=True)

        try:
            report("window and what the program loads", look(folder, exe, work))
        except Failure as failure:
            report("window and what the program loads", [str(failure)])
        for number, (what, steps, recorded, ends) in enumerate(CASES, 1):
            try:
                play(exe, work, number, steps, recorded, ends)
                report(what, [])
            except (Failure, subprocess.SubprocessError) as failure:
                report(what, [str(failure)])
    print(f"{len(CASES) + 1 - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
