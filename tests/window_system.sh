#!/usr/bin/env bash
# Without a window system to open, hesap ends with status 1 and one line on standard error that
# names what it tried, where Qt alone would abort.
# Usage: window_system.sh HESAP STAND_INS
set -euo pipefail
hesap=$1 stand_ins=$2

source "$(dirname "$0")/scriptlib.sh"

# A display number with no server behind it.
absent=100
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do
    absent=$((absent + 1))
done

# expect SAYS ENV...: runs hesap with the environment changes, expects status 1 and exactly one
# line on standard error, which must hold SAYS.
expect() {
    local says=$1 status=0 said
    shift
    said=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$@" PATH="$stand_ins" \
        "$(command -v timeout)" 20 "$hesap" 2>&1 >/dev/null) || status=$?
    echo "$* -> $status: $said"
    [ "$status" -eq 1 ] || fail "$*: status $status, not 1"
    [ "$(wc -l <<<"$said")" -eq 1 ] || fail "$*: more than one line"
    [[ $said == "hesap: pencere açılamadı: "*"$says"* ]] || fail "$*: does not say $says"
}

expect "DISPLAY ayarlı değil" QT_QPA_PLATFORM=xcb
expect "DISPLAY ayarlı değil" -u QT_QPA_PLATFORM
expect "\":$absent\" X ekranına bağlanılamadı" QT_QPA_PLATFORM=xcb DISPLAY=":$absent"
expect "\"nowhere\" platformu bulunamadı" QT_QPA_PLATFORM=nowhere
