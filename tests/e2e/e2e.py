#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""Hesap as a user and a screen reader meet it: the built program on a real X server.

The run starts its own Xvfb, a private D-Bus session and the AT-SPI registry, then plays each
case (the table in cases()) against a fresh hesap on the xcb platform. xdotool moves the pointer,
clicks and types; AT-SPI reads the window back and hears the labels announce their new captions;
a screenshot shows what is drawn. The program looks systemctl up on PATH, and its PATH is one
directory holding nothing but a recording stand-in, so the computer buttons cannot reach a real
one.

usage: e2e.py HESAP SYSTEMCTL_STAND_IN DESKTOP_ENTRY ABOUT_LINE_1 ABOUT_LINE_2 ABOUT_LINE_3
              ABOUT_LINE_4
"""

import configparser
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field

import gi
gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import harness  # noqa: E402
from harness import Failure, check, design, run  # noqa: E402

PLEASE_FILL_IN = "Bir Hata oluştu... Lütfen Kutucukların Tamamını Doldurun..."
ADD_MESSAGE = "Toplama işlemi yapılırken " + PLEASE_FILL_IN
MULTIPLY_MESSAGE = "Çarpma işlemi yapılırken " + PLEASE_FILL_IN
DIVIDE_MESSAGE = "Bölme işlemi yapılırken " + PLEASE_FILL_IN
PROMPTS = {
    "Bilgisayarı Kapat": "Bilgisayarınızı Kapatmak istediğinizden Emin misniz? (E/H)",
    "Bilgisayarı Yeniden Başlat":
        "Bilgisayarınızı Yeniden Başlatmak istediğinizden Emin misiniz? (E/H)",
}

# The controls as a user knows them (the tests' design, harness/design.py): the buttons by
# caption, the boxes by their accessible names, the labels (which show no caption until a command
# writes one) by where they stand, in pixels.
BUTTONS = [button.caption for button in design.BUTTONS]
BOXES = [box.accessible for box in design.BOXES]
LABELS = {label.name: design.pixels(label.place[:2]) for label in design.LABELS}
WINDOW_BACK = design.rgb(design.WINDOW["back"])


# The steps of a case.
def type_into(box, text):
    return ("type", box, text)


def keys(box, *names):
    return ("keys", box, names)


def click(caption):
    return ("click", caption)


def hold(caption, key, seconds):
    """Holds the key down on the button, with the keyboard's own repeats, then lets it go."""
    return ("hold", caption, key, seconds)


def answer(text):
    """Answers the open confirmation: a text typed over the default, DEFAULT or CANCEL."""
    return ("answer", text)


DEFAULT, CANCEL = object(), object()


def see(**labels):
    """Checks labels half-way through a case."""
    return ("see", labels)


def close_window():
    return ("close",)


def destroy_window():
    """Destroys the window from outside, as another X client may (xdotool windowclose)."""
    return ("destroy",)


def type_ahead(caption, *strokes):
    """Focuses the button, then sends the keys going down and coming up as they are given, at a
    fast typist's pace: ("down", "Return"), ("up", "Return"), ("down", "Shift_L")..."""
    return ("type ahead", caption, strokes)


def focused(caption):
    """Checks that the control has the focus."""
    return ("focused", caption)


def behind(*captions):
    """With the confirmation open, presses each button through AT-SPI, which Qt's modality does
    not stop, if the button offers its press; checks that the program runs on with the one
    confirmation open."""
    return ("behind", captions)


def edit_behind(*boxes):
    """With the confirmation open, edits each box through AT-SPI's EditableText, as a screen
    reader may: its text set, text inserted, deleted and pasted."""
    return ("edit behind", boxes)


def press_then_set(caption, box, text, after):
    """Presses the button through AT-SPI, then, the seconds after, sets the box's text there."""
    return ("press then set", caption, box, text, after)


def confirmation_waits():
    """Waits for the confirmation to open, then checks, after a moment, that the program runs on
    and the confirmation is still open."""
    return ("waits",)


def selections(clipboard, primary):
    """Has xclip offer the texts on the CLIPBOARD and PRIMARY selections (X11)."""
    return ("selections", clipboard, primary)


def middle_click(box):
    """Pastes the PRIMARY selection into the box with the middle button (X11)."""
    return ("middle click", box)


@dataclass
class Case:
    name: str
    steps: list
    labels: dict = field(default_factory=dict)  # captions at the end; labels not named are empty
    boxes: dict = field(default_factory=dict)  # texts at the end; boxes not named are empty
    recorded: list = field(default_factory=list)  # systemctl calls, one a line
    ends: bool = False  # the program ends by itself, with status 0
    locale: str = "C.UTF-8"
    env: dict = field(default_factory=dict)  # more of the program's environment
    # label -> the caption it was last heard to announce; by default each label left with one.
    heard: dict = None
    x11_only: bool = False  # X11 has a PRIMARY selection that a middle click pastes


def twelve_and_thirty(caption):
    return [type_into("Birinci sayı", "12"), type_into("İkinci sayı", "30"), click(caption)]


# Compose sequences (Qt's compose input method reads them from XCOMPOSEFILE) that commit control
# characters among digits, as an input method may: DEL, the C1 control CSI and ESC.
COMPOSE_FILE = r"""<F5> <1> : "5\1776"
<F5> <2> : "\302\2331"
<F5> <3> : "1\0332"
"""


def cases(about, compose_file):
    compose = {"XCOMPOSEFILE": compose_file, "QT_IM_MODULE": "compose"}
    return [
        Case("Topla", twelve_and_thirty("Topla"), {"Label1": "+", "Label2": "42"},
             {"Birinci sayı": "12", "İkinci sayı": "30"}),
        Case("Çıkart", twelve_and_thirty("Çıkart"), {"Label1": "-", "Label2": "-18"},
             {"Birinci sayı": "12", "İkinci sayı": "30"}),
        Case("Çarp", twelve_and_thirty("Çarp"), {"Label1": "x", "Label2": "360"},
             {"Birinci sayı": "12", "İkinci sayı": "30"}),
        Case("Böl", twelve_and_thirty("Böl"), {"Label1": ":", "Label2": "0.4"},
             {"Birinci sayı": "12", "İkinci sayı": "30"}),
        Case("Böl in a Turkish locale",
             [type_into("Birinci sayı", "10"), type_into("İkinci sayı", "4"), click("Böl")],
             {"Label1": ":", "Label2": "2,5"}, {"Birinci sayı": "10", "İkinci sayı": "4"},
             locale="tr_TR.UTF-8"),
        Case("overflow",
             [type_into("Birinci sayı", "32767"), type_into("İkinci sayı", "1"), click("Topla")],
             {"Label7": ADD_MESSAGE}, {"Birinci sayı": "32767", "İkinci sayı": "1"}),
        Case("refused division",
             [type_into("Birinci sayı", "5"), type_into("İkinci sayı", "0"), click("Böl")],
             {"Label7": DIVIDE_MESSAGE}, {"Birinci sayı": "5", "İkinci sayı": "0"}),
        Case("a failure blanks the last result",
             twelve_and_thirty("Topla") + [see(Label2="42"),
                                           keys("İkinci sayı", "ctrl+a", "BackSpace"),
                                           click("Çarp")],
             {"Label7": MULTIPLY_MESSAGE}, {"Birinci sayı": "12"},
             heard={"Label1": "", "Label2": "", "Label7": MULTIPLY_MESSAGE}),
        Case("a success removes the message",
             [click("Topla"), see(Label7=ADD_MESSAGE)] + twelve_and_thirty("Çıkart"),
             {"Label1": "-", "Label2": "-18"}, {"Birinci sayı": "12", "İkinci sayı": "30"},
             heard={"Label2": "-18", "Label7": ""}),
        Case("typed letters are dropped, also with Alt",
             [type_into("Birinci sayı", "12a3"), keys("Birinci sayı", "alt+a", "alt+x")],
             boxes={"Birinci sayı": "123"}),
        Case("an input method's control characters are dropped",
             [keys("Birinci sayı", "F5", "1", "F5", "2", "F5", "3")],
             boxes={"Birinci sayı": "56112"}, env=compose),
        Case("Delete and Backspace",
             [type_into("Birinci sayı", "12345"), keys("Birinci sayı", "Home", "Delete"),
              keys("Birinci sayı", "End", "BackSpace", "Left", "BackSpace")],
             boxes={"Birinci sayı": "24"}),
        Case("Hakkında", [click("Hakkında")],
             dict(zip(["Label3", "Label4", "Label5", "Label6"], about))),
        Case("Temizle",
             twelve_and_thirty("Topla") + [click("Hakkında"), see(Label2="42", Label3=about[0]),
                                           click("Temizle")],
             heard={"Label1": "", "Label2": "", "Label3": "", "Label6": ""}),
        Case("Bilgisayarı Kapat, default H",
             twelve_and_thirty("Topla") + [click("Bilgisayarı Kapat"), answer(DEFAULT),
                                           see(Label1="+", Label2="42"), click("Çarp")],
             {"Label1": "x", "Label2": "360"}, {"Birinci sayı": "12", "İkinci sayı": "30"}),
        Case("Bilgisayarı Kapat, E", [click("Bilgisayarı Kapat"), answer("E")],
             recorded=["poweroff"], ends=True),
        Case("Bilgisayarı Kapat, e", [click("Bilgisayarı Kapat"), answer("e")],
             recorded=["poweroff"], ends=True),
        Case("Bilgisayarı Kapat, cancelled",
             [click("Bilgisayarı Kapat"), answer(CANCEL), click("Hakkında")],
             dict(zip(["Label3", "Label4", "Label5", "Label6"], about))),
        Case("Bilgisayarı Yeniden Başlat, e",
             [click("Bilgisayarı Yeniden Başlat"), answer("e")], recorded=["reboot"], ends=True),
        Case("Bilgisayarı Yeniden Başlat, H",
             [click("Bilgisayarı Yeniden Başlat"), answer("H")], ends=True),
        Case("Bilgisayarı Yeniden Başlat, default H",
             [click("Bilgisayarı Yeniden Başlat"), answer(DEFAULT)], ends=True),
        # Keys typed ahead act in the order typed: Enter presses Topla at once, then Shift+Tab
        # moves the focus, or the Tab that went down before Enter came up.
        Case("Enter on Topla, at once Shift+Tab",
             [type_into("Birinci sayı", "12"), type_into("İkinci sayı", "30"),
              type_ahead("Topla", ("down", "Return"), ("up", "Return"), ("down", "Shift_L"),
                         ("down", "Tab"), ("up", "Tab"), ("up", "Shift_L")),
              focused("Hakkında")],
             {"Label1": "+", "Label2": "42"}, {"Birinci sayı": "12", "İkinci sayı": "30"}),
        Case("Enter on Topla rolled over into Tab",
             [type_into("Birinci sayı", "12"), type_into("İkinci sayı", "30"),
              type_ahead("Topla", ("down", "Return"), ("down", "Tab"), ("up", "Return"),
                         ("up", "Tab")),
              focused("Çıkart")],
             {"Label1": "+", "Label2": "42"}, {"Birinci sayı": "12", "İkinci sayı": "30"}),
        # While a confirmation is open nothing in the window acts, and a request to close the
        # window is refused.
        Case("nothing behind the confirmation acts",
             [type_into("Birinci sayı", "12"), type_into("İkinci sayı", "30"), click("Hakkında"),
              click("Bilgisayarı Kapat"),
              behind("Çıkış", "Topla", "Bilgisayarı Kapat", "Temizle"), answer(DEFAULT)],
             dict(zip(["Label3", "Label4", "Label5", "Label6"], about)),
             {"Birinci sayı": "12", "İkinci sayı": "30"}),
        Case("no screen reader's edit reaches a box behind the confirmation",
             [type_into("Birinci sayı", "12"), type_into("İkinci sayı", "30"),
              click("Bilgisayarı Kapat"), edit_behind("Birinci sayı", "İkinci sayı"),
              answer(CANCEL)],
             boxes={"Birinci sayı": "12", "İkinci sayı": "30"}),
        # A screen reader's press acts before what it asks next: a box set just after Temizle
        # keeps its new text.
        *(Case(f"Temizle pressed, Birinci sayı set {int(after * 1000)} ms later",
               twelve_and_thirty("Topla") + [press_then_set("Temizle", "Birinci sayı", "5", after)],
               boxes={"Birinci sayı": "5"}, heard={"Label2": ""})
          for after in (0, 0.02, 0.05)),
        Case("closing the window while the confirmation is open",
             [click("Bilgisayarı Kapat"), confirmation_waits(), close_window(),
              confirmation_waits(), answer(DEFAULT), click("Hakkında")],
             dict(zip(["Label3", "Label4", "Label5", "Label6"], about))),
        # A window that another X client destroys ends the program, once the confirmation open
        # then is answered.
        Case("the window destroyed from outside", twelve_and_thirty("Topla") + [destroy_window()],
             ends=True, x11_only=True),
        Case("the window destroyed from outside while the confirmation is open",
             [click("Bilgisayarı Kapat"), confirmation_waits(), destroy_window(),
              confirmation_waits(), answer(DEFAULT)], ends=True, x11_only=True),
        # A middle click pastes PRIMARY, and what decides whether it is too long is PRIMARY too.
        Case("a middle click pastes the selection, not the long clipboard",
             [selections(clipboard="7" * 20000, primary="34"), middle_click("Birinci sayı")],
             boxes={"Birinci sayı": "34"}, x11_only=True),
        Case("a middle click refuses a long selection, whatever the clipboard holds",
             [selections(clipboard="34", primary="7" * 20000), middle_click("Birinci sayı")],
             x11_only=True),
        # The confirmation opens once the key is up, and waits for its answer: none of the
        # keyboard's repeats answers it.
        Case("Enter held on Bilgisayarı Yeniden Başlat",
             [type_into("Birinci sayı", "1"), hold("Bilgisayarı Yeniden Başlat", "Return", 1.5),
              answer(DEFAULT)], ends=True),
        Case("Bilgisayarı Yeniden Başlat, cancelled",
             [click("Bilgisayarı Yeniden Başlat"), answer(CANCEL)], ends=True),
        Case("Çıkış", twelve_and_thirty("Topla") + [click("Çıkış")], ends=True),
        Case("closing the window", twelve_and_thirty("Topla") + [close_window()], ends=True),
    ]


def pump_events():
    """Lets the AT-SPI events that have come in be heard."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, predicate, timeout=10.0):
    """Polls predicate, letting AT-SPI events in between, until it returns something true."""
    return harness.wait_for(what, predicate, timeout, pump=pump_events)


class Session(harness.Session):
    """Xvfb, a private D-Bus session and the AT-SPI bus for the whole run, homed in directory.
    Its servers start with this process's environment; env holds the session's variables alone,
    which the program and the tools start with."""

    def __init__(self, directory):
        super().__init__(directory, {"HOME": directory})

    def server_env(self):
        return dict(os.environ, **self.env)

    def __enter__(self):
        super().__enter__()
        # The harness is the screen reader: it joins this session, no other.
        os.environ.update(self.env)
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        return self

    def wait_for_accessibility_bus(self):
        # The launcher names the bus on the root window, where Qt's xcb platform and AT-SPI's
        # client look first.
        from Xlib import display
        screen = display.Display(self.env["DISPLAY"])
        root = screen.screen().root
        atom = screen.intern_atom("AT_SPI_BUS")
        wait_for("the AT-SPI bus", lambda: root.get_full_property(atom, 0))
        screen.close()


class Hesap:
    """One run of the program, and what a user sees of it."""

    platform = "xcb"

    def __init__(self, session, hesap, path, log, locale, more_env):
        import pyatspi
        self.pyatspi = pyatspi
        env = dict(session.env, PATH=path, HESAP_SYSTEMCTL_LOG=log, LANG=locale, LC_ALL=locale,
                   QT_QPA_PLATFORM=self.platform, QT_ACCESSIBILITY="1",
                   QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        env.update({k: v for k, v in os.environ.items() if k.endswith("SAN_OPTIONS")})
        env.update(more_env)
        self.process = subprocess.Popen([hesap], env=env)
        self.frame = wait_for("Form1 through AT-SPI", self._frame)
        self.window = int(wait_for("the Form1 window", self._window))
        self.controls = self._controls()

    def _windows(self):
        """The program's top-level windows, as AT-SPI knows them; none once it has ended."""
        try:
            for app in self.pyatspi.Registry.getDesktop(0):
                if app is not None and app.get_process_id() == self.process.pid:
                    return [window for window in app if window is not None]
        except GLib.Error:  # the program, or another one, has just ended
            pass
        return []

    def _frame(self):
        # Once it shows at least the designed controls: a control more is told by _controls().
        return next((window for window in self._windows()
                     if window.name == design.WINDOW["caption"]
                     and window.childCount >= len(design.CONTROLS)
                     and self._showing(window)), None)

    def _window(self):
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid",
                                str(self.process.pid), "--name",
                                f"^{re.escape(design.WINDOW['caption'])}$"],
                               stdout=subprocess.PIPE, text=True, timeout=10)
        return found.stdout.split()[0] if found.stdout.split() else None

    def _showing(self, accessible):
        return accessible.getState().contains(self.pyatspi.STATE_SHOWING)

    def extents(self, accessible):
        """Left, top, width and height in the window, in pixels."""
        box = accessible.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        origin = self.frame.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        return box.x - origin.x, box.y - origin.y, box.width, box.height

    def _controls(self):
        """Each control by the name a user knows it by; every control must be known once."""
        found = {}
        for child in self.frame:
            role, name = child.getRole(), child.name
            if role == self.pyatspi.ROLE_PUSH_BUTTON and name in BUTTONS:
                key = name
            elif role == self.pyatspi.ROLE_TEXT and name in BOXES:
                key = name
            elif role == self.pyatspi.ROLE_LABEL:
                x, y, _, _ = self.extents(child)
                key = next((label for label, place in LABELS.items() if (x, y) == place), None)
            else:
                key = None
            check(key is not None, f"an unknown control: {child.getRoleName()} {name!r}")
            check(key not in found, f"{key} is more than one control")
            found[key] = child
        missing = [key for key in BUTTONS + BOXES + list(LABELS) if key not in found]
        check(not missing, f"no control is {', '.join(missing)}")
        return found

    def caption(self, label):
        accessible = self.controls[label]
        accessible.clear_cache()
        return accessible.name

    def text(self, box):
        return self.controls[box].queryText().getText(0, -1)

    def focused(self, accessible):
        return accessible.getState().contains(self.pyatspi.STATE_FOCUSED)

    def centre(self, accessible):
        x, y, width, height = self.extents(accessible)
        return x + width // 2, y + height // 2

    def click(self, accessible, button=1):
        x, y = self.centre(accessible)
        run("xdotool", "mousemove", "--window", str(self.window), str(x), str(y), "click",
            str(button))

    def app_id_problems(self, desktop_entry):
        """X11 desktops tie a window to its menu entry by the class in WM_CLASS, which the entry
        names as its StartupWMClass."""
        from Xlib import display
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(desktop_entry, encoding="utf-8")
        wanted = entry["Desktop Entry"].get("StartupWMClass")
        if wanted is None:
            return []
        screen = display.Display(os.environ["DISPLAY"])
        try:
            wm_class = screen.create_resource_object("window", self.window).get_wm_class()
        finally:
            screen.close()
        if not wm_class or wm_class[1] != wanted:
            return [f"WM_CLASS is {wm_class!r}, not of the class {wanted!r} the menu entry names"]
        return []

    def dialog(self):
        try:
            return next((window for window in self._windows()
                         if window.getRole() == self.pyatspi.ROLE_DIALOG and self._showing(window)), None)
        except GLib.Error:
            return None

    def screenshot(self):
        """The window as drawn: a function from (x, y) to (r, g, b)."""
        ppm = subprocess.run(["import", "-window", str(self.window), "-depth", "8", "ppm:-"],
                             check=True, stdout=subprocess.PIPE, timeout=10).stdout
        header = re.match(rb"P6\s+(\d+)\s+\d+\s+255\s", ppm)
        check(header, "import gave no 8-bit PPM")
        width, data = int(header[1]), ppm[header.end():]

        def pixel(x, y):
            offset = (y * width + x) * 3
            return tuple(data[offset:offset + 3])
        return pixel

    def end(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(10)


def descendants(accessible):
    for child in accessible:
        if child is not None:
            yield child
            yield from descendants(child)


class Runner:
    x11 = True  # plays the cases for X11 alone

    def __init__(self, session, hesap, stand_in, desktop_entry, directory):
        self.session = session
        self.hesap = hesap
        self.desktop_entry = desktop_entry
        self.directory = directory
        self.offers = []  # the xclip processes offering this case's selections
        # PATH for the program: one directory with nothing in it but the stand-in, which needs
        # only /bin/sh and the shell's own echo.
        self.bin = os.path.join(directory, "bin")
        os.mkdir(self.bin)
        shutil.copy(stand_in, os.path.join(self.bin, "systemctl"))
        check(os.listdir(self.bin) == ["systemctl"] and shutil.which(
            "systemctl", path=self.bin) == os.path.join(self.bin, "systemctl"),
              "PATH would reach more than the stand-in")
        self.heard = []
        import pyatspi
        pyatspi.Registry.registerEventListener(
            self._hear, "object:property-change:accessible-name")
        self.played = []  # (case, log of its systemctl calls)
        self.clicked = None  # the caption of the button clicked last

    def _hear(self, event):
        # Qt sends the object, not its new name, with the news: a screen reader reads the name
        # when the news arrives, and so does this.
        event.source.clear_cache()
        self.heard.append((event.source, event.source.name))

    def start(self, case, number):
        log = os.path.join(self.directory, f"systemctl-{number}.log")
        return Hesap(self.session, self.hesap, self.bin, log, case.locale, case.env), log

    def play(self, case, number):
        """Plays the case against a fresh program; returns what went wrong."""
        try:
            self._play(case, number)
        except (Failure, GLib.Error, subprocess.SubprocessError) as failure:
            return [str(failure)]
        return []

    def _play(self, case, number):
        hesap, log = self.start(case, number)
        try:
            self.heard.clear()
            for step in case.steps:
                check(hesap.process.poll() is None,
                      f"the program ended before {step[0]} (status {hesap.process.returncode})")
                self.step(hesap, step)
            if not case.ends:
                self.expect(hesap, {label: case.labels.get(label, "") for label in LABELS}
                            | {box: case.boxes.get(box, "") for box in BOXES})
                self.expect_heard(hesap, case)
                check(hesap.process.poll() is None, "the program ended")
                # Every case ends the program, well: the sanitizers' build looks for leaks then.
                hesap.click(hesap.controls["Çıkış"])
            harness.ended(hesap.process, 10)
        finally:
            hesap.end()
            for offer in self.offers:
                if offer.poll() is None:
                    offer.terminate()
                offer.wait(5)
            self.offers.clear()
        if case.recorded:
            wait_for("systemctl to be called", lambda: os.path.exists(log))
        self.played.append((case, log))

    def step(self, hesap, step):
        kind = step[0]
        if kind == "type":
            _, box, text = step
            self.focus(hesap, box)
            self.type_text(text)
        elif kind == "keys":
            _, box, names = step
            self.focus(hesap, box)
            self.press(*names)
        elif kind == "click":
            hesap.click(hesap.controls[step[1]])
            self.clicked = step[1]
        elif kind == "hold":
            _, caption, key, seconds = step
            accessible = hesap.controls[caption]
            accessible.queryComponent().grabFocus()
            wait_for(f"the focus on {caption}", lambda: hesap.focused(accessible))
            run("xdotool", "keydown", key)
            time.sleep(seconds)
            run("xdotool", "keyup", key)
            self.clicked = caption
        elif kind == "type ahead":
            _, caption, strokes = step
            accessible = hesap.controls[caption]
            accessible.queryComponent().grabFocus()
            wait_for(f"the focus on {caption}", lambda: hesap.focused(accessible))
            self.strokes(strokes)
            self.clicked = caption
        elif kind == "focused":
            accessible = hesap.controls[step[1]]
            wait_for(f"the focus on {step[1]}", lambda: hesap.focused(accessible))
        elif kind == "behind":
            self.behind(hesap, step[1])
        elif kind == "edit behind":
            self.edit_behind(hesap, step[1])
        elif kind == "press then set":
            _, caption, box, text, after = step
            action = hesap.controls[caption].queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            check("Press" in names, f"{caption!r} has no press action: {names!r}")
            editable = hesap.controls[box].queryEditableText()
            action.doAction(names.index("Press"))
            time.sleep(after)
            editable.setTextContents(text)
        elif kind == "waits":
            wait_for("the confirmation",
                     lambda: hesap.process.poll() is not None or hesap.dialog())
            time.sleep(0.5)
            check(hesap.process.poll() is None,
                  f"the program ended (status {hesap.process.returncode})")
            check(hesap.dialog() is not None, "the confirmation is no longer open")
        elif kind == "selections":
            _, clipboard, primary = step
            self.offer("clipboard", clipboard)
            self.offer("primary", primary)
        elif kind == "middle click":
            hesap.click(hesap.controls[step[1]], button=2)
        elif kind == "answer":
            self.answer(hesap, step[1], self.clicked)
        elif kind == "see":
            self.expect(hesap, step[1])
        elif kind == "close":
            self.close(hesap)
        elif kind == "destroy":
            from Xlib import display
            screen = display.Display(self.session.env["DISPLAY"])
            screen.create_resource_object("window", hesap.window).destroy()
            screen.sync()  # as for the close request: read before the connection closes
            screen.close()

    def type_text(self, text):
        run("xdotool", "type", "--delay", "20", text)

    def press(self, *names):
        """Presses keys one after the other, each named as X names it, with modifiers: ctrl+a."""
        run("xdotool", "key", "--delay", "20", *names)

    def strokes(self, strokes):
        """Sends keys going down and coming up, one after the other."""
        arguments = []
        for kind, key in strokes:
            arguments += ["keydown" if kind == "down" else "keyup", key]
        run("xdotool", *arguments)

    def behind(self, hesap, captions):
        dialog = wait_for("the confirmation", hesap.dialog)
        for caption in captions:
            action = hesap.controls[caption].queryAction()
            names = [action.getName(i) for i in range(action.nActions)]
            if "Press" in names:
                action.doAction(names.index("Press"))
        time.sleep(0.4)  # for what a press would have done to be seen
        check(hesap.process.poll() is None,
              f"the program ended behind the confirmation (status {hesap.process.returncode})")
        dialogs = [window for window in hesap._windows()
                   if window.getRole() == hesap.pyatspi.ROLE_DIALOG and hesap._showing(window)]
        check(dialogs == [dialog] or len(dialogs) == 1,
              f"{len(dialogs)} confirmations are open, not one")

    def edit_behind(self, hesap, boxes):
        wait_for("the confirmation", hesap.dialog)
        for box in boxes:
            editable = hesap.controls[box].queryEditableText()
            editable.setTextContents("5999")
            editable.insertText(0, "59", 2)
            editable.deleteText(0, 1)
            editable.pasteText(0)
        check(hesap.dialog() is not None, "the confirmation is no longer open")

    def offer(self, selection, text):
        """Has xclip offer the text on the selection, until the case ends."""
        offer = subprocess.Popen(["xclip", "-quiet", "-selection", selection, "-i"],
                                 env=dict(os.environ, **self.session.env),
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.offers.append(offer)
        offer.stdin.write(text.encode())
        offer.stdin.close()
        wait_for(f"xclip to offer the {selection} selection",
                 lambda: subprocess.run(["xclip", "-o", "-selection", selection],
                                        stdout=subprocess.PIPE, timeout=10).stdout == text.encode())

    def focus(self, hesap, box):
        accessible = hesap.controls[box]
        hesap.click(accessible)
        wait_for(f"the focus in {box}", lambda: hesap.focused(accessible))

    def answer(self, hesap, reply, button):
        dialog = wait_for("the confirmation", hesap.dialog)
        check(dialog.name == "Emin misiniz?", f"the confirmation is titled {dialog.name!r}")
        parts = list(descendants(dialog))
        atspi = hesap.pyatspi
        prompts = [part.name for part in parts if part.getRole() == atspi.ROLE_LABEL]
        check(PROMPTS[button] in prompts, f"the confirmation asks {prompts!r}")
        buttons = sorted(part.name for part in parts if part.getRole() == atspi.ROLE_PUSH_BUTTON)
        check(buttons == ["Tamam", "İptal"], f"the confirmation's buttons are {buttons!r}")
        field = next(part for part in parts if part.getRole() == atspi.ROLE_TEXT)
        check(field.queryText().getText(0, -1) == "H", "the default answer is not H")
        if reply is DEFAULT:
            self.press("Return")
        elif reply is CANCEL:
            self.press("Escape")
        else:
            self.press("ctrl+a")
            self.type_text(reply)
            wait_for(f"the answer {reply!r}", lambda: field.queryText().getText(0, -1) == reply)
            self.press("Return")
        wait_for("the confirmation to close",
                 lambda: hesap.process.poll() is not None or hesap.dialog() is None)

    def close(self, hesap):
        """Asks the window to close, as a window manager does for its close button."""
        harness.ask_to_close(self.session.env["DISPLAY"], hesap.window)

    def expect(self, hesap, want):
        """Waits until each label or box named shows what it should."""
        def seen():
            return {key: hesap.text(key) if key in BOXES else hesap.caption(key) for key in want}
        try:
            wait_for("the window", lambda: seen() == want, timeout=5)
        except Failure:
            wrong = {key: value for key, value in seen().items() if value != want[key]}
            raise Failure(f"the window shows {wrong!r}, not "
                          f"{ {key: want[key] for key in wrong}!r}")

    def expect_heard(self, hesap, case):
        heard = case.heard
        if heard is None:
            heard = {label: caption for label, caption in case.labels.items() if caption}
        for label, caption in heard.items():
            source = hesap.controls[label]

            def last():
                news = [name for who, name in self.heard if who == source]
                return news[-1] if news else None
            try:
                wait_for(f"{label} to announce {caption!r}", lambda: last() == caption, timeout=5)
            except Failure:
                raise Failure(f"{label} last announced {last()!r}, not {caption!r}")

    def look(self):
        """Plays no case but looks at a fresh program; returns what went wrong."""
        try:
            hesap, _ = self.start(Case("window", []), 0)
        except (Failure, GLib.Error, subprocess.SubprocessError) as failure:
            return [str(failure)]
        try:
            return window_problems(hesap) + hesap.app_id_problems(self.desktop_entry)
        finally:
            hesap.end()

    def calls_problems(self):
        """What the stand-in recorded for each case, once every detached call has had its time."""
        problems = []
        for case, log in self.played:
            recorded = open(log).read().splitlines() if os.path.exists(log) else []
            if recorded != case.recorded:
                problems.append(f"{case.name}: recorded {recorded!r}, not {case.recorded!r}")
        return problems


def window_problems(hesap):
    """Every control reachable with its role and caption or text; the look in a screenshot."""
    problems = []
    for box in BOXES:
        if hesap.text(box) != "":
            problems.append(f"{box} does not start empty")
    for label in LABELS:
        if hesap.caption(label) != "":
            problems.append(f"{label} does not start empty")

    pixel = hesap.screenshot()
    left_column = [hesap.extents(hesap.controls[key]) for key in BOXES + list(LABELS)]
    right_column = [hesap.extents(hesap.controls[key]) for key in BUTTONS]
    gap_left = max(x + width for x, _, width, _ in left_column)
    gap_right = min(x for x, _, _, _ in right_column)
    window_height = hesap.extents(hesap.frame)[3]

    def all_back(x0, y0, x1, y1, what):
        wrong = [(x, y, pixel(x, y)) for y in range(y0, y1) for x in range(x0, x1)
                 if pixel(x, y) != WINDOW_BACK]
        if wrong or x0 >= x1 or y0 >= y1:
            problems.append(f"{what} is not RGB {WINDOW_BACK}: {wrong[:3]}")

    all_back(gap_left, 0, gap_right, window_height, "the window between the columns")
    for label in LABELS:
        x, y, width, height = hesap.extents(hesap.controls[label])
        all_back(x, y, x + width, y + height, label)
    for box in BOXES:
        x, y, width, height = hesap.extents(hesap.controls[box])
        all_back(x + 3, y + 3, x + width - 3, y + height - 3, f"inside {box}")

    # A caption is ink (dark grey to black, never the blue of a focus frame) within the frame,
    # whose line and rounded corners take the outer two pixels, with clear face between it and the
    # frame on every side: a clipped caption runs into the frame.
    for caption in BUTTONS:
        x, y, width, height = hesap.extents(hesap.controls[caption])
        ink = [(i, j) for j in range(2, height - 2) for i in range(2, width - 2)
               if max(pixel(x + i, y + j)) < 160]
        if not ink:
            problems.append(f"{caption!r} shows no caption")
            continue
        left, right = min(i for i, _ in ink), max(i for i, _ in ink)
        top, bottom = min(j for _, j in ink), max(j for _, j in ink)
        margins = (left - 1, width - 2 - right, top - 1, height - 2 - bottom)
        if min(margins) < 2:
            problems.append(f"{caption!r} is clipped: clear face left, right, top and bottom "
                            f"{margins} pixels")
        all_back(x - 2, y - 2, x + width + 2, y - 1, f"the row above {caption!r}")
        all_back(x - 2, y + height + 1, x + width + 2, y + height + 2, f"the row below {caption!r}")
    return problems


def main(hesap, stand_in, desktop_entry, *about, session_class=Session, runner_class=Runner):
    check(len(about) == 4, "four about lines are needed")
    failed = 0
    started = time.monotonic()

    def report(name, problems):
        nonlocal failed
        failed += bool(problems)
        for problem in problems or [None]:
            print(f"FAIL {name}: {problem}" if problem else f"ok   {name}", flush=True)

    with (tempfile.TemporaryDirectory(prefix="hesap-e2e-") as directory,
          session_class(directory) as session):
        runner = runner_class(session, hesap, stand_in, desktop_entry, directory)
        report("window: roles, names, colour, captions drawn whole", runner.look())
        compose_file = os.path.join(directory, "Compose")
        with open(compose_file, "w") as file:
            file.write(COMPOSE_FILE)
        for number, case in enumerate(cases(about, compose_file), 1):
            if runner.x11 or not case.x11_only:
                report(case.name, runner.play(case, number))
        report("systemctl calls", runner.calls_problems())
    print(f"{failed} failed, in {time.monotonic() - started:.1f} s")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
