# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""What the end-to-end runs (X11, Wayland, Wine) and the benchmarks share: waiting for a state,
the failure they report, the processes this one started, and a desktop session of its own
(Xvfb, a private D-Bus session and the AT-SPI bus) that it ends, by process id, to the last one.

The scripts find it with their own folder's parent, or tests/, on sys.path."""

import ctypes
import os
import subprocess
import time
from pathlib import Path


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, predicate, timeout=10.0, interval=0.02, pump=None, step=None):
    """The predicate's value once it is true. Before each look, pump() lets events in, if given;
    after a look that failed, step() is done, if given, and given 1.5 s to take effect."""
    end = time.monotonic() + timeout
    while True:
        if pump:
            pump()
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure(f"timed out after {timeout:g} s waiting for {what}")
        if step:
            step()
            time.sleep(1.5)
        else:
            time.sleep(interval)


def run(*argv, timeout=10, **options):
    """What the command writes to standard output; a failure raises."""
    return subprocess.run(argv, check=True, timeout=timeout, stdout=subprocess.PIPE, text=True,
                          **options).stdout


def end(process, timeout=5):
    """Ends a process this one started, by its id, and reaps it: asked first, then killed."""
    if process.poll() is None:
        process.terminate()
    try:
        process.wait(timeout)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def ended(process, timeout):
    """Waits for a program to end by itself, and checks that it ended well."""
    try:
        status = process.wait(timeout)
    except subprocess.TimeoutExpired:
        raise Failure("the program did not end")
    check(status == 0, f"the program ended with status {status}")


def _parent_and_name(pid):
    with open(f"/proc/{pid}/stat") as stat:
        # pid (command) state ppid ...: the command may hold blanks and brackets.
        name, rest = stat.read().split("(", 1)[1].rsplit(")", 1)
    return int(rest.split()[1]), name


def children(parent=None):
    """The processes whose parent is this one (or parent), with their names."""
    parent = os.getpid() if parent is None else parent
    found = {}
    for entry in os.listdir("/proc"):
        try:
            ppid, name = _parent_and_name(entry)
            if ppid == parent:
                found[int(entry)] = name
        except (OSError, ValueError, IndexError):
            pass
    return found


def start_named(argv, **options):
    """Starts a server that writes a line naming itself to the descriptor put for {} in argv;
    returns the process and that line."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen([arg.format(write_end) for arg in argv], pass_fds=[write_end],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **options)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        line = pipe.readline().strip()
    if not line:
        server.kill()
        server.wait()
        raise Failure(f"{argv[0]} did not start")
    return server, line


def ask_to_close(display_name, window_id):
    """Asks a top-level window to close, as a window manager does for its close button: with one
    WM_DELETE_WINDOW message."""
    from Xlib import X, display, protocol
    screen = display.Display(display_name)
    try:
        window = screen.create_resource_object("window", window_id)
        protocols = screen.intern_atom("WM_PROTOCOLS")
        delete = screen.intern_atom("WM_DELETE_WINDOW")
        check(delete in (window.get_full_property(protocols, X.AnyPropertyType).value or []),
              "the window does not take WM_DELETE_WINDOW")
        message = protocol.event.ClientMessage(window=window, client_type=protocols,
                                               data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        # A round trip before the connection closes: the X server drops the requests of a client
        # whose connection it finds closed before it has read them, which on a busy server (the
        # program drawing just after a click or its map) lost the request now and then.
        screen.sync()
    finally:
        screen.close()


class Session:
    """An X server, a session bus and the accessibility bus, as a desktop session has them,
    homed in directory; env holds the variables they start with, and the session's own are added
    to it (XDG_RUNTIME_DIR, DISPLAY, DBUS_SESSION_BUS_ADDRESS).

    Without a session bus every Qt and GTK program has libdbus launch one when its accessibility
    bridge starts. This process is made the reaper of what the servers start (the accessibility
    bus's own daemon, the registry), so that it can end all of them, by process id, and show that
    none is left."""

    screen = "1024x768x24"
    accessibility = True  # the AT-SPI bus too

    def __init__(self, directory, env):
        libc = ctypes.CDLL(None, use_errno=True)
        PR_SET_CHILD_SUBREAPER = 36
        check(libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) == 0,
              "prctl(PR_SET_CHILD_SUBREAPER) failed")
        self.directory = directory
        self.processes = []
        self.seen = {}  # every process id the session had, with its name
        runtime = os.path.join(directory, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(env, XDG_RUNTIME_DIR=runtime)

    def server_env(self):
        """The environment the session's servers start with."""
        return self.env

    def bus(self):
        """How the session bus is started: it names its address on the descriptor put for {}."""
        return ["dbus-daemon", "--session", "--nofork", "--print-address={}"]

    def __enter__(self):
        try:
            self.display = ":" + self.start_named(
                ["Xvfb", "-displayfd", "{}", "-screen", "0", self.screen, "-nolisten", "tcp",
                 "-noreset"])
            self.env["DISPLAY"] = self.display
            self.start_bus()
        except BaseException:
            self.__exit__()
            raise
        return self

    def start_bus(self):
        """The session bus and, if asked for, the accessibility bus: the launcher starts it and
        names it on the root window and on the session bus, where every Qt program finds it."""
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.start_named(self.bus())
        if self.accessibility:
            self.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
            self.wait_for_accessibility_bus()

    def start(self, argv, **options):
        process = subprocess.Popen(argv, env=self.server_env(), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, **options)
        self.processes.append(process)
        self.seen[process.pid] = Path(argv[0]).name
        return process

    def start_named(self, argv):
        """Starts a server that names itself on the descriptor put for {}; returns the name."""
        server, line = start_named(argv, env=self.server_env())
        self.processes.append(server)
        self.seen[server.pid] = Path(argv[0]).name
        return line

    def wait_for_accessibility_bus(self):
        ask = ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
               "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
               "string:org.a11y.Bus"]
        wait_for("the AT-SPI bus", lambda: "boolean true" in subprocess.run(
            ask, env=self.server_env(), capture_output=True, text=True).stdout, timeout=20,
            interval=0.05)

    def note_processes(self):
        """Notes the processes the servers have started by now."""
        pending = list(children())
        while pending:
            for pid, name in children(pending.pop()).items():
                if pid not in self.seen:
                    self.seen[pid] = name
                    pending.append(pid)

    def __exit__(self, *exception):
        self.note_processes()
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self.processes):
            end(process)
        # What the servers started and left behind came to this process when they ended. One of
        # another user's (sudo's, which a command run in the session may start) cannot be ended
        # from here, but is reaped once it has ended.
        deadline = time.monotonic() + 5
        while orphans := children():
            for pid in orphans:
                self.seen.setdefault(pid, orphans[pid])
                try:
                    os.kill(pid, 9 if time.monotonic() > deadline else 15)
                except (PermissionError, ProcessLookupError):
                    pass
                try:
                    os.waitpid(pid, os.WNOHANG)
                except ChildProcessError:
                    pass
            check(time.monotonic() < deadline + 10,
                  f"processes left that cannot be ended: {sorted(orphans.items())}")
            time.sleep(0.02)

    def left_behind(self):
        """The processes of the session still running: none, once it is over."""
        alive = []
        for pid, name in self.seen.items():
            try:
                if _parent_and_name(pid)[1] == name[:15]:
                    alive.append(f"{name} ({pid})")
            except (OSError, ValueError, IndexError):
                pass
        return alive
