# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# shellcheck shell=bash
# Sourced by ./run, ./test and tools/windows/test: installs the Debian packages that are missing,
# then configures and builds. Set HESAP_PACKAGES before sourcing to name more packages than the
# build needs, and HESAP_ARCHITECTURES to name the foreign architectures their names ask for.
#
# Packages are installed as root, or through sudo. Where one is missing and there is neither, one
# line says what to run as root, and the script ends with status 1 before it builds anything; a
# user who has every package needs neither.

set -euo pipefail

# What the build needs (fontconfig's headers: the program reads its configuration ahead of Qt),
# what the program loads at run time (its faces and Qt's Turkish texts), and what CPack needs to
# make the Debian package of the build: dpkg-shlibdeps (dpkg-dev), which names the libraries the
# package depends on, and file, with which CPack tells the programs to give it.
build_packages=(cmake ninja-build g++ qt6-base-dev libfontconfig-dev fonts-liberation2
                fonts-urw-base35 qt6-translations-l10n dpkg-dev file)

install_missing() {
    local missing=() architectures=() package architecture
    for architecture in ${HESAP_ARCHITECTURES[@]+"${HESAP_ARCHITECTURES[@]}"}; do
        dpkg --print-foreign-architectures | grep -qxF "$architecture" ||
            architectures+=("$architecture")
    done
    for package in "$@"; do
        dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed ||
            missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    # What root runs: a new architecture needs a fresh package list, whatever is installed.
    local steps=()
    for architecture in ${architectures[@]+"${architectures[@]}"}; do
        steps+=("dpkg --add-architecture $architecture")
    done
    ((${#architectures[@]})) && steps+=("apt-get update")
    steps+=("apt-get install --no-install-recommends ${missing[*]}")
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null; then
            local line=${steps[0]} step
            for step in "${steps[@]:1}"; do
                line+=" && $step"
            done
            echo "Missing packages; as root, run: $line" >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    for architecture in ${architectures[@]+"${architectures[@]}"}; do
        "${sudo[@]}" dpkg --add-architecture "$architecture"
    done
    # Another apt-get at work on this machine is waited for, not failed on. sudo would drop a
    # variable set before it: env sets it for apt-get itself.
    local apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get
                   -o DPkg::Lock::Timeout=600 -q)
    "${apt_get[@]}" update
    "${apt_get[@]}" install -y --no-install-recommends "${missing[@]}"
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
