#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
"""clang-tidy, with the checks of a .clang-tidy file (CONFIG), over the sources below a folder
that a build compiles, as its compile_commands.json compiles them.

Qt's headers make up most of what each source is, and clang-tidy reads and searches them again
for every one: the sources compiled with the same flags are therefore read as one, a unit that
includes each of them in turn, as a unity build does. The few files that cannot stand together
(say, two helpers of one name in anonymous namespaces) are checked one by one instead, so the unit
never reports what the compiler would not.

usage: tidy.py BUILD_DIR SOURCE_FOLDER CONFIG
"""

import concurrent.futures
import json
import os
import shlex
import subprocess
import sys
import tempfile


def units(database, folder):
    """The build's sources below folder, grouped by the flags they are compiled with."""
    groups = {}
    with open(database) as file:
        entries = json.load(file)
    for entry in entries:
        path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
        if not path.startswith(folder + os.sep):
            continue
        argv = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
        flags = []
        skip = False
        for argument in argv:
            if skip:
                skip = False
            elif argument == "-o":
                skip = True
            elif os.path.realpath(os.path.join(entry["directory"], argument)) != path:
                flags.append(argument)
        groups.setdefault((entry["directory"], tuple(flags)), []).append(path)
    return groups


def tidy(directory, flags, sources, work, config):
    """clang-tidy over sources as one unit, in a folder of its own below work; (failed, output)."""
    place = tempfile.mkdtemp(dir=work)
    unit = os.path.join(place, "unit.cpp")
    with open(unit, "w") as file:
        file.writelines(f'#include "{source}"\n' for source in sources)
    with open(os.path.join(place, "compile_commands.json"), "w") as file:
        json.dump([{"directory": directory, "file": unit, "arguments": [*flags, unit]}], file)
    # The unit includes the sources, which is what that check warns of.
    result = subprocess.run(["clang-tidy", f"--config-file={config}",
                             "--checks=-bugprone-suspicious-include", "-p", place, "--quiet",
                             unit],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    return result.returncode != 0, result.stdout


def main(build_dir, folder, config):
    groups = units(os.path.join(build_dir, "compile_commands.json"), os.path.realpath(folder))
    print(f"clang-tidy: {sum(map(len, groups.values()))} sources in {len(groups)} units",
          flush=True)
    failed = False
    with tempfile.TemporaryDirectory() as work, \
            concurrent.futures.ThreadPoolExecutor(len(os.sched_getaffinity(0))) as pool:
        # The largest units first, so that no long one is left to run alone at the end.
        pending = {pool.submit(tidy, *key, sources, work, config): (key, sources)
                   for key, sources in sorted(groups.items(), key=lambda group: -len(group[1]))}
        while pending:
            done, _ = concurrent.futures.wait(pending,
                                              return_when=concurrent.futures.FIRST_COMPLETED)
            for future in done:
                key, sources = pending.pop(future)
                unit_failed, output = future.result()
                if unit_failed and len(sources) > 1 and "[clang-diagnostic-error]" in output:
                    for source in sources:
                        pending[pool.submit(tidy, *key, [source], work, config)] = (key, [source])
                    continue
                lines = [line for line in output.splitlines()
                         if not line.endswith(" generated.")]
                if lines:
                    print("\n".join(lines), flush=True)
                failed |= unit_failed
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__.rsplit("usage: ", 1)[1])
    sys.exit(main(*sys.argv[1:]))
