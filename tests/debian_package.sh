#!/usr/bin/env bash
# Builds the Debian package with CPack, inspects it with dpkg-deb, unpacks it into a scratch root
# and starts the unpacked program on the offscreen platform: it must still run after two seconds.
# The program gets a PATH holding only the stand-ins, so that nothing it starts can power off.
# Usage: debian_package.sh BUILD_DIR APP_ID DEBIAN_VERSION STAND_INS_DIR
set -euo pipefail
build=$1 app_id=$2 version=$3 stand_ins=$4

source "$(dirname "$0")/scriptlib.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps file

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

dpkg-deb -x "$deb" "$work/root"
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
