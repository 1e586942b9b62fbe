#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# With too little memory, hesap never crashes, aborts or stalls: at every limit of its address
# space (ulimit -v) at which it loads, it shows its window or writes one line, its own, and ends
# with status 1; below them the dynamic loader, or a library that gives up as it loads, says so
# itself. Tried megabyte by megabyte from where it loads to where it starts well, with no display
# and with an X server of the test's own.
# Usage: low_memory.sh HESAP STAND_INS
set -euo pipefail
hesap=$1 stand_ins=$2

source "$(dirname "$0")/scriptlib.sh"
require_tools Xvfb xdotool

scratch=$(mktemp -d "${TMPDIR:-/tmp}/hesap-low-memory.XXXXXX")
xvfb=
cleanup() {
    [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
mkdir -m 700 "$scratch/runtime" "$scratch/home"

# try LIMIT DISPLAY: runs hesap with the address space limited to LIMIT KiB, on the display (none
# when empty), and sets outcome to what came of it: "window", "loader", "line" (hesap's one line
# and status 1) or "library" (status 1 and the words of a library that gave up as it loaded). Any
# other end fails the test.
try() {
    local limit=$1 display=$2 pid status=running said
    (
        ulimit -v "$limit"
        exec env -i PATH="$stand_ins" HOME="$scratch/home" XDG_CACHE_HOME="$scratch/home/cache" \
            XDG_CONFIG_HOME="$scratch/home/config" XDG_RUNTIME_DIR="$scratch/runtime" \
            ${display:+DISPLAY=$display} DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-bus" \
            "$hesap"
    ) 2>"$scratch/said" >/dev/null </dev/null &
    pid=$!
    for _ in $(seq 300); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            break
        fi
        if [ -n "$display" ] && DISPLAY=$display xdotool search --onlyvisible --pid "$pid" \
            --name '^Form1$' >/dev/null 2>&1; then
            status=window
            break
        fi
        sleep 0.05
    done
    if [ "$status" = window ] || [ "$status" = running ]; then
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    fi
    said=$(cat "$scratch/said")
    case $status in
    window) outcome=window ;;
    running) fail "${limit} KiB${display:+ on $display}: neither a window nor an end in 15 s" ;;
    127)
        [[ $said == *"error while loading shared libraries"* ]] ||
            fail "${limit} KiB: status 127 without the loader's words: $said"
        outcome=loader
        ;;
    1)
        if grep -q '^hesap:' "$scratch/said"; then
            one_line "$scratch/said" || fail "${limit} KiB${display:+ on $display}: not one line: $said"
            outcome=line
        else
            outcome=library
        fi
        ;;
    *) fail "${limit} KiB${display:+ on $display}: status $status: $said" ;;
    esac
}

# one_line FILE: whether the file holds one line and its line break, nothing more.
one_line() {
    [ "$(tr -cd '\n' <"$1" | wc -c)" -eq 1 ] && [ -z "$(tail -c 1 "$1")" ]
}

# scan DISPLAY ENOUGH: from the first limit at which the program loads, a megabyte at a time, until
# it has ended as it does with memory enough (ENOUGH: "window" or "line") eight times running.
scan() {
    local display=$1 enough=$2 limit=32768 running=0 seen=()
    try "$limit" "$display"
    while [ "$outcome" = loader ]; do
        limit=$((limit + 4096))
        [ "$limit" -lt 1048576 ] || fail "the program does not load with 1 GiB"
        try "$limit" "$display"
    done
    limit=$((limit - 4096))
    while [ "$running" -lt 8 ]; do
        try "$limit" "$display"
        seen+=("$outcome")
        if [ "$outcome" = "$enough" ]; then
            running=$((running + 1))
        else
            running=0
        fi
        limit=$((limit + 1024))
        [ "$limit" -lt 1048576 ] || fail "the program does not start well with 1 GiB"
    done
    echo "${display:-no display}, up to $((limit - 1024)) KiB:" \
        "$(printf '%s\n' "${seen[@]}" | sort | uniq -c | awk '{printf "%s %s; ", $2, $1}')"
}

outcome=
scan "" line
exec 3< <(exec Xvfb -displayfd 1 -nolisten tcp -screen 0 1024x768x24 2>/dev/null)
xvfb=$!
read -r -t 20 number <&3 || fail "Xvfb did not start"
scan ":$number" window
echo ok
