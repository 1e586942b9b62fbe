#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Builds the Debian package with CPack, inspects it with dpkg-deb and lintian, which must find no
# error and no warning, renders both manual pages with man, which must not warn, unpacks it into a
# scratch root and starts the unpacked program on the offscreen platform: it must still run after
# two seconds.
# The program gets a PATH holding only the stand-ins, so that nothing it starts can power off.
# Usage: debian_package.sh BUILD_DIR APP_ID DEBIAN_VERSION STAND_INS_DIR
set -euo pipefail
build=$1 app_id=$2 version=$3 stand_ins=$4

source "$(dirname "$0")/scriptlib.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps file lintian man

work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null
deb=$work/out/hesap_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); CPack made: $(ls "$work/out")"

[ "$(dpkg-deb --field "$deb" Package)" = hesap ] || fail "wrong package name"
[ "$(dpkg-deb --field "$deb" Version)" = "$version" ] || fail "wrong version"
depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
# The font packages are named by hand, the libraries found by dpkg-shlibdeps.
for package in fonts-liberation2 fonts-urw-base35 qt6-translations-l10n libqt6widgets6 libc6; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package"
done
[ "$(dpkg-deb --field "$deb" Recommends)" = qt6-wayland ] || fail "Recommends is not qt6-wayland"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $6 }')
for path in bin/hesap share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
    share/icons/hicolor/16x16/apps/hesap.png share/icons/hicolor/32x32/apps/hesap.png \
    share/icons/hicolor/scalable/apps/hesap.svg; do
    grep -qx "./usr/$path" <<<"$contents" || fail "the package lacks /usr/$path"
done
outside=$(grep -v '^\./usr/' <<<"$contents" || true)
[ -z "$outside" ] || fail "the package installs outside /usr: $outside"

# Debian's checker: informational tags (I:, P:) may stay, errors and warnings may not.
# Its status is 1 when it finds an error, higher when it could not check at all.
status=0
lintian --display-info "$deb" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
[ "$status" -le 1 ] || fail "lintian could not check the package (status $status)"
! grep -q '^[EW]: ' "$work/lintian.log" || fail "lintian reports errors or warnings"

dpkg-deb -x "$deb" "$work/root"
doc=$work/root/usr/share/doc/hesap
head -1 "$doc/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable format"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "the copyright file does not name the GPL-3+"
zcat "$doc/changelog.Debian.gz" | head -1 | grep -q "^hesap ($version) " ||
    fail "changelog.Debian.gz has no $version entry"

# The manual pages: both render without a warning and both name what the program reads.
for page in man/man1/hesap.1.gz man/tr/man1/hesap.1.gz; do
    path=$work/root/usr/share/$page
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$path" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: man warns: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$path" 2>/dev/null)
    for word in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM PATH LANG systemctl "pencere açılamadı" \
        "Emin misiniz?" 4096 Topla Böl Temizle Hakkında Çıkış "Bilgisayarı Kapat" \
        "Bilgisayarı Yeniden Başlat"; do
        grep -qwF -- "$word" <<<"$text" || fail "$page does not mention $word"
    done
done
echo "lintian: no errors or warnings; both manual pages render cleanly"
program=$work/root/usr/bin/hesap
file "$program" | grep -q 'ELF .* executable' || fail "/usr/bin/hesap is not an executable"
PATH=$stand_ins QT_QPA_PLATFORM=offscreen "$program" &
pid=$!
sleep 2
kill -0 "$pid" 2>/dev/null || {
    wait "$pid" && status=0 || status=$?
    pid=
    fail "the unpacked hesap ended within two seconds (status $status)"
}
kill "$pid"
wait "$pid" && status=0 || status=$?
pid=
# 128 + SIGTERM: it ran until stopped.
[ "$status" -eq 143 ] || fail "the unpacked hesap ended with status $status, not by the signal"
echo "package $(basename "$deb") is complete and its program starts"
