#!/usr/bin/env bash
# Builds the Windows packages with CPack into one folder: the portable zip and the NSIS installer.
# The zip holds one folder named like it, with hesap.exe at its top.
# Usage: packages.sh BUILD_DIR PACKAGES_DIR PACKAGE_FILE_NAME
set -euo pipefail
build=$1 packages=$2 name=$3

source "$(dirname "$0")/../scriptlib.sh"
require_tools cpack makensis unzip

rm -rf "$packages"
cpack --config "$build/CPackConfig.cmake" -B "$packages" >"$build/cpack.log" ||
    { cat "$build/cpack.log"; fail "CPack failed"; }
rm -rf "$packages/_CPack_Packages"
for file in "$name.zip" "$name.exe"; do
    [ -f "$packages/$file" ] || fail "no $file; CPack made: $(ls "$packages")"
done
listing=$(unzip -Z1 "$packages/$name.zip")
grep -qx "$name/hesap.exe" <<<"$listing" || fail "the zip has no $name/hesap.exe"
outside=$(grep -v "^$name/" <<<"$listing" || true)
[ -z "$outside" ] || fail "the zip holds files outside $name/: $outside"
echo "$(ls "$packages" | tr '\n' ' ')in $packages"
grep -v '/$' <<<"$listing" | sed 's/^/  /'
