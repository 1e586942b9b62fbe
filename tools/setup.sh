# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# shellcheck shell=bash
# Sourced by ./run and ./test: installs the Debian packages that are missing, then configures and
# builds into build/. Set HESAP_PACKAGES before sourcing to name more packages than the build needs.

set -euo pipefail

# What the build needs (fontconfig's headers: the program reads its configuration ahead of Qt),
# and what the program loads at run time: its faces and Qt's Turkish texts.
build_packages=(cmake ninja-build g++ qt6-base-dev libfontconfig-dev fonts-liberation2
                fonts-urw-base35 qt6-translations-l10n)

install_missing() {
    local missing=() package
    for package in "$@"; do
        dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    # Another apt-get at work on this machine is waited for, not failed on.
    local wait=(-o DPkg::Lock::Timeout=600)
    "${sudo[@]}" apt-get "${wait[@]}" update -q
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -q \
        --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [CMAKE ARGUMENTS...]
configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir"
}

cd "$(dirname "${BASH_SOURCE[0]}")/.."
install_missing "${build_packages[@]}" ${HESAP_PACKAGES[@]+"${HESAP_PACKAGES[@]}"}
