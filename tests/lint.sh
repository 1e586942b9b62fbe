#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# The lint over every file git does not ignore, tracked or not yet added: shellcheck over every
# shell script, pyflakes over every Python script (named by their first line, with or without an
# ending), clang-format over every C++ file, clang-tidy (the checks in .clang-tidy) over the
# sources in src/ that this build compiles, read from its compile_commands.json, and prose.py,
# which holds what the prose says of the window to the tests' design of it. Outside a git
# checkout there is nothing to list: skipped.
# Usage: lint.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir=$1
build_dir=$2

source "$(dirname "$0")/scriptlib.sh"
require_tools git shellcheck pyflakes3 clang-format clang-tidy python3
git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1 || {
    echo "not a git checkout: nothing to list"
    exit 77
}
cd "$source_dir"
failed=()

shell=() python=() cxx=()
while IFS= read -r -d '' file; do
    [ -f "$file" ] || continue
    case $file in
    *.sh) shell+=("$file") ;;
    *.py) python+=("$file") ;;
    *.cpp | *.h | *.h.in) cxx+=("$file") ;;
    *)
        first=$(head -n 1 -- "$file" | tr -d '\0')
        case $first in
        '#!'*bash* | '#!'*/sh) shell+=("$file") ;;
        '#!'*python*) python+=("$file") ;;
        esac
        ;;
    esac
done < <(git ls-files -z --cached --others --exclude-standard)

# Left out, each for its reason:
# - SC2015 (A && B || C is not if-then-else): the scripts write `[ a ] && [ b ] || fail`, where
#   C is meant to run when either test does not hold.
# - SC2012 (ls where find handles any name): ls lists the build's own packages and folders,
#   whose names hold no blank or newline.
echo "shellcheck: ${#shell[@]} scripts"
shellcheck -x -P SCRIPTDIR -e SC2015,SC2012 -- "${shell[@]}" || failed+=(shellcheck)

echo "pyflakes3: ${#python[@]} scripts"
pyflakes3 "${python[@]}" || failed+=(pyflakes3)

echo "clang-format: ${#cxx[@]} files"
clang-format --dry-run -Werror -- "${cxx[@]}" || failed+=(clang-format)

# The Windows sources (their names end in _win.cpp) are compiled by the Windows build alone.
database=$build_dir/compile_commands.json
[ -f "$database" ] || fail "no $database: configure with CMAKE_EXPORT_COMPILE_COMMANDS=ON"
tests/tidy.py "$build_dir" src .clang-tidy || failed+=(clang-tidy)

echo "prose: the counts of controls, and the buttons the README names"
tests/prose.py . || failed+=(prose)

((${#failed[@]} == 0)) || fail "${failed[*]} found what to mend"
echo "lint: nothing found"
