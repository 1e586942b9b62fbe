# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# shellcheck shell=bash
# Sourced by the script tests.

# require_tools TOOL...: a missing tool skips the test (exit 77), or fails it under CI, where
# ./test has installed every one.
require_tools() {
    local tool
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "$tool is missing (./test installs it)"
            [ -n "${CI:-}" ] && exit 1
            exit 77
        fi
    done
}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
