#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Without a window system to open, hesap ends with status 1 and, after Qt's own messages, one line
# on standard error that names what it tried, where Qt alone would abort.
# Usage: window_system.sh HESAP STAND_INS
set -euo pipefail
hesap=$1 stand_ins=$2

source "$(dirname "$0")/scriptlib.sh"

# A display number with no server behind it.
absent=100
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do
    absent=$((absent + 1))
done

# expect SAYS ENV...: runs hesap with the environment changes, expects status 1 and, last on
# standard error, hesap's one line, which must hold SAYS.
expect() {
    local says=$1 status=0 said
    shift
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$@" PATH="$stand_ins" \
        "$(command -v timeout)" 20 "$hesap" 2>&1 >/dev/null) || status=$?
    echo "$* -> $status: $said"
    [ "$status" -eq 1 ] || fail "$*: status $status, not 1"
    [ "$(grep -c '^hesap:' <<<"$said")" -eq 1 ] || fail "$*: not one line of hesap's own"
    [[ $(tail -n 1 <<<"$said") == "hesap: pencere açılamadı: "*"$says"* ]] ||
        fail "$*: does not end saying $says"
}

expect "DISPLAY ayarlı değil" QT_QPA_PLATFORM=xcb
expect "DISPLAY ayarlı değil" -u QT_QPA_PLATFORM
expect "\":$absent\" X ekranına bağlanılamadı" QT_QPA_PLATFORM=xcb DISPLAY=":$absent"
expect "\"nowhere\" platformu bulunamadı ya da başlatılamadı" QT_QPA_PLATFORM=nowhere
expect "\"$absent\" Wayland ekranına bağlanılamadı; \":$absent\" X ekranına bağlanılamadı" \
    QT_QPA_PLATFORM="wayland;xcb" WAYLAND_DISPLAY="$absent" DISPLAY=":$absent"
expect "\":$absent\" X ekranına bağlanılamadı" -u QT_QPA_PLATFORM XDG_SESSION_TYPE=x11 DISPLAY=":$absent"
