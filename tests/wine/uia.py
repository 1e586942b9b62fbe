#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""The portable package as a screen reader and its user meet it, under Wine: UI Automation.

The program runs from the unzipped package on the session's X server. A UI Automation client of
ours (uia.cpp, run under Wine beside it) reads the window as a screen reader does, through
IUIAutomation; the run presses keys and clicks with xdotool at the places the client reports, as a
user does, and reads the results back as the labels' names. Checked, each on a fresh start:

- every control: its control type, name, automation id, whether it takes the keyboard focus,
  and its bounding rectangle, which must be the designed one (twips / 15 at 96 dpi, scaled with
  the screen), relative to the client area;
- the keyboard focus on Topla at start, and the whole tab order, walked with Tab;
- the calculations, typed in and read back, with the failure messages in full; the about lines
  and Temizle;
- the two computer buttons, with the confirmation as UI Automation reads it. The system folder's
  shutdown.exe is the session's recording stand-in (tests/wine/session proved it before this
  started).

With SCALE 150 the program runs at 150 % (Qt's scale factor 1.5): the controls and one
calculation are checked again there.

It needs Wine 10, whose UI Automation the Windows build is tested with.

usage: uia.py CLIENT ZIP PACKAGE_NAME SCALE ABOUT_LINE_1 ABOUT_LINE_2 ABOUT_LINE_3 ABOUT_LINE_4
"""

import os
import queue
import re
import subprocess
import sys
import tempfile
import threading
import time
import zipfile
from dataclasses import dataclass, field

from e2e import Failure, check, recorded_line, wait_for, window, windows_path, xdotool
import harness  # on the path once e2e is imported
from harness import design

TWIPS_PER_PIXEL = design.TWIPS_PER_PIXEL

# UI Automation's control types.
BUTTON, EDIT, TEXT = 50000, 50004, 50020
CONTROL_TYPES = {BUTTON: "Button", EDIT: "Edit", TEXT: "Text"}

# Each control of the tests' design (harness/design.py): its name in the window, control type,
# the name a screen reader reads (the labels start empty), and its designed rectangle in the
# client area, in twips: left, top, width, height.
CONTROLS = [(control.name, {"button": BUTTON, "box": EDIT, "label": TEXT}[control.kind],
             control.spoken, control.place) for control in design.CONTROLS]
CLIENT_AREA = tuple(design.WINDOW["place"][2:])  # twips
LABELS = [label.name for label in design.LABELS]
TAB_ORDER = [control.name for control in design.FOCUS_ORDER]

PLEASE_FILL_IN = "Bir Hata oluştu... Lütfen Kutucukların Tamamını Doldurun..."
ADD_MESSAGE = "Toplama işlemi yapılırken " + PLEASE_FILL_IN
MULTIPLY_MESSAGE = "Çarpma işlemi yapılırken " + PLEASE_FILL_IN
DIVIDE_MESSAGE = "Bölme işlemi yapılırken " + PLEASE_FILL_IN
CONFIRMATION = "Emin misiniz?"
PROMPTS = {
    "Command7": "Bilgisayarınızı Kapatmak istediğinizden Emin misniz? (E/H)",
    "Command8": "Bilgisayarınızı Yeniden Başlatmak istediğinizden Emin misiniz? (E/H)",
}


def automation_id(name):
    return "Form1." + name


def control_of(ident):
    """The control an automation id names: the last name of its path, below Form1. Qt names
    the path by the objects' names, from the application down."""
    found = re.search(r"(?:^|\.)Form1\.(\w+)$", ident)
    return found[1] if found else None


def type_name(control_type):
    return CONTROL_TYPES.get(control_type, str(control_type))


def check_wine():
    version = subprocess.run(["wine", "--version"], stdout=subprocess.PIPE, text=True,
                             timeout=60).stdout.strip()
    major = re.match(r"wine-(\d+)", version)
    check(major and int(major[1]) >= 10, f"the UI Automation run needs Wine 10, not {version}")


# The steps of a case.
def type_into(box, text):
    return ("type", box, text)


def keys(*names):
    """Keys pressed in the window as it stands, each named as X names it."""
    return ("keys", names)


def click(control):
    return ("click", control)


def answer(text):
    """Answers the open confirmation with a text typed over its default."""
    return ("answer", text)


def see(**labels):
    """Checks labels half-way through a case."""
    return ("see", labels)


@dataclass
class Case:
    name: str
    steps: list
    labels: dict = field(default_factory=dict)  # names at the end; labels not named are empty
    recorded: list = field(default_factory=list)  # shutdown.exe's record, one start a line
    ends: bool = False  # the program ends by itself, with status 0


def twelve_and_thirty(button):
    return [type_into("Text1", "12"), type_into("Text2", "30"), click(button)]


def cases(about):
    about_lines = dict(zip(["Label3", "Label4", "Label5", "Label6"], about))
    empty = {label: "" for label in LABELS}
    return [
        Case("Topla", twelve_and_thirty("Command1"), {"Label1": "+", "Label2": "42"}),
        Case("Çıkart", twelve_and_thirty("Command2"), {"Label1": "-", "Label2": "-18"}),
        Case("Çarp", twelve_and_thirty("Command3"), {"Label1": "x", "Label2": "360"}),
        Case("Böl", twelve_and_thirty("Command4"), {"Label1": ":", "Label2": "0.4"}),
        Case("overflow", [type_into("Text1", "32767"), type_into("Text2", "1"), click("Command1")],
             {"Label7": ADD_MESSAGE}),
        Case("refused division",
             [type_into("Text1", "5"), type_into("Text2", "0"), click("Command4")],
             {"Label7": DIVIDE_MESSAGE}),
        Case("a failure blanks the last result",
             twelve_and_thirty("Command1") + [see(Label1="+", Label2="42"),
                                              type_into("Text2", None), click("Command3")],
             {"Label7": MULTIPLY_MESSAGE}),
        Case("a success removes the message",
             [click("Command1"), see(Label7=ADD_MESSAGE)] + twelve_and_thirty("Command2"),
             {"Label1": "-", "Label2": "-18"}),
        Case("Space at start presses Topla", [keys("space")], {"Label7": ADD_MESSAGE}),
        Case("Hakkında", [click("Command9")], about_lines),
        # Temizle empties the boxes too: the next addition finds nothing to add.
        Case("Temizle",
             twelve_and_thirty("Command1") + [click("Command9"),
                                              see(Label1="+", Label2="42", **about_lines),
                                              click("Command5"), see(**empty),
                                              click("Command1")],
             {"Label7": ADD_MESSAGE}),
        Case("Bilgisayarı Kapat, E", [click("Command7"), answer("E")],
             recorded=[recorded_line("/s /t 0")], ends=True),
        Case("Bilgisayarı Yeniden Başlat, H", [click("Command8"), answer("H")], ends=True),
    ]


def unescaped(text):
    return re.sub(r"\\(.)", lambda m: {"t": "\t", "n": "\n", "r": "\r"}.get(m[1], m[1]), text)


@dataclass
class Element:
    automation_id: str = ""
    control: str = None  # the control of Form1 its automation id names, if any
    control_type: int = 0
    name: str = ""
    rect: tuple = (0, 0, 0, 0)  # left, top, width, height in screen pixels
    focused: bool = False
    focusable: bool = False
    class_name: str = ""


@dataclass
class View:
    """A top-level window as the client read it."""
    origin: tuple  # the client area's top left corner, in screen pixels
    size: tuple  # the client area's width and height
    dpi: int
    elements: list

    def find(self, name):
        found = [e for e in self.elements if e.control == name]
        check(len(found) == 1, f"{len(found)} elements are {automation_id(name)}")
        return found[0]

    def name(self, control):
        return self.find(control).name

    def focused(self):
        """The controls that have the keyboard focus."""
        return [e.control or e.automation_id for e in self.elements if e.focused]

    def centre(self, control):
        left, top, width, height = self.find(control).rect
        return round(left + width / 2), round(top + height / 2)


class Client:
    """The UI Automation client, running under Wine, and its answers."""

    def __init__(self, exe):
        self.process = subprocess.Popen(["wine", exe], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.lines = queue.Queue()
        self.lost = None  # why the answers can no longer be told apart
        threading.Thread(target=self._read, daemon=True).start()
        first = self._line(60)
        check(first == "ready", f"the UI Automation client says {unescaped(first)!r}")

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.decode("utf-8", "replace").rstrip("\r\n"))
        self.lines.put(None)

    def _line(self, timeout):
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            raise Failure(f"the UI Automation client gave no answer in {timeout} s")
        check(line is not None, f"the UI Automation client ended ({self.process.poll()})")
        return line

    def ask(self, command, timeout=30):
        # An answer that came too late would be taken for the next one's.
        check(self.lost is None, f"the UI Automation client is out of step: {self.lost}")
        self.process.stdin.write(command.encode("utf-8") + b"\n")
        self.process.stdin.flush()
        lines, line = [], ""
        try:
            while (line := self._line(timeout)) != "end":
                if line.startswith("error\t"):
                    raise Failure(unescaped(line[len("error\t"):]))
                lines.append(line.split("\t"))
        except Failure as failure:
            if not line.startswith("error\t"):
                self.lost = f"{command}: {failure}"
            raise
        return lines

    FIELDS = ["id", "type", "name", "rect", "focus", "focusable", "class"]

    def walk(self, name):
        """Finds the window called name and reads every element below it."""
        lines = self.ask(f"walk {name}")
        check(lines and lines[0][0] == "window", f"the walk of {name} gave {lines[:1]!r}")
        _, left, top, width, height, dpi = lines[0]
        view = View((int(left), int(top)), (int(width), int(height)), int(dpi),
                    [Element() for _ in lines[1:]])
        self._fill(view, self.FIELDS, lines[1:])
        return view

    def read(self, view, *words):
        """Reads the fields named again, of the elements of the last walk."""
        self._fill(view, words, self.ask("read " + " ".join(words)))
        return view

    @staticmethod
    def _fill(view, words, lines):
        check(len(lines) == len(view.elements),
              f"the client read {len(lines)} elements, not {len(view.elements)}")
        try:
            Client._fill_elements(view, words, lines)
        except (ValueError, StopIteration):
            raise Failure(f"the client's answer does not read as {' '.join(words)}: {lines!r}")

    @staticmethod
    def _fill_elements(view, words, lines):
        for element, (kind, *values) in zip(view.elements, lines):
            check(kind == "element", f"the client answered {kind!r}")
            values = iter(values)
            for word in words:
                if word == "id":
                    element.automation_id = unescaped(next(values))
                    element.control = control_of(element.automation_id)
                elif word == "type":
                    element.control_type = int(next(values))
                elif word == "name":
                    element.name = unescaped(next(values))
                elif word == "rect":
                    element.rect = tuple(float(next(values)) for _ in range(4))
                elif word == "focus":
                    element.focused = next(values) == "1"
                elif word == "focusable":
                    element.focusable = next(values) == "1"
                elif word == "class":
                    element.class_name = unescaped(next(values))

    def windows(self):
        return [unescaped(line[1]) for line in self.ask("windows")]

    def close(self):
        try:
            self.process.stdin.write(b"quit\n")
            self.process.stdin.close()
            self.process.wait(10)
        except (OSError, subprocess.TimeoutExpired):
            self.process.kill()
            self.process.wait(10)


class Hesap:
    """One run of the program from the package, as the client reads it."""

    def __init__(self, exe, client, log, scale):
        # Wine hands a Windows program QT_ variables spelt WINEQT_.
        env = dict(os.environ, HESAP_SHUTDOWN_LOG=windows_path(log), LC_ALL="C.UTF-8",
                   WINEQT_SCALE_FACTOR=f"{scale:g}")
        self.client = client
        self.process = subprocess.Popen(["wine", exe], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.failure = None
        try:
            self.window = wait_for("Form1 to map", lambda: window("Form1"), timeout=30)
            try:
                self.view = wait_for("Form1 through UI Automation", self._walk, timeout=30)
            except Failure as failure:
                raise Failure(f"{failure}: {self.failure}") if self.failure else failure
            # The desktop gives a new window the keyboard, as a window manager would.
            xdotool("windowfocus", "--sync", self.window)
        except BaseException:
            self.end()
            raise

    def _walk(self):
        try:
            return self.client.walk("Form1")
        except Failure as failure:
            if self.process.poll() is not None:
                raise Failure(f"the program ended with status {self.process.returncode}")
            self.failure = failure
            return None

    def read(self, *words):
        """The window's elements, with the fields named read again."""
        return self.client.read(self.view, *words)

    def click(self, control):
        x, y = self.view.centre(control)
        xdotool("mousemove", str(x), str(y), "click", "1")

    def focus(self, control):
        """Clicks a box, and waits until the client reads the focus there."""
        self.click(control)
        wait_for(f"the focus in {control}", lambda: self.read("focus").focused() == [control],
                 timeout=10)

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait(10)


def controls(view, scale):
    """What is wrong with the window's controls as UI Automation reads them."""
    problems = []
    width, height = (round(twips / TWIPS_PER_PIXEL * scale) for twips in CLIENT_AREA)
    if view.size != (width, height):
        problems.append(f"the client area is {view.size[0]} x {view.size[1]}, "
                        f"not {width} x {height}")
    known = {name for name, _, _, _ in CONTROLS}
    for element in view.elements:
        if element.control not in known:
            problems.append(f"an unknown element: {type_name(element.control_type)} "
                            f"{element.automation_id!r} {element.name!r}")
    x0, y0 = view.origin
    for name, kind, caption, designed in CONTROLS:
        found = [e for e in view.elements if e.control == name]
        if len(found) != 1:
            problems.append(f"{len(found)} elements are {automation_id(name)}")
            continue
        element = found[0]
        what = automation_id(name)
        if element.control_type != kind:
            problems.append(f"{what} is a {type_name(element.control_type)}, "
                            f"not a {type_name(kind)}")
        if element.name != caption:
            problems.append(f"{what} is called {element.name!r}, not {caption!r}")
        if element.focusable != (kind != TEXT):
            problems.append(f"{what} {'takes' if element.focusable else 'does not take'} "
                            "the keyboard focus")
        # Each edge lies within half a pixel of its designed place: at 96 dpi exactly on it.
        left, top, width, height = element.rect
        edges = (left - x0, top - y0, left - x0 + width, top - y0 + height)
        l, t, w, h = designed
        want = tuple(twips / TWIPS_PER_PIXEL * scale for twips in (l, t, l + w, t + h))
        if any(abs(edge - place) > 0.5 for edge, place in zip(edges, want)):
            problems.append(f"{what} lies at {rect_text(edges)}, not at {rect_text(want)} "
                            f"({l}, {t}, {w} x {h} twips)")
    return problems


def rect_text(edges):
    left, top, right, bottom = (f"{v:g}" for v in edges)
    return f"({left}, {top})-({right}, {bottom})"


def tab_order(hesap):
    """Where the focus goes from Topla with each Tab."""
    focused = hesap.view.focused()
    previous = TAB_ORDER[0]
    check(focused == [previous],
          f"at start the keyboard focus is on {', '.join(focused) or 'nothing'}, not on {previous}")
    for number, name in enumerate(TAB_ORDER[1:] + TAB_ORDER[:1], 1):
        xdotool("key", "Tab")
        focused = wait_for(f"the focus to leave {previous}",
                           lambda: [f for f in hesap.read("focus").focused() if f != previous] or None,
                           timeout=10)
        check(focused == [name], f"Tab {number} moves the focus from {previous} to "
              f"{', '.join(focused)}, not to {name}")
        previous = name


def expect(hesap, want, what):
    """Waits until each label named has that name."""
    def seen():
        view = hesap.read("name")
        return {label: view.name(label) for label in want}
    try:
        wait_for(what, lambda: seen() == want, timeout=10)
    except Failure:
        wrong = seen()
        raise Failure("; ".join(f"{label} reads {wrong[label]!r}, not {want[label]!r}"
                                for label in want if wrong[label] != want[label]) or
                      f"timed out waiting for {what}")


def confirm(hesap, reply, button):
    """Reads the confirmation as a screen reader does, and answers it."""
    client = hesap.client
    wait_for("the confirmation", lambda: CONFIRMATION in client.windows(), timeout=10)
    dialog = client.walk(CONFIRMATION)
    texts = [e.name for e in dialog.elements if e.control_type == TEXT]
    check(PROMPTS[button] in texts, f"the confirmation reads {texts!r}")
    buttons = sorted(e.name for e in dialog.elements if e.control_type == BUTTON)
    check(buttons == ["Tamam", "İptal"], f"the confirmation's buttons are {buttons!r}")
    boxes = [e for e in dialog.elements if e.control_type == EDIT]
    check(len(boxes) == 1 and boxes[0].focused, "the confirmation's box does not have the focus")
    xdotool("windowfocus", "--sync", wait_for("the confirmation's window",
                                              lambda: window(CONFIRMATION)))
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "50", reply)
    xdotool("key", "Return")
    wait_for("the confirmation to close",
             lambda: hesap.process.poll() is not None or CONFIRMATION not in client.windows())


def play(hesap, case):
    clicked = None
    for step in case.steps:
        check(hesap.process.poll() is None,
              f"the program ended before {step[0]} (status {hesap.process.returncode})")
        kind = step[0]
        if kind == "type":
            _, box, text = step
            hesap.focus(box)
            if text is None:
                xdotool("key", "ctrl+a", "BackSpace")
            else:
                xdotool("type", "--delay", "30", text)
        elif kind == "keys":
            xdotool("key", *step[1])
        elif kind == "click":
            hesap.click(step[1])
            clicked = step[1]
        elif kind == "answer":
            confirm(hesap, step[1], clicked)
        elif kind == "see":
            expect(hesap, step[1], "the labels half-way")
    if case.ends:
        harness.ended(hesap.process, 20)
    else:
        expect(hesap, {label: case.labels.get(label, "") for label in LABELS}, "the labels")
        check(hesap.process.poll() is None, "the program ended")


@dataclass
class Run:
    exe: str
    client: Client
    work: str
    scale: float
    checked: int = 0
    failed: int = 0
    started: int = 0

    def report(self, what, problems):
        self.checked += 1
        self.failed += bool(problems)
        for problem in problems or [None]:
            print(f"FAIL {what}: {problem}" if problem else f"ok   {what}", flush=True)

    def fresh(self):
        self.started += 1
        log = os.path.join(self.work, f"shutdown-{self.started}.log")
        return Hesap(self.exe, self.client, log, self.scale), log

    def check(self, what, test):
        """Runs test(hesap, log) on a fresh start; reports what went wrong."""
        hesap = None
        try:
            hesap, log = self.fresh()
            problems = test(hesap, log) or []
        except (Failure, subprocess.SubprocessError) as failure:
            problems = [str(failure)]
        finally:
            if hesap:
                hesap.end()
        self.report(what, problems)


def case_test(case):
    def test(hesap, log):
        play(hesap, case)
        hesap.end()
        if case.recorded:
            wait_for("shutdown.exe to be started", lambda: os.path.exists(log))
        else:
            time.sleep(0.5)
        lines = open(log, encoding="utf-8").read().splitlines() if os.path.exists(log) else []
        check(lines == case.recorded, f"shutdown.exe recorded {lines!r}, not {case.recorded!r}")
    return test


def run(client_exe, zip_path, name, scale, about):
    with tempfile.TemporaryDirectory(prefix="hesap-uia-") as work:
        with zipfile.ZipFile(zip_path) as archive:
            archive.extractall(work)
        exe = os.path.join(work, name, "hesap.exe")
        client = Client(client_exe)
        try:
            checks = Run(exe, client, work, scale / 100)
            checks.check(f"the controls at {scale} %",
                         lambda hesap, log: controls(hesap.view, scale / 100))
            if scale == 100:
                checks.check("the focus at start and the tab order", lambda h, log: tab_order(h))
                chosen = cases(about)
            else:
                chosen = cases(about)[:1]
            for case in chosen:
                checks.check(case.name, case_test(case))
        finally:
            client.close()
    print(f"{checks.checked - checks.failed} passed, {checks.failed} failed")
    return 1 if checks.failed else 0


def main(argv):
    if len(argv) != 9:
        sys.exit(__doc__)
    client_exe, zip_path, name, scale, *about = argv[1:]
    check_wine()
    check(os.environ.get("HESAP_WINE_SESSION") == os.environ.get("WINEPREFIX") and
          "shutdown.exe=n" in os.environ.get("WINEDLLOVERRIDES", "").split(";"),
          "run inside tests/wine/session (./test windows starts one)")
    return run(client_exe, zip_path, name, int(scale), about)


if __name__ == "__main__":
    try:
        sys.exit(main(sys.argv))
    except Failure as failure:
        print(f"FAIL: {failure}")
        sys.exit(1)
