#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Signing: makes a throwaway self-signed code-signing certificate, packs the zip and the installer
# with it (HESAP_SIGN_PKCS12 and HESAP_SIGN_PASSWORD, as a release would), and checks that
#   - osslsigncode verifies the signatures of hesap.exe, in the zip and in the installer, and of
#     the installer, against that certificate;
#   - the signed files are reproducible apart from their signatures: the signature taken from the
#     signed hesap.exe and attached to the hesap.exe built unsigned gives the signed one, and
#     CPack run again with the signatures taken from the signed files (HESAP_SIGN_ATTACH) gives
#     the same zip and installer, byte for byte;
#   - the signed program still runs: unzipped, under Wine, its window maps as Form1 (it is then
#     ended; nothing is clicked).
# Runs inside tests/wine/session, whose system folder holds the recording shutdown.exe.
# Usage: signing.sh BUILD_DIR PACKAGE_FILE_NAME UNSIGNED_PACKAGES_DIR
set -euo pipefail
build=$1 name=$2 unsigned=$3

source "$(dirname "$0")/../scriptlib.sh"
require_tools osslsigncode openssl cpack unzip 7z xdotool wine cmp
[ -n "${HESAP_WINE_SESSION:-}" ] && [ "$HESAP_WINE_SESSION" = "${WINEPREFIX:-}" ] ||
    fail "run inside tests/wine/session (./test windows starts one)"

work=$(mktemp -d)
pid=
cleanup() {
    [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The certificate: a key and a self-signed certificate for code signing, valid for a day, in a
# PKCS#12 file under a password of its own.
umask 077
password=$(head -c 18 /dev/urandom | base64)
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/certificate.pem" \
    -days 1 -subj "/CN=Hesap throwaway signing test" -addext "extendedKeyUsage=codeSigning" \
    2>/dev/null
printf '%s' "$password" >"$work/password"
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/certificate.pem" -out "$work/signing.p12" \
    -passout "file:$work/password"
umask 022

HESAP_SIGN_PKCS12=$work/signing.p12 HESAP_SIGN_PASSWORD=$password \
    cpack --config "$build/CPackConfig.cmake" -B "$work/signed" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "CPack could not pack signed"; }
grep -q "Signed .*hesap\.exe" "$work/cpack.log" || fail "CPack signed no hesap.exe"

verify() {
    local file=$1 what=$2
    osslsigncode verify -CAfile "$work/certificate.pem" -in "$file" >"$work/verify.log" 2>&1 ||
        { cat "$work/verify.log"; fail "$what: the signature does not verify"; }
    grep -q "Hesap throwaway signing test" "$work/verify.log" ||
        { cat "$work/verify.log"; fail "$what is not signed with the test's certificate"; }
    echo "signed and verified: $what"
}
unzip -q -d "$work/zip" "$work/signed/$name.zip"
verify "$work/zip/$name/hesap.exe" "hesap.exe in the zip"
verify "$work/signed/$name.exe" "the installer"
7z x -y -o"$work/installer" "$work/signed/$name.exe" hesap.exe >/dev/null
verify "$work/installer/hesap.exe" "hesap.exe in the installer"
cmp -s "$work/zip/$name/hesap.exe" "$work/installer/hesap.exe" ||
    fail "the zip and the installer hold different signed hesap.exe"

# Reproducible apart from the signatures.
mkdir "$work/signatures"
osslsigncode extract-signature -in "$work/zip/$name/hesap.exe" \
    -out "$work/signatures/hesap.exe.sig" >/dev/null
osslsigncode extract-signature -in "$work/signed/$name.exe" \
    -out "$work/signatures/$name.exe.sig" >/dev/null
unzip -q -d "$work/unsigned" "$unsigned/$name.zip" "$name/hesap.exe"
osslsigncode attach-signature -sigin "$work/signatures/hesap.exe.sig" \
    -CAfile "$work/certificate.pem" -in "$work/unsigned/$name/hesap.exe" \
    -out "$work/attached.exe" >/dev/null || fail "the signature does not attach to the unsigned hesap.exe"
cmp -s "$work/attached.exe" "$work/zip/$name/hesap.exe" ||
    fail "the unsigned hesap.exe with the signature attached is not the signed one"
HESAP_SIGN_ATTACH=$work/signatures HESAP_SIGN_CAFILE=$work/certificate.pem \
    cpack --config "$build/CPackConfig.cmake" -B "$work/again" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "CPack could not pack with the signatures attached"; }
for package in "$name.zip" "$name.exe"; do
    cmp -s "$work/again/$package" "$work/signed/$package" ||
        fail "$package packed again with the signatures attached is not the signed one"
done
echo "reproducible apart from the signatures: hesap.exe, the zip and the installer"

# The signed program runs: its window maps.
wine "$work/zip/$name/hesap.exe" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 600); do
    xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1 && break
    kill -0 "$pid" 2>/dev/null || { pid=; fail "the signed hesap.exe ended before its window mapped"; }
    sleep 0.1
done
xdotool search --onlyvisible --name '^Form1$' >/dev/null 2>&1 ||
    fail "the signed hesap.exe mapped no window within a minute"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=
echo "the signed hesap.exe runs: its window mapped"
