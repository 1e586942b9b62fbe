#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
"""With whose rights the installer's last page starts the program.

Wine has no UAC, so this is read, not run: the installer's manifest says what rights Windows
gives it (requestedExecutionLevel), and the script CPack generated for it says when it asks for
more itself and how its last page starts hesap.exe. A program started by the installer's process
inherits its rights; so no start may come from a process that runs elevated:

- an installer that asks for administrator rights in its manifest (requireAdministrator, or
  highestAvailable, which is the same for an administrator) runs elevated on every path: its last
  page may not start the program;
- one that runs as its user (asInvoker) runs elevated only where it asks Windows to start it again
  with those rights ("runas"): the install for everyone, where the script sets $AllUsers to 1.
  Its last page may start the program only under a condition that $AllUsers is 0.

usage: installer_rights.py INSTALLER SCRIPT
"""

import re
import sys
import xml.etree.ElementTree as ElementTree

import pefile

RT_MANIFEST = 24
STARTS = re.compile(r"^\s*(Exec|ExecWait|ExecShell|ExecShellWait|nsExec::\w+)\b(.*)$", re.I)
USER_ONLY = {"${If} $AllUsers == 0", "${If} $AllUsers != 1"}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def execution_level(installer):
    pe = pefile.PE(installer)
    resources = getattr(pe, "DIRECTORY_ENTRY_RESOURCE", None)
    manifests = [entry for entry in (resources.entries if resources else [])
                 if entry.id == RT_MANIFEST]
    check(manifests, f"{installer} has no manifest: Windows would guess its rights")
    language = manifests[0].directory.entries[0].directory.entries[0]
    data = pe.get_data(language.data.struct.OffsetToData, language.data.struct.Size)
    levels = [element.get("level") for element in ElementTree.fromstring(data.strip(b"\0")).iter()
              if element.tag.endswith("}requestedExecutionLevel")]
    check(len(levels) == 1, f"the installer's manifest names {len(levels)} execution levels")
    return levels[0]


def blocks(text, opening, name):
    """{name: [lines]} of every Function or !macro of the script."""
    found = {}
    for match in re.finditer(rf"^\s*{opening}\s+(\S+)[^\n]*\n(.*?)^\s*{name}\b", text,
                             re.M | re.S):
        found[match[1]] = match[2].split("\n")
    return found


def starts(lines):
    """[(command, [enclosing conditions])] of the commands in LINES that start a program."""
    found, conditions = [], []
    for line in lines:
        stripped = line.strip()
        if stripped.startswith("${If}"):
            conditions.append(stripped)
        elif stripped.startswith("${EndIf}") and conditions:
            conditions.pop()
        elif stripped.startswith(("${Else}", "${ElseIf}")) and conditions:
            conditions[-1] = f"not ({conditions[-1]})"
        match = STARTS.match(line)
        if match:
            found.append((stripped, list(conditions)))
    return found


def main(installer, script):
    try:
        level = execution_level(installer)
        with open(script, encoding="utf-8") as file:
            text = file.read()
        functions = blocks(text, "Function", "FunctionEnd")
        macros = blocks(text, "!macro", "!macroend")
        check(re.search(r"^\s*!define MUI_FINISHPAGE_RUN\b", text, re.M),
              "the last page offers no start of the program")
        runner = re.search(r"^\s*!define MUI_FINISHPAGE_RUN_FUNCTION\s+\"?(\S+?)\"?\s*$", text,
                           re.M)
        if runner:
            check(runner[1] in functions, f"no function {runner[1]} in the script")
            program_starts = starts(functions[runner[1]])
            check(program_starts, f"{runner[1]} starts nothing")
        else:
            # MUI's own: Exec of MUI_FINISHPAGE_RUN, from the installer's process.
            program_starts = [("Exec ${MUI_FINISHPAGE_RUN}", [])]
        check(level in ("asInvoker", "highestAvailable", "requireAdministrator"),
              f"the installer's manifest asks for {level}")
        if level != "asInvoker":
            check(False, f"the installer's manifest asks for {level}: it runs elevated, and its "
                  f"last page starts the program from that process ({program_starts[0][0]})")
        # Where the script asks for more rights: a macro with runas, inserted where the install
        # for everyone is chosen.
        elevating = [name for name, lines in macros.items()
                     if any(re.search(r"\brunas\b", line, re.I) for line in lines)]
        direct = [name for name, lines in functions.items()
                  if any(re.search(r"\brunas\b", line, re.I) for line in lines)]
        check(not direct, f"{direct[0] if direct else ''} asks for more rights outside the "
              "install for everyone")
        init = functions.get(".onInit", [])
        for name in elevating:
            inserted = [i for i, line in enumerate(init)
                        if re.match(rf"\s*!insertmacro\s+{re.escape(name)}\s*$", line)]
            check(inserted, f"{name} asks for more rights, but not where .onInit chooses the "
                  "install for everyone")
            after = init[inserted[0] + 1:]
            check(any(re.match(r"\s*StrCpy \$AllUsers 1\s*$", line) for line in after[:3]),
                  f"where .onInit asks for more rights ({name}), it does not set $AllUsers to 1")
        for command, conditions in program_starts:
            check(any(condition in USER_ONLY for condition in conditions),
                  f"the last page's \"{command}\" runs also in the install for everyone, from "
                  "the installer's elevated process")
        print(f"the installer's manifest asks for {level}; it asks for more rights only for the "
              f"install for everyone ($AllUsers 1), and its last page starts the program only "
              f"for the user ({'; '.join(command for command, _ in program_starts)})")
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
