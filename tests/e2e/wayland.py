#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""Hesap on Wayland: the end-to-end table of e2e.py, played on Qt's wayland platform under sway.

The run starts a headless sway of its own (no screen, no input devices, XWayland off) as an
unprivileged user, with a runtime directory of its own, a private D-Bus session and the AT-SPI
registry. Each case of the table runs against a fresh hesap, which stays with the user that runs
this and reaches the compositor by the socket's full path. On Wayland no client sees or moves
another's windows and there is no pointer to move: wtype types through the virtual-keyboard
protocol, the buttons are pressed through their AT-SPI actions and the boxes focused through
AT-SPI, sway's own commands close the window, sway's tree gives the window's size and place, and
grim takes the screenshot. PATH holds nothing but the recording stand-in, as in e2e.py.

usage: wayland.py HESAP SYSTEMCTL_STAND_IN DESKTOP_ENTRY ABOUT_LINE_1 ABOUT_LINE_2 ABOUT_LINE_3
                  ABOUT_LINE_4
"""

import json
import os
import re
import shutil
import subprocess
import sys
import time

import e2e
from e2e import wait_for
from harness import Failure, check, run
from harness.sway import sway_version, views

# The window's client area as the compositor has it: Form1's as designed.
CLIENT_SIZE = e2e.design.pixels(e2e.design.WINDOW["place"][2:])
UNPRIVILEGED = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


def sway_settings(version):
    """What this run asks of sway, by sway's version: environment, configuration lines.

    Every release from 1.7 (Debian 12) to 1.10 (Debian 13) takes the same: the headless backend
    and the pixman renderer, which need neither a GPU nor a seat, and a configuration of our own
    in place of the system's, with no bar and no background program (1.10 starts swaybg for
    outputs that name no background, 1.7 does not).
    A release that needs something else gets its own entry here."""
    check(version >= (1, 7), f"sway {'.'.join(map(str, version))} is older than 1.7")
    environment = {"WLR_BACKENDS": "headless", "WLR_RENDERER": "pixman",
                   "WLR_LIBINPUT_NO_DEVICES": "1", "WLR_HEADLESS_OUTPUTS": "1"}
    config = ["xwayland disable", "swaybg_command -", "output * resolution 1024x768 position 0 0",
              # The window's own size: no border around it, so the screenshot is the window.
              "default_border none", "default_floating_border none"]
    return environment, config


class Session(e2e.Session):
    """A headless sway, a private D-Bus session and the AT-SPI bus, homed in directory."""

    def __enter__(self):
        try:
            self._start_sway()
            self.start_bus()
            os.environ.update(self.env)
            for name in ("AT_SPI_BUS_ADDRESS", "DISPLAY"):
                os.environ.pop(name, None)
        except BaseException:
            self.__exit__()
            raise
        return self

    def _start_sway(self):
        """Starts sway as nobody (it refuses to run as root) in a runtime directory of nobody's:
        its sockets get names free there, whatever else runs on the machine."""
        environment, config = sway_settings(sway_version())
        home = os.path.join(self.directory, "sway")
        runtime = os.path.join(home, "runtime")
        os.mkdir(home)
        os.mkdir(runtime, 0o700)
        config_file = os.path.join(home, "config")
        with open(config_file, "w") as file:
            file.write("\n".join(config) + "\n")
        prefix = []
        if os.geteuid() == 0:
            # nobody passes through this run's directory to its own, and reads the configuration.
            os.chmod(self.directory, 0o711)
            os.chmod(home, 0o755)
            shutil.chown(runtime, "nobody", "nogroup")
            prefix = UNPRIVILEGED
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
               "XDG_RUNTIME_DIR": runtime, **environment}
        self.log = os.path.join(self.directory, "sway.log")
        with open(self.log, "w") as log:
            self.sway = subprocess.Popen(prefix + ["sway", "--config", config_file], env=env,
                                         stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        self.processes.append(self.sway)

        def sockets():
            check(self.sway.poll() is None, f"sway ended with status {self.sway.returncode}: "
                  + open(self.log).read()[-2000:])
            names = os.listdir(runtime)
            display = [n for n in names if re.fullmatch(r"wayland-\d+", n)]
            ipc = [n for n in names if n.startswith("sway-ipc.") and n.endswith(".sock")]
            return (display[0], ipc[0]) if display and ipc else None
        display, ipc = wait_for("sway's sockets", sockets, timeout=20)
        self.env["WAYLAND_DISPLAY"] = os.path.join(runtime, display)
        self.env["SWAYSOCK"] = os.path.join(runtime, ipc)
        wait_for("sway's output", lambda: self.outputs())
        # A keyboard for the whole run. Each wtype brings its own and takes it away when it ends;
        # a seat left with no keyboard at all has the program's window lose the focus.
        self.keyboard = self.start(["wtype", "-s", str(24 * 3600 * 1000)])
        wait_for("a keyboard on sway's seat",
                 lambda: any(seat["capabilities"] for seat in self.swaymsg("-t", "get_seats")))

    def swaymsg(self, *arguments):
        return json.loads(run("swaymsg", "--socket", self.env["SWAYSOCK"], "--raw", *arguments))

    def outputs(self):
        return [output for output in self.swaymsg("-t", "get_outputs") if output["active"]]

    # On Wayland the launcher names the bus on the session bus alone (the harness's way).
    wait_for_accessibility_bus = e2e.harness.Session.wait_for_accessibility_bus


class Hesap(e2e.Hesap):
    platform = "wayland"

    def __init__(self, session, *arguments):
        self.session = session  # sway's, which tells where the window is
        super().__init__(session, *arguments)

    def _window(self):
        """Form1's container id in sway's tree, once sway shows it."""
        view = self.view()
        return view["id"] if view else None

    def view(self, con_id=None):
        for view in views(self.session.swaymsg("-t", "get_tree")):
            if (view["pid"] == self.process.pid and view["name"] == e2e.design.WINDOW["caption"]
                    and (con_id is None or view["id"] == con_id) and view.get("visible", True)):
                return view
        return None

    def client_area(self):
        """The client area in the compositor's layout: left, top, width and height."""
        view = self.view(self.window)
        check(view is not None, "sway no longer shows Form1")
        rect, inner = view["rect"], view["window_rect"]
        return rect["x"] + inner["x"], rect["y"] + inner["y"], inner["width"], inner["height"]

    def click(self, accessible):
        """A button is pressed by its own action; any other control is given the focus."""
        if accessible.getRole() == self.pyatspi.ROLE_PUSH_BUTTON:
            action = accessible.queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            check("Press" in names, f"{accessible.name!r} has no press action: {names!r}")
            action.doAction(names.index("Press"))
        else:
            check(accessible.queryComponent().grabFocus(),
                  f"{accessible.name!r} did not take the focus")

    def dialog(self):
        try:
            return next((window for window in self._windows()
                         if window.getRole() == self.pyatspi.ROLE_DIALOG
                         and self._showing(window)), None)
        except e2e.GLib.Error:
            return None

    def screenshot(self):
        """The client area as sway shows it: a function from (x, y) to (r, g, b)."""
        x, y, width, height = self.client_area()
        ppm = subprocess.run(["grim", "-g", f"{x},{y} {width}x{height}", "-t", "ppm", "-"],
                             check=True, stdout=subprocess.PIPE, timeout=10,
                             env=dict(os.environ, **self.session.env)).stdout
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        check(header and (int(header[1]), int(header[2])) == (width, height),
              "grim gave no 8-bit PPM of the window")
        data = ppm[header.end():]

        def pixel(x, y):
            offset = (y * width + x) * 3
            return tuple(data[offset:offset + 3])
        return pixel


class Runner(e2e.Runner):
    x11 = False

    def start(self, case, number):
        log = os.path.join(self.directory, f"systemctl-{number}.log")
        return Hesap(self.session, self.hesap, self.bin, log, case.locale, case.env), log

    def step(self, hesap, step):
        if step[0] == "hold":
            # A key held down: the program makes the repeats itself, as sway tells it to.
            _, caption, key, seconds = step
            accessible = hesap.controls[caption]
            accessible.queryComponent().grabFocus()
            e2e.wait_for(f"the focus on {caption}", lambda: hesap.focused(accessible))
            self.wtype("-P", key, "-s", str(int(seconds * 1000)), "-p", key)
            self.clicked = caption
            return
        super().step(hesap, step)
        if step[0] in ("type", "keys"):
            self.settle(hesap.controls[step[1]])

    def settle(self, box, quiet=0.1):
        """Waits until the box has shown the same text for a while: the keys arrive on the
        compositor's connection, the presses on the accessibility bus, and a press must not
        overtake the keys typed before it."""
        seen = [(time.monotonic(), None)]

        def still():
            text = box.queryText().getText(0, -1)
            if text != seen[-1][1]:
                seen.append((time.monotonic(), text))
            return time.monotonic() - seen[-1][0] >= quiet
        wait_for("the typing to arrive", still)

    def strokes(self, strokes):
        """Sends keys going down and coming up, one after the other; a Shift as a modifier."""
        arguments = []
        for kind, key in strokes:
            if key.startswith("Shift"):
                arguments += ["-M" if kind == "down" else "-m", "shift"]
            else:
                arguments += ["-P" if kind == "down" else "-p", key]
        self.wtype(*arguments)

    def wtype(self, *arguments):
        # wtype's first key only brings its keymap to the program, which may drop the key: a
        # Shift goes first.
        subprocess.run(["wtype", "-k", "Shift_L", *arguments], check=True, timeout=10,
                       env=dict(os.environ, **self.session.env))

    def type_text(self, text):
        self.wtype("-d", "20", "--", text)

    def press(self, *names):
        arguments = []
        for name in names:
            *modifiers, key = name.split("+")
            arguments += [a for m in modifiers for a in ("-M", m)] + ["-k", key]
            arguments += [a for m in reversed(modifiers) for a in ("-m", m)]
        self.wtype(*arguments)

    def close(self, hesap):
        """Asks the window to close, as the compositor does for its user."""
        replies = self.session.swaymsg(f"[con_id={hesap.window}]", "kill")
        check(all(reply.get("success") for reply in replies), f"sway said {replies!r}")

    def look(self):
        try:
            hesap, _ = self.start(e2e.Case("window", []), 0)
        except (Failure, e2e.GLib.Error, subprocess.SubprocessError) as failure:
            return [str(failure)]
        try:
            problems = []
            size = tuple(hesap.client_area()[2:])
            if size != CLIENT_SIZE:
                problems.append(f"sway gives the client area as {size[0]}x{size[1]}, not "
                                f"{CLIENT_SIZE[0]}x{CLIENT_SIZE[1]}")
            # A Wayland desktop ties a window to its menu entry by the app id, the entry's name.
            app_id = hesap.view(hesap.window).get("app_id")
            wanted = os.path.basename(self.desktop_entry).removesuffix(".desktop")
            if app_id != wanted:
                problems.append(f"sway gives the app id as {app_id!r}, not {wanted!r}")
            return problems + e2e.window_problems(hesap)
        finally:
            hesap.end()


if __name__ == "__main__":
    sys.exit(e2e.main(*sys.argv[1:], session_class=Session, runner_class=Runner))
