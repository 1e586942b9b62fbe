#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Builds the Windows packages with CPack into one folder: the portable zip and the NSIS installer,
# and beside them the sources they were built from: Hesap's commit (git archive) and the Debian
# source package of the Qt in them with the options it was built with. The zip holds one folder
# named like it, with hesap.exe at its top and licences/ beside it: the licence texts and the
# third-party notices, which must name every component and every DLL the package brings, and
# where each source is (notices.py holds them against the package and the Qt source archive).
# SHA256SUMS beside them lists them all. The installer's generated script is kept in the build
# folder for the installer test.
# Usage: packages.sh BUILD_DIR PACKAGES_DIR PACKAGE_FILE_NAME SOURCE_DIR VERSION QT_SOURCE_PACKAGE
#                    QT_LEFT_OUT
set -euo pipefail
build=$1 packages=$2 name=$3 source=$4 version=$5 qt_source=$6 left_out=$7

source "$(dirname "$0")/../scriptlib.sh"
require_tools cpack makensis unzip git tar

rm -rf "$packages"
cpack --config "$build/CPackConfig.cmake" -B "$packages" >"$build/cpack.log" ||
    { cat "$build/cpack.log"; fail "CPack failed"; }
cp "$packages/_CPack_Packages/win32/NSIS/project.nsi" "$build/installer.nsi"
rm -rf "$packages/_CPack_Packages"
for file in "$name.zip" "$name.exe"; do
    [ -f "$packages/$file" ] || fail "no $file; CPack made: $(ls "$packages")"
done
listing=$(unzip -Z1 "$packages/$name.zip")
grep -qx "$name/hesap.exe" <<<"$listing" || fail "the zip has no $name/hesap.exe"
outside=$(grep -v "^$name/" <<<"$listing" || true)
[ -z "$outside" ] || fail "the zip holds files outside $name/: $outside"

# The licences: each file, and what it must name.
licence() { unzip -p "$packages/$name.zip" "$name/licences/$1"; }
expect_licence() {
    local file=$1 text
    shift
    grep -qx "$name/licences/$file" <<<"$listing" || fail "the zip has no licences/$file"
    text=$(licence "$file")
    for says in "$@"; do
        grep -qiF -- "$says" <<<"$text" || fail "licences/$file does not name $says"
    done
}
expect_licence Hesap.txt "GPL-3.0-or-later"
expect_licence GPL-3.txt "GNU GENERAL PUBLIC LICENSE" "Version 3, 29 June 2007"
expect_licence LGPL-3.txt "GNU LESSER GENERAL PUBLIC LICENSE" "Version 3, 29 June 2007"
expect_licence AGPL-3.txt "GNU AFFERO GENERAL PUBLIC LICENSE" "Version 3, 19 November 2007"
expect_licence Z003-font.txt "urw-base35" "As a special exception"
# Qt's bundled libraries that its DLLs carry, with a line of each one's own licence, and the
# MinGW runtime's.
expect_licence THIRD-PARTY-NOTICES.txt "Qt 6" \
    "(Qt: freetype)" "The FreeType Project LICENSE" \
    "(Qt: harfbuzz-ng)" "HarfBuzz is licensed under the so-called" \
    "(Qt: pcre2)" "PCRE2 LICENCE" \
    "(Qt: libpng)" "PNG Reference Library License" \
    "(Qt: zlib)" "Jean-loup Gailly" \
    "(Qt: doubleconversion)" "(Qt: md4c)" "(Qt: tinycbor)" "(Qt: unicode-character-database)" \
    "GCC RUNTIME LIBRARY EXCEPTION" "Version 3.1, 31 March 2009" \
    "winpthreads" "Lockless Inc."
notices=$(licence THIRD-PARTY-NOTICES.txt)
# Nothing that is not in the DLLs: Qt's parts for other systems or modules that are not built.
for absent in "(Qt: libjpeg)" "(Qt: forkfd)" "(Qt: psl)" "(Qt: Vulkan" "(Qt: valgrind)"; do
    ! grep -qiF -- "$absent" <<<"$notices" || fail "the notices name $absent, which is not built in"
done
# shellcheck disable=SC2013 # the package's DLL names hold no blank
for dll in $(grep -i '\.dll$' <<<"$listing" | sed "s|^$name/||"); do
    grep -qF -- "$dll" <<<"$notices" || fail "the notices do not name $dll"
done

# The sources, beside the packages.
prefix=hesap-$version-source
git -C "$source" archive --format=tar.gz --prefix="$prefix/" -o "$packages/$prefix.tar.gz" HEAD
archived=$(tar -tzf "$packages/$prefix.tar.gz")
grep -qx "$prefix/LICENSE" <<<"$archived" || fail "$prefix.tar.gz has no LICENSE"
dsc=$(ls "$qt_source"/qt6-base_*.dsc 2>/dev/null | head -1)
[ -n "$dsc" ] || fail "no Debian source package of Qt in $qt_source (tools/windows/build-qt keeps it)"
qt_name=$(basename "$dsc" .dsc)
qt_name=qt-for-windows-source-${qt_name/_/-}
tar -C "$(dirname "$qt_source")" --transform "s|^$(basename "$qt_source")|$qt_name|" \
    --exclude=.complete -cf "$packages/$qt_name.tar" "$(basename "$qt_source")"
archived=$(tar -tf "$packages/$qt_name.tar")
for file in .dsc .orig.tar.xz .debian.tar.xz build-options.txt cmake-options.txt \
    mingw-i686.cmake; do
    grep -q -- "^$qt_name/[^/]*$file\$" <<<"$archived" || fail "$qt_name.tar has no *$file"
done
grep -q -- "^$qt_name/translations/qt6-translations_.*\.dsc\$" <<<"$archived" ||
    grep -qxF -- "$qt_name/translations/README.txt" <<<"$archived" ||
    fail "$qt_name.tar names no source package of Qt's Turkish translation in translations/"
grep -q "SOURCE_DATE_EPOCH" <(tar -xOf "$packages/$qt_name.tar" "$qt_name/build-options.txt") ||
    fail "build-options.txt does not say how SOURCE_DATE_EPOCH was set"

# Every notice, held against the package and the sources beside it.
/usr/bin/python3 "$(dirname "$0")/notices.py" "$packages/$name.zip" "$name" \
    "$packages/$qt_name.tar" "$left_out" "$packages/$prefix.tar.gz"

(cd "$packages" && sha256sum -- "$name.zip" "$name.exe" "$prefix.tar.gz" "$qt_name.tar" \
    >SHA256SUMS)

echo "$(ls "$packages" | tr '\n' ' ')in $packages"
grep -v '/$' <<<"$listing" | sed 's/^/  /'
