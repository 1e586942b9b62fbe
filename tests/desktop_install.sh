#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Installs the build into a scratch root and checks what a desktop needs from it: the menu entry
# and the AppStream metadata pass Debian's validators, and the entry's icon and command are there.
# Usage: desktop_install.sh BUILD_DIR APP_ID DISPLAY_VERSION
set -euo pipefail
build=$1 app_id=$2 display_version=$3

source "$(dirname "$0")/scriptlib.sh"
require_tools desktop-file-validate appstreamcli file

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share
desktop=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml

desktop-file-validate "$desktop"
appstreamcli validate --no-net "$metainfo"
appstreamcli validate-tree --no-net "$root"

exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_name" ] || fail "the entry runs $exec_name, which is not installed"
icon=$(sed -n 's/^Icon=//p' "$desktop")
hicolor=$share/icons/hicolor
for size in 16 32; do
    file "$hicolor/${size}x$size/apps/$icon.png" | grep -q "PNG image data, $size x $size, .*RGBA" ||
        fail "no $size x $size icon with transparency named $icon"
done
file "$hicolor/scalable/apps/$icon.svg" | grep -q 'SVG' || fail "no scalable icon named $icon"

grep -q "<release version=\"$display_version\"" "$metainfo" ||
    fail "the metadata's release is not $display_version"
echo "installed tree is complete and valid"
