#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Runs the NSIS installer silently in the Wine session's prefix and checks what it put there:
# the program in Program Files with its licences, the Start-menu entry and the entry in the list
# of installed programs with the version the program names. Then runs the uninstaller silently and
# checks that all of it is gone again. Then walks the installer's pages as a user would
# (installer_walk.py): its licence page, and its last page, which starts the program; and
# uninstalls that install too.
# Usage: installer.sh INSTALLER DISPLAY_NAME REGISTRY_KEY DISPLAY_VERSION PUBLISHER SCRIPT
set -euo pipefail
installer=$1 name=$2 key=$3 version=$4 publisher=$5 script=$6

source "$(dirname "$0")/../scriptlib.sh"
require_tools wine xdotool xclip
[ "${HESAP_WINE_SESSION:-}" = "${WINEPREFIX:-}" ] && [ -n "$WINEPREFIX" ] ||
    fail "run inside tests/wine/session (./test windows starts one)"

drive=$WINEPREFIX/drive_c
folder="$drive/Program Files/Hesap"
menu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$name"
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$key"

# value NAME: the uninstall entry's text value, or nothing. Exported as a .reg file, which is
# UTF-16 and keeps the Turkish letters that a console's code page would lose.
export_file=$(mktemp "${TMPDIR:-/tmp}/hesap-entry.XXXXXX.reg")
trap 'rm -f "$export_file"' EXIT
value() {
    rm -f "$export_file"
    wine reg export "$uninstall_key" "Z:${export_file//\//\\}" /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$export_file" | tr -d '\r' |
        sed -n "s/^\"$1\"=\"\(.*\)\"$/\1/p" | sed 's/\\"/"/g; s/\\\\/\\/g'
}

wine "$installer" /S
[ -f "$folder/hesap.exe" ] || fail "no hesap.exe in Program Files\\Hesap"
[ -f "$folder/platforms/qwindows.dll" ] || fail "no platform plugin in Program Files\\Hesap"
for file in Hesap GPL-3 LGPL-3 AGPL-3 Z003-font THIRD-PARTY-NOTICES; do
    [ -s "$folder/licences/$file.txt" ] || fail "no licences\\$file.txt in Program Files\\Hesap"
done
[ -f "$menu/$name.lnk" ] || fail "no Start-menu entry \"$name\": $(ls "$menu" 2>&1)"
grep -qa 'hesap.exe' "$menu/$name.lnk" || fail "the Start-menu entry does not start hesap.exe"
! grep -qa 'bin\\hesap.exe' "$menu/$name.lnk" || fail "the Start-menu entry starts bin\\hesap.exe"
[ "$(value DisplayName)" = "$name" ] || fail "the uninstall entry is named '$(value DisplayName)'"
[ "$(value DisplayVersion)" = "$version" ] ||
    fail "the uninstall entry shows version '$(value DisplayVersion)', not $version"
[ "$(value Publisher)" = "$publisher" ] || fail "the uninstall entry's publisher is '$(value Publisher)'"
icon=$(value DisplayIcon)
[ "${icon,,}" = "c:\\program files\\hesap\\hesap.exe" ] ||
    fail "the uninstall entry's icon is '$icon'"
echo "installed: hesap.exe, its licences, the Start-menu entry and the uninstall entry ($name $version)"

# uninstall: the silent uninstaller copies itself away and returns at once: wait for it to finish.
uninstall() {
    local uninstaller
    uninstaller=$(value UninstallString)
    [ -n "$uninstaller" ] || fail "no uninstall entry"
    wine "$(tr -d '"' <<<"$uninstaller")" /S
    for _ in $(seq 300); do
        [ -e "$folder" ] || [ -e "$menu" ] || [ -n "$(value DisplayName)" ] || break
        sleep 0.1
    done
    [ ! -e "$folder" ] || fail "the uninstaller left $(cd "$folder" && find . -mindepth 1 | head)"
    [ ! -e "$menu" ] || fail "the uninstaller left the Start-menu folder \"$name\""
    [ -z "$(value DisplayName)" ] || fail "the uninstaller left the uninstall entry"
    echo "uninstalled: nothing of it is left"
}
uninstall

/usr/bin/python3 "$(dirname "$0")/installer_walk.py" "$installer" "$script" "$version"
[ -f "$folder/hesap.exe" ] || fail "the installer's pages installed no hesap.exe"
uninstall
