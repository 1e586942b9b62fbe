# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""Form1 as designed, for the runs that drive the program from outside and the benchmarks: the
tests' one design of the window, tests/design/form1.json, which the C++ suites read too.

Places are in twips, as the design gives them; pixels() makes logical pixels of them."""

import json
from dataclasses import dataclass
from pathlib import Path

FILE = Path(__file__).resolve().parent.parent / "design" / "form1.json"


@dataclass(frozen=True)
class Control:
    name: str
    kind: str  # "button", "box" or "label"
    place: tuple  # left, top, width, height in twips
    tab: int
    font: str
    caption: str = ""
    accessible: str = ""  # the name a screen reader reads for a control without a caption
    back: str = None  # a colour's name in COLOURS
    fore: str = None
    handler: str = None  # a button's

    @property
    def spoken(self):
        """What a screen reader calls the control as the window starts: a button's caption, a
        box's accessible name; a label is read by its caption, empty at start."""
        return self.caption if self.kind == "button" else self.accessible


_design = json.loads(FILE.read_text(encoding="utf-8"))
TWIPS_PER_PIXEL = _design["twipsPerPixel"]
COLOURS = _design["colours"]
WINDOW = _design["window"]
CONTROLS = [Control(**dict(control, place=tuple(control["place"])))
            for control in _design["controls"]]
BUTTONS = [control for control in CONTROLS if control.kind == "button"]
BOXES = [control for control in CONTROLS if control.kind == "box"]
LABELS = [control for control in CONTROLS if control.kind == "label"]
# Where Tab moves the focus, from the control that has it at start: the labels take none.
FOCUS_ORDER = sorted(BUTTONS + BOXES, key=lambda control: control.tab)


def control(name):
    found = [control for control in CONTROLS if control.name == name]
    if len(found) != 1:
        raise KeyError(f"the design has {len(found)} controls called {name}")
    return found[0]


def pixels(twips):
    """Logical pixels of a place or size in twips: a number or a tuple of them."""
    if isinstance(twips, int):
        return twips // TWIPS_PER_PIXEL
    return tuple(value // TWIPS_PER_PIXEL for value in twips)


def rgb(name):
    """An RGB colour of the design as (r, g, b)."""
    value = COLOURS[name]
    if not value.startswith("#"):
        raise ValueError(f"{name} is the platform's {value}, not an RGB colour")
    return tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
