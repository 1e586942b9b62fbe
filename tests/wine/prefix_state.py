#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""What a Wine prefix holds, to show that an uninstall leaves nothing the install made.

"save" writes down every file and folder of drive C:, and every key and value of the parts of the
registry where a program or its installer keeps anything: the software keys of the machine and
of the user (HKLM\\Software, HKCU\\Software, which hold the classes too), the user's environment,
the system's services and its Session Manager (the system's environment, and what is to be
deleted at the next start). Read with reg export, which keeps Turkish letters. "compare" reads
them again and names every file, folder, key and value that came, went or changed since. What
Wine and the uninstaller change on their own is left out:

- the temporary folder, where an NSIS uninstaller runs a copy of itself from, and the entries by
  which it asks Windows to delete that copy at the next start (PendingFileRenameOperations), as
  long as they name nothing outside the temporary folder;
- Wine's own keys (Software\\Wine: its settings, its record of the menu entries it makes on the
  Unix side, what lives while it runs a program with a window), and its list of network cards,
  which it makes when a program of the session first asks for them.

usage: prefix_state.py save STATE
       prefix_state.py compare STATE WHAT
"""

import json
import os
import pathlib
import re
import subprocess
import sys
import tempfile

SESSION_MANAGER = "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Session Manager"
ROOTS = ("HKEY_LOCAL_MACHINE\\Software", "HKEY_CURRENT_USER\\Software",
         "HKEY_CURRENT_USER\\Environment", SESSION_MANAGER,
         "HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Services")
IGNORED_KEYS = ("HKEY_LOCAL_MACHINE\\Software\\Wine", "HKEY_CURRENT_USER\\Software\\Wine",
                "HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\NetworkCards")
RENAMES = (SESSION_MANAGER, "PendingFileRenameOperations")


def files(drive):
    temporary = {drive / "users" / user.name / "Temp" for user in (drive / "users").iterdir()}
    temporary |= {path / "AppData" / "Local" / "Temp" for path in (drive / "users").iterdir()}
    found = []
    for folder, folders, names in os.walk(drive):
        here = pathlib.Path(folder)
        folders[:] = [name for name in folders if here / name not in temporary]
        found += [windows(here / name, drive) + "\\" for name in folders]
        found += [windows(here / name, drive) for name in names]
    return sorted(found)


def windows(path, drive):
    return "\\".join(path.relative_to(drive).parts)


def registry():
    """{key: {value name: data}} of the roots, as reg export writes them."""
    keys = {}
    with tempfile.TemporaryDirectory() as work:
        for number, root in enumerate(ROOTS):
            export = pathlib.Path(work) / f"{number}.reg"
            subprocess.run(["wine", "reg", "export", root, "Z:" + str(export).replace("/", "\\"),
                            "/y"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           timeout=120)
            if not export.exists():
                continue  # no such key
            key, name = None, None
            for line in export.read_bytes().decode("utf-16").replace("\r\n", "\n").split("\n"):
                if line.startswith("[") and line.endswith("]"):
                    key, name = line[1:-1], None
                    if ignored(key):
                        key = None
                    else:
                        keys[key] = {}
                elif key is None or not line:
                    continue
                elif name is not None and keys[key][name].endswith("\\"):
                    keys[key][name] += line  # a long value goes on over several lines
                elif line.startswith(("\"", "@")) and "=" in line:
                    name, data = split_value(line)
                    keys[key][name] = data
    return keys


def ignored(key):
    return any((key + "\\").lower().startswith(prefix.lower() + "\\") for prefix in IGNORED_KEYS)


def split_value(line):
    if line.startswith("@="):
        return "@", line[2:]
    end = 1
    while line[end] != "\"":
        end += 2 if line[end] == "\\" else 1
    return line[1:end], line[end + 2:]


def multi_string(data):
    """The paths of a hex(7) value as reg export writes it."""
    if not data.startswith("hex(7):"):
        return [data] if data else []
    raw = bytes(int(byte, 16) for byte in re.findall(r"[0-9a-fA-F]{2}", data[len("hex(7):"):]))
    return [path for path in raw.decode("utf-16-le").split("\0") if path]


TEMPORARY = re.compile(r"^(\\\?\?\\)?C:\\users\\[^\\]+\\(AppData\\Local\\)?Temp\\", re.I)


def temporary(path):
    return TEMPORARY.match(path) is not None


def state():
    drive = pathlib.Path(os.environ["WINEPREFIX"]) / "drive_c"
    return {"files": files(drive), "registry": registry()}


def differences(before, after):
    found = []
    old, new = set(before["files"]), set(after["files"])
    found += [f"file or folder C:\\{path} was made" for path in sorted(new - old)]
    found += [f"file or folder C:\\{path} is gone" for path in sorted(old - new)]
    old, new = before["registry"], after["registry"]
    found += [f"registry key {key} was made" for key in sorted(new.keys() - old.keys())]
    found += [f"registry key {key} is gone" for key in sorted(old.keys() - new.keys())]
    for key in sorted(new.keys() & old.keys()):
        for name in sorted(new[key].keys() | old[key].keys()):
            if (key, name) == RENAMES and all(temporary(path) for path in
                                               multi_string(new[key].get(name, ""))):
                continue
            if new[key].get(name) != old[key].get(name):
                found.append(f"registry value {key}\\{name} was {old[key].get(name)}, "
                             f"is {new[key].get(name)}")
    return found


def main(argv):
    if len(argv) == 3 and argv[1] == "save":
        pathlib.Path(argv[2]).write_text(json.dumps(state()), encoding="utf-8")
        return 0
    if len(argv) == 4 and argv[1] == "compare":
        before = json.loads(pathlib.Path(argv[2]).read_text(encoding="utf-8"))
        found = differences(before, state())
        for difference in found:
            print(f"FAIL: after {argv[3]}, {difference}")
        if not found:
            print(f"after {argv[3]}: no file, folder, registry key or value is left")
        return 1 if found else 0
    sys.exit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
