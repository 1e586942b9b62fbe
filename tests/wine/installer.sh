#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# The NSIS installer in the Wine session's prefix, run as users run it, each install followed by
# its uninstall:
# - silently (/S), for the user who runs it: the program with its licences in
#   %LOCALAPPDATA%\Programs\Hesap, the Start-menu entry in that user's menu, the entry in that
#   user's list of installed programs with the version the program names, and nothing for every
#   user;
# - silently for everyone (/AllUsers /S): Program Files, the Start menu of every user, HKLM;
# - silently for everyone into C:\Programlar\Hesap Makinesi Ş, whose parent folder is not there
#   before (where Wine gives a limited token, the installer runs again elevated, with the folder);
# - page by page (installer_walk.py), for the user, whose last page starts the program, and then
#   the uninstaller's pages; and for everyone, whose last page starts nothing.
# After each uninstall the prefix holds what it held before the first install (prefix_state.py):
# no file, folder, registry key or value of it is left, the vendor's key and a parent folder the
# install made included.
# Usage: installer.sh INSTALLER DISPLAY_NAME REGISTRY_KEY DISPLAY_VERSION PUBLISHER SCRIPT
#                     WINDOW_TEXTS PICTURES CAPTURES
set -euo pipefail
installer=$1 name=$2 key=$3 version=$4 publisher=$5 script=$6 texts=$7 pictures=$8 captures=$9

here=$(dirname "$0")
source "$here/../scriptlib.sh"
require_tools wine winepath xdotool
[ "${HESAP_WINE_SESSION:-}" = "${WINEPREFIX:-}" ] && [ -n "$WINEPREFIX" ] ||
    fail "run inside tests/wine/session (./test windows starts one)"
# Wine reads its command lines in the locale's encoding: UTF-8, for the Turkish folder name.
export LC_ALL=C.UTF-8

work=$(mktemp -d "${TMPDIR:-/tmp}/hesap-installer.XXXXXX")
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 "$here/prefix_state.py" save "$work/before.json"

# windows_folder VARIABLE: a folder of the prefix by its environment variable, as Windows names it.
windows_folder() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
unix_path() { winepath -u "$1" 2>/dev/null; }
user_programs="$(windows_folder LOCALAPPDATA)\\Programs\\Hesap"
user_menu="$(windows_folder APPDATA)\\Microsoft\\Windows\\Start Menu\\Programs\\$name"
everyone_programs="$(windows_folder ProgramFiles)\\Hesap"
everyone_menu="$(windows_folder ProgramData)\\Microsoft\\Windows\\Start Menu\\Programs\\$name"
uninstall_key="Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$key"

# value ROOT NAME: a text value of the uninstall entry in HKCU or HKLM, or nothing. Exported as a
# .reg file, which is UTF-16 and keeps the Turkish letters that a console's code page would lose.
value() {
    rm -f "$work/entry.reg"
    wine reg export "$1\\$uninstall_key" "Z:${work//\//\\}\\entry.reg" /y >/dev/null 2>&1 ||
        return 0
    iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r' |
        sed -n "s/^\"$2\"=\"\(.*\)\"$/\1/p" | sed 's/\\"/"/g; s/\\\\/\\/g'
}

# installed ROOT FOLDER MENU OTHER_ROOT: what an install put where, and that the other kind of
# install's entry is not there.
installed() {
    local root=$1 folder=$2 menu=$3 other=$4 unix_folder unix_menu file
    unix_folder=$(unix_path "$folder")
    unix_menu=$(unix_path "$menu")
    [ -f "$unix_folder/hesap.exe" ] || fail "no hesap.exe in $folder"
    [ -f "$unix_folder/platforms/qwindows.dll" ] || fail "no platform plugin in $folder"
    for file in Hesap GPL-3 LGPL-3 AGPL-3 Z003-font THIRD-PARTY-NOTICES; do
        [ -s "$unix_folder/licences/$file.txt" ] || fail "no licences\\$file.txt in $folder"
    done
    [ -f "$unix_menu/$name.lnk" ] || fail "no Start-menu entry $menu\\$name.lnk"
    grep -qa 'hesap.exe' "$unix_menu/$name.lnk" ||
        fail "the Start-menu entry does not start hesap.exe"
    [ "$(ls "$unix_menu")" = "$name.lnk" ] ||
        fail "the Start-menu folder holds more than the program's entry: $(ls "$unix_menu")"
    [ "$(value "$root" DisplayName)" = "$name" ] ||
        fail "the $root uninstall entry is named '$(value "$root" DisplayName)'"
    [ "$(value "$root" DisplayVersion)" = "$version" ] ||
        fail "the uninstall entry shows version '$(value "$root" DisplayVersion)', not $version"
    [ "$(value "$root" Publisher)" = "$publisher" ] ||
        fail "the uninstall entry's publisher is '$(value "$root" Publisher)'"
    [ "$(value "$root" DisplayIcon)" = "$folder\\hesap.exe" ] ||
        fail "the uninstall entry's icon is '$(value "$root" DisplayIcon)'"
    [ "$(value "$root" InstallLocation)" = "$folder" ] ||
        fail "the uninstall entry's folder is '$(value "$root" InstallLocation)'"
    [ -z "$(value "$other" DisplayName)" ] || fail "the install also made an entry in $other"
    echo "installed into $folder: hesap.exe, its licences, $menu\\$name.lnk and the $root entry"
}

# uninstall ROOT FOLDER WHAT: the silent uninstaller copies itself away and returns at once: wait
# for it to finish, then compare the prefix with what it held before the first install.
uninstall() {
    local root=$1 folder=$2 uninstaller
    uninstaller=$(value "$root" QuietUninstallString)
    [ -n "$uninstaller" ] || fail "no quiet uninstall command in the $root entry"
    [ "$uninstaller" = "\"$folder\\Uninstall.exe\" /S" ] ||
        fail "the quiet uninstall command is '$uninstaller'"
    wine "$folder\\Uninstall.exe" /S
    for _ in $(seq 300); do
        [ -n "$(value "$root" DisplayName)" ] || break
        sleep 0.1
    done
    sleep 1 # the uninstaller's last steps after the entry
    /usr/bin/python3 "$here/prefix_state.py" compare "$work/before.json" "$3"
}

wine "$installer" /S
installed HKCU "$user_programs" "$user_menu" HKLM
uninstall HKCU "$user_programs" "the silent uninstall for the user"

wine "$installer" /AllUsers /S
installed HKLM "$everyone_programs" "$everyone_menu" HKCU
uninstall HKLM "$everyone_programs" "the silent uninstall for everyone"

# /D= takes the rest of the command line as it stands, unquoted: start passes it so, and the
# installer's own path, in the scratch folder, holds no blank.
chosen='C:\Programlar\Hesap Makinesi Ş'
cp "$installer" "$work/setup.exe"
wine cmd /c "start /wait $(winepath -w "$work/setup.exe") /AllUsers /S /D=$chosen"
installed HKLM "$chosen" "$everyone_menu" HKCU
uninstall HKLM "$chosen" "the silent uninstall for everyone from $chosen"

walk() {
    /usr/bin/python3 "$here/installer_walk.py" "$installer" "$script" "$version" "$texts" \
        "$pictures" "$captures" "$@"
}
walk user "$user_programs"
/usr/bin/python3 "$here/prefix_state.py" compare "$work/before.json" "the uninstaller's pages"
walk everyone "$everyone_programs"
installed HKLM "$everyone_programs" "$everyone_menu" HKCU
uninstall HKLM "$everyone_programs" "the uninstall of the install for everyone made page by page"
echo "the pages are captured in $captures"
