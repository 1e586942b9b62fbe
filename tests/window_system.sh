#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Without a window system to open, hesap ends with status 1 and writes one line on standard
# error, its own, naming what it tried, where Qt alone would abort after messages of its own.
# When the window system does open, what Qt said meanwhile still reaches standard error.
# Usage: window_system.sh HESAP STAND_INS
set -euo pipefail
hesap=$1 stand_ins=$2

source "$(dirname "$0")/scriptlib.sh"

# A display number with no server behind it, and a runtime folder with no compositor in it.
absent=100
while [ -e "/tmp/.X11-unix/X$absent" ] || [ -e "/tmp/.X$absent-lock" ]; do
    absent=$((absent + 1))
done
runtime=$(mktemp -d "${TMPDIR:-/tmp}/hesap-window-system.XXXXXX")
trap 'rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

# start ENV...: the environment hesap runs in: no display of any kind, and only the stand-ins on
# PATH, with the changes given.
start() {
    exec env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE -u QT_QPA_PLATFORM \
        XDG_RUNTIME_DIR="$runtime" "$@" PATH="$stand_ins" "$hesap"
}

# one_line FILE: whether the file holds exactly one line, ended by its line break, as a terminal
# shows it with the prompt on the next line.
one_line() {
    [ "$(tr -cd '\n' <"$1" | wc -c)" -eq 1 ] && [ -z "$(tail -c 1 "$1")" ]
}

# expect SAYS ENV...: runs hesap with the environment changes, expects status 1 and, on standard
# error, exactly one line, hesap's own, which names SAYS.
expect() {
    local says=$1 status=0 said
    shift
    (start "$@") 2>"$runtime/line" >/dev/null </dev/null || status=$?
    said=$(cat "$runtime/line")
    echo "$* -> $status: $said"
    [ "$status" -eq 1 ] || fail "$*: status $status, not 1"
    one_line "$runtime/line" || fail "$*: $(od -c "$runtime/line" | head -c 300) is not one line"
    [[ $said == "hesap: pencere açılamadı: "*"$says"* ]] || fail "$*: does not say $says"
}

expect "DISPLAY ayarlı değil" QT_QPA_PLATFORM=xcb
expect "DISPLAY ayarlı değil"
expect "\":$absent\" X ekranına bağlanılamadı" QT_QPA_PLATFORM=xcb DISPLAY=":$absent"
expect "\":$absent\" X ekranına bağlanılamadı" XDG_SESSION_TYPE=x11 DISPLAY=":$absent"
# A control character in a name is written out, and the line stays one line.
expect "\":$absent\\ngarbage\\x1b\" X ekranına bağlanılamadı" DISPLAY=$':'"$absent"$'\ngarbage\e'
expect "\"nowhere\" platformu bulunamadı ya da başlatılamadı" QT_QPA_PLATFORM=nowhere
# Without WAYLAND_DISPLAY the compositor's default socket is tried.
expect "\"wayland-0\" Wayland ekranına bağlanılamadı" QT_QPA_PLATFORM=wayland
expect "\"hesap-$absent\" Wayland ekranına bağlanılamadı" QT_QPA_PLATFORM=wayland \
    WAYLAND_DISPLAY="hesap-$absent"
# Without a runtime folder libwayland itself complains on standard error.
expect "\"wayland-0\" Wayland ekranına bağlanılamadı" QT_QPA_PLATFORM=wayland XDG_RUNTIME_DIR=
expect "\"hesap-$absent\" Wayland ekranına bağlanılamadı; \":$absent\" X ekranına bağlanılamadı" \
    QT_QPA_PLATFORM="wayland;xcb" WAYLAND_DISPLAY="hesap-$absent" DISPLAY=":$absent"

# Two platforms that do not exist, then one that opens without a display: what Qt says about the
# first two, while the window system opens, goes out once it is open, in the order said, and the
# program runs on.
said=$runtime/said
start QT_QPA_PLATFORM="nowhere;elsewhere;offscreen" 2>"$said" >/dev/null </dev/null &
pid=$!
for _ in $(seq 200); do
    grep -q elsewhere "$said" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
running=yes
kill -0 "$pid" 2>/dev/null || running=no
kill "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true
echo "a platform that opens after two that do not, running $running: $(cat "$said")"
[ "$running" = yes ] || fail "the program ended on the platform that opens"
grep -q '^hesap:' "$said" && fail "the program said it could not open the window system"
nowhere=$(grep -n nowhere "$said" | head -n 1 | cut -d: -f1)
elsewhere=$(grep -n elsewhere "$said" | head -n 1 | cut -d: -f1)
[ -n "$nowhere" ] && [ -n "$elsewhere" ] ||
    fail "what Qt said while the window system opened did not reach standard error"
[ "$nowhere" -lt "$elsewhere" ] || fail "what Qt said came out of order"
echo "ok"
