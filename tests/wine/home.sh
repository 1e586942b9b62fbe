#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# The Windows tests touch nothing outside their session: tests/wine/session gives every program of
# the run an empty home folder of its own, and this, run after all the other tests, requires it
# still empty. Wine writes there what would otherwise land in the user's home: the menu entries and
# icons of every shortcut an installer makes (winemenubuilder, which the session turns off), and
# the links from the prefix's user folders into the home's.
set -euo pipefail
source "$(dirname "$0")/../scriptlib.sh"
[ -n "${HESAP_WINE_HOME:-}" ] && [ "${HOME:-}" = "$HESAP_WINE_HOME" ] ||
    fail "run inside tests/wine/session (./test windows starts one), which gives the run its home"
# The files it gained, or else the folders.
list() { (cd "$HOME" && find . -mindepth 1 "$@" | sed 's|^\./||' | sort); }
found=$(list ! -type d)
[ -n "$found" ] || found=$(list)
[ -z "$found" ] || fail "the run wrote into the home folder: $(head -20 <<<"$found" | paste -sd '|')"
echo "the home folder the run was given is still empty"
