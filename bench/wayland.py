# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""bench/startup --wayland: start-up on Qt's wayland platform against xcb under XWayland, both
under one headless sway, as a Wayland desktop runs a Qt program with and without qt6-wayland.

Starts a headless sway as an unprivileged user (sway refuses root), with its XWayland started
up front, a session bus and the accessibility bus (found on the session bus by both platforms).
Each command runs on each platform once to warm up, then N rounds, in an order rotated from
round to round. One start-up is timed from the compositor's side, the same way for both
platforms: from the exec to the window in sway's tree (its first buffer shown, for a Wayland
client; for an X client, XWayland's first buffer for the mapped window, which may still be
unpainted), and to its first complete frame, the first of grim's captures of the window, taken
one after another, that already shows what the window shows once it has stayed unchanged for
QUIET_MS. A capture takes some milliseconds: the frame is known to that much, alike on both
platforms. Then the peak resident memory (VmHWM), and the program is ended.

Where a compositor starts XWayland only when the first X client connects (sway by default), that
client waits for it: N more rounds, each on a fresh sway, time a first X client's connection.
"""

import json
import os
import re
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import common
import harness
from harness.sway import sway_version, views

UNPRIVILEGED = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
PACKAGES = ["sway", "xwayland", "qt6-wayland", "grim", "python3-xlib"]
PLATFORMS = ["wayland", "xcb"]

# sway's IPC: "i3-ipc", the payload's length and the message's type, then the payload (JSON).
IPC_MAGIC = b"i3-ipc"
IPC_GET_TREE, IPC_SUBSCRIBE = 4, 2


class SwayIpc:
    def __init__(self, path):
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.connect(path)
        self.pending = b""

    def send(self, kind, payload=""):
        data = payload.encode()
        self.socket.sendall(IPC_MAGIC + struct.pack("=II", len(data), kind) + data)

    def _read(self, count, deadline):
        while len(self.pending) < count:
            self.socket.settimeout(max(0.001, deadline - time.monotonic()))
            chunk = self.socket.recv(65536)
            if not chunk:
                raise EOFError("sway closed its IPC socket")
            self.pending += chunk
        data, self.pending = self.pending[:count], self.pending[count:]
        return data

    def receive(self, deadline):
        header = self._read(len(IPC_MAGIC) + 8, deadline)
        length, kind = struct.unpack("=II", header[len(IPC_MAGIC):])
        return kind, json.loads(self._read(length, deadline))

    def ask(self, kind, payload=""):
        self.send(kind, payload)
        return self.receive(time.monotonic() + 10)[1]

    def close(self):
        self.socket.close()


def start_sway(session, directory, xwayland):
    """Starts a headless sway in directory, its XWayland as xwayland says (force: up front;
    enable: on the first X client's connection), on session (a bench/startup Session); fills in
    WAYLAND_DISPLAY, SWAYSOCK and DISPLAY. Returns the command prefix that runs a program as
    sway's user."""
    home = Path(directory) / "sway"
    runtime = home / "runtime"
    home.mkdir()
    runtime.mkdir(mode=0o700)
    named = runtime / "display"
    (home / "config").write_text(
        f"xwayland {xwayland}\nswaybg_command -\n"
        "output * resolution 1280x1024 position 0 0\n"
        "default_border none\ndefault_floating_border none\n"
        # What the configuration runs gets sway's DISPLAY; with XWayland up front, once it is ready.
        f"exec sh -c 'echo \"$DISPLAY\" > {named}'\n")
    prefix = []
    if os.geteuid() == 0:
        os.chmod(directory, 0o711)
        os.chmod(home, 0o755)
        shutil.chown(runtime, "nobody", "nogroup")
        prefix = UNPRIVILEGED
    sway_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(home),
                "XDG_RUNTIME_DIR": str(runtime), "WLR_BACKENDS": "headless",
                "WLR_RENDERER": "pixman", "WLR_LIBINPUT_NO_DEVICES": "1"}
    sway = subprocess.Popen(prefix + ["sway", "--config", str(home / "config")], env=sway_env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    session.processes.append(sway)
    session.seen[sway.pid] = "sway"
    end = time.monotonic() + 20
    while not (named.exists() and named.read_text().endswith("\n")):
        if sway.poll() is not None or time.monotonic() > end:
            sys.exit("bench/startup: sway did not start")
        time.sleep(0.02)
    names = os.listdir(runtime)
    display = next(n for n in names if re.fullmatch(r"wayland-\d+", n))
    ipc = next(n for n in names if n.startswith("sway-ipc.") and n.endswith(".sock"))
    session.env["WAYLAND_DISPLAY"] = str(runtime / display)
    session.env["SWAYSOCK"] = str(runtime / ipc)
    session.env["DISPLAY"] = named.read_text().strip()
    return prefix


def start_session(session, directory):
    """Starts sway with its XWayland up front, then the buses, on session; fills in its
    environment."""
    prefix = start_sway(session, directory, "force")
    session.display = f"sway's XWayland {session.env['DISPLAY']}"
    if prefix:
        # XWayland lets in no other user than its own: root's programs are let in too.
        subprocess.run(prefix + [sys.executable, "-c",
                                 "from Xlib import X, display\n"
                                 "d = display.Display()\n"
                                 "d.change_hosts(X.HostInsert, X.FamilyServerInterpreted, "
                                 "b'localuser\\0root')\n"
                                 "d.sync()\n"],
                       env={"DISPLAY": session.env["DISPLAY"]}, check=True, timeout=20)
    # The buses as bench/startup's X session has them, less the X root window's name for the
    # accessibility bus: each platform finds it on the session bus.
    x_display = session.env.pop("DISPLAY")
    session.start_bus()
    session.env["DISPLAY"] = x_display


# A first X client as sway's user (XWayland lets in no other until told): the seconds its
# connection takes, up to the answer to its first request.
FIRST_X_CLIENT = """
import time
from Xlib import display
started = time.monotonic()
display.Display().sync()
print(time.monotonic() - started)
"""


def xwayland_on_demand(session_type, rounds):
    """The seconds a first X client waits for an XWayland that starts on its connection, on a
    fresh sway each round."""
    waits = []
    for _ in range(rounds):
        with tempfile.TemporaryDirectory(prefix="hesap-bench-") as directory:
            session = session_type(directory)
            try:
                prefix = start_sway(session, directory, "enable")
                said = subprocess.run(prefix + [sys.executable, "-c", FIRST_X_CLIENT],
                                      env={"DISPLAY": session.env["DISPLAY"]}, check=True,
                                      stdout=subprocess.PIPE, text=True, timeout=30).stdout
                waits.append(float(said))
            finally:
                session.__exit__()
            left = session.left_behind()
            if left:
                sys.exit(f"bench/startup: left running: {', '.join(left)}")
    return waits


def capture(session, area):
    x, y, width, height = area
    return subprocess.run(["grim", "-g", f"{x},{y} {width}x{height}", "-t", "ppm", "-"],
                          env=session.env, stdout=subprocess.PIPE, check=True, timeout=10).stdout


def measure(session, command, platform, quiet):
    """One start-up: seconds from the exec to the window in sway's tree and to its first
    complete frame, and the peak resident KiB."""
    events = SwayIpc(session.env["SWAYSOCK"])
    tree = SwayIpc(session.env["SWAYSOCK"])
    try:
        events.ask(IPC_SUBSCRIBE, '["window"]')
        env = dict(session.env, QT_QPA_PLATFORM=platform)
        started = time.monotonic()
        process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            deadline = started + 30
            while True:
                _, event = events.receive(deadline)
                if event.get("change") == "new" and event["container"].get("pid") == process.pid:
                    mapped = time.monotonic() - started
                    break
            view = next(v for v in views(tree.ask(IPC_GET_TREE))
                        if v["id"] == event["container"]["id"])
            outer, inner = view["rect"], view["window_rect"]
            area = (outer["x"] + inner["x"], outer["y"] + inner["y"], inner["width"],
                    inner["height"])
            shots = []  # (seconds from the exec to the capture's end, what it showed)
            changed = 0.0  # when the last capture that differed from the one before it ended
            while not shots or shots[-1][0] - changed < quiet / 1000:
                image = capture(session, area)
                now = time.monotonic() - started
                if not shots or image != shots[-1][1]:
                    changed = now
                shots.append((now, image))
                if now > 30:
                    sys.exit(f"bench/startup: {command[0]} on {platform} never stood still")
            drawn = next(when for when, image in shots if image == shots[-1][1])
            with open(f"/proc/{process.pid}/status") as status:
                kib = int(next(line for line in status if line.startswith("VmHWM:")).split()[1])
        finally:
            harness.end(process)
    finally:
        events.close()
        tree.close()
    return mapped, drawn, kib


def main(options, session_type, programs):
    """Runs the comparison; programs: name -> argv. Returns the exit status."""
    runs = {(name, platform): argv for name, argv in programs.items() for platform in PLATFORMS}
    load_before = common.load()
    with tempfile.TemporaryDirectory(prefix="hesap-bench-") as directory:
        session = session_type(directory)
        try:
            start_session(session, directory)
            keys = list(runs)
            for key in keys:  # warm-up
                measure(session, runs[key], key[1], options.quiet)
            samples = {key: [] for key in keys}
            for round_ in range(options.runs):
                shift = round_ % len(keys)
                for key in keys[shift:] + keys[:shift]:
                    samples[key].append(measure(session, runs[key], key[1], options.quiet))
        finally:
            session.__exit__()
    left = session.left_behind()
    on_demand = xwayland_on_demand(session_type, options.runs)
    print(f"{options.runs} runs each after a warm-up, under a headless sway "
          f"(sway {'.'.join(map(str, sway_version()))}), with {session.display}, a session bus and "
          "the accessibility bus\n"
          f"load average before {load_before}, after {common.load()}\n")
    print(f"{'command':<22} {'first frame ms':<22} {'in sway tree ms':<22} peak memory MiB")
    print(f"{'':<22} {'median (min-max)':<22} {'median (min-max)':<22} median (min-max)")

    figures = {key: [[run[i] for run in values] for i in range(3)]
               for key, values in samples.items()}
    for key in samples:
        mapped, drawn, kib = figures[key]
        print(f"{key[0] + ' on ' + key[1]:<22} {common.cell(drawn, 1e3):<22} {common.cell(mapped, 1e3):<22} "
              f"{common.cell(kib, 1 / 1024)}")
    print(f"{'XWayland started by a first X client, ms':<45} {common.cell(on_demand, 1e3)} "
          f"(a fresh sway each time, {options.runs} times)")
    print("\nratios of the medians, wayland / xcb:")
    for name in programs:
        ratios = [statistics.median(figures[(name, "wayland")][i])
                  / statistics.median(figures[(name, "xcb")][i]) for i in (1, 0, 2)]
        print(f"  {name:<12} first frame {ratios[0]:.3f}x, in sway's tree {ratios[1]:.3f}x, "
              f"peak memory {ratios[2]:.3f}x")
    if left:
        print(f"\nleft running: {', '.join(left)}")
        return 1
    print(f"\nthe session's {len(session.seen)} processes "
          f"({', '.join(sorted(set(session.seen.values())))}) have all ended")
    return 0
