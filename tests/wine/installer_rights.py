#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""With whose rights the installer's last page starts the program.

Wine has no UAC, so this is read, not run: the installer's manifest says what rights Windows
gives it (requestedExecutionLevel), and the script CPack generated for it says how its last page
starts hesap.exe. A program started by the installer's process inherits its rights, so:

- the manifest must ask for no more than the user's own (asInvoker): the install for the user
  needs no administrator, and its installer runs with the user's rights;
- every start of the program from the last page must lie under the condition that the installer
  does not run elevated ($Elevated is 0), where $Elevated is 1 as soon as the process's token is
  elevated: the script reads TokenElevation (class 20) at the start of .onInit and sets it
  nowhere else. That leaves out the install for everyone, which runs elevated, and an installer
  started as administrator.

usage: installer_rights.py INSTALLER SCRIPT
"""

import re
import sys
import xml.etree.ElementTree as ElementTree

import pefile

RT_MANIFEST = 24
STARTS = re.compile(r"^\s*(Exec|ExecWait|ExecShell|ExecShellWait|nsExec::\w+)\b(.*)$", re.I)
NOT_ELEVATED = {"${If} $Elevated == 0", "${If} $Elevated != 1"}
SETS_ELEVATED = re.compile(r"^\s*StrCpy \$Elevated\b", re.M)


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
        check(level == "asInvoker", f"the installer's manifest asks for {level}: the install for "
              "the user would need an administrator, and its last page would start the program "
              "from an elevated process")
        # Where the script learns whether it runs elevated: a macro that reads TokenElevation,
        # first in .onInit; no other line sets $Elevated.
        checking = [name for name, lines in macros.items()
                    if any("GetTokenInformation" in line and re.search(r",\s*i 20\s*,", line)
                           for line in lines)
                    and any(re.match(r"\s*StrCpy \$Elevated 1\s*$", line) for line in lines)]
        check(checking, "the script does not read whether it runs elevated (TokenElevation)")
        init = [line.strip() for line in functions.get(".onInit", []) if line.strip()
                and not line.strip().startswith(";")]
        check(init and init[0] == f"!insertmacro {checking[0]}",
              f"{checking[0]} does not come first in .onInit")
        outside = len(SETS_ELEVATED.findall(text)) - sum(
            1 for line in macros[checking[0]] if SETS_ELEVATED.match(line))
        check(outside == 0, f"$Elevated is set outside {checking[0]}")
        for command, conditions in program_starts:
            check(any(condition in NOT_ELEVATED for condition in conditions),
                  f"the last page's \"{command}\" runs also from an elevated installer, with its "
                  "rights")
        print(f"the installer's manifest asks for {level}; its last page starts the program only "
              f"where it does not run elevated ({'; '.join(c for c, _ in program_starts)}), which "
              f"{checking[0]} reads first in .onInit")
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
