#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Where the installer puts the program on 64-bit Windows: in a 64-bit Wine prefix of its own (the
# session's is 32-bit), it installs silently for the user into %LOCALAPPDATA%\Programs\Hesap, and
# for everyone into Program Files (x86)\Hesap, the 32-bit programs' folder, and uninstalls each
# again. The program is never started here: this prefix has no recording shutdown.exe.
# Usage: installer_win64.sh INSTALLER
set -euo pipefail
installer=$1

source "$(dirname "$0")/../scriptlib.sh"
require_tools wine wineserver winepath
[ -n "${HESAP_WINE_SESSION:-}" ] && [ -n "${DISPLAY:-}" ] ||
    fail "run inside tests/wine/session (./test windows starts one)"

work=$(mktemp -d "${TMPDIR:-/tmp}/hesap-win64.XXXXXX")
export WINEPREFIX=$work/prefix WINEARCH=win64
cleanup() {
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; fail "no 64-bit prefix"; }
[ -d "$WINEPREFIX/drive_c/windows/syswow64" ] || fail "the prefix is not a 64-bit one"

windows_folder() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }

# check MODE FOLDER [ARGUMENT]: installs, finds hesap.exe in FOLDER, uninstalls, finds none.
check() {
    local mode=$1 folder=$2 unix
    shift 2
    wine "$installer" /S "$@"
    unix=$(winepath -u "$folder")
    [ -f "$unix/hesap.exe" ] || fail "the install $mode put no hesap.exe into $folder: $(
        find "$WINEPREFIX/drive_c" -name hesap.exe | sed "s|$WINEPREFIX/drive_c|C:|")"
    wine "$folder\\Uninstall.exe" /S
    for _ in $(seq 300); do
        [ -e "$unix" ] || break
        sleep 0.1
    done
    [ ! -e "$unix" ] || fail "the uninstall $mode left $folder"
    echo "64-bit Windows: the install $mode goes into $folder, and its uninstall removes it"
}
check "for the user" "$(windows_folder LOCALAPPDATA)\\Programs\\Hesap"
# ProgramW6432 names the 64-bit programs' folder, whatever the process asking.
programs_x86=$(windows_folder 'ProgramFiles(x86)')
[ "$programs_x86" != "$(windows_folder ProgramW6432)" ] || fail "no separate Program Files (x86)"
check "for everyone" "$programs_x86\\Hesap" /AllUsers
