#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Two builds of the same commit give the same packages. The commit is cloned twice, into folders
# of different names and depths, and each clone is built and packed as a user would (a plain
# configure without SOURCE_DATE_EPOCH, then CPack), under its own umask, time zone and language:
#
#   first:  umask 0022, TZ=UTC,               LANG=C.UTF-8
#   second: umask 0077, TZ=Pacific/Kiritimati, LANG=tr_TR.UTF-8
#
# linux compares the Debian packages; windows compares hesap.exe, the zip and the installer,
# built against the Qt for Windows that the build uses (only Hesap is built again). On a
# difference it prints what diffoscope says, or without diffoscope the members that differ.
# Changes not committed are not built, and it says so.
#
# linux leaves the first build's package in OUTPUT_DIR, with the source archive of the commit
# and SHA256SUMS beside them.
#
# Usage: reproducible.sh linux SOURCE_DIR OUTPUT_DIR
#        reproducible.sh windows SOURCE_DIR OUTPUT_DIR QT_PREFIX QT_HOST_PATH QT_HOST_PATH_CMAKE_DIR
set -euo pipefail
platform=$1 source=$2 output=$3
shift 3

source "$(dirname "$0")/scriptlib.sh"
require_tools git cmake cpack ninja cmp sha256sum
case $platform in
linux) require_tools dpkg-deb ;;
windows) require_tools makensis unzip ;;
*) fail "no platform $platform" ;;
esac
git -C "$source" rev-parse --git-dir >/dev/null 2>&1 || {
    echo "not a git checkout: no commit to build twice"
    exit 77
}
commit=$(git -C "$source" rev-parse HEAD)
if [ -n "$(git -C "$source" status --porcelain --untracked-files=no)" ]; then
    echo "note: the checkout has changes that are not committed; built: the commit $commit"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# tr_TR.UTF-8, made here from the system's locale sources (Debian's locales package) where the
# system has not made it.
language=tr_TR.UTF-8
locale_path=
if ! locale -a 2>/dev/null | grep -qix 'tr_TR\.utf-\?8'; then
    mkdir -p "$work/locale"
    if localedef -i tr_TR -f UTF-8 "$work/locale/$language" >/dev/null 2>&1; then
        locale_path=$work/locale
    else
        echo "note: no tr_TR locale here, nor its sources: LANG=$language falls back to C"
    fi
fi

configure_arguments=(-DBUILD_TESTING=OFF)
generators=DEB
if [ "$platform" = windows ]; then
    qt=$1 host=$2 host_cmake=$3
    configure_arguments+=(-DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake -DCMAKE_FIND_ROOT_PATH="$qt"
                          -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH="$host"
                          -DQT_HOST_PATH_CMAKE_DIR="$host_cmake")
    generators="ZIP;NSIS"
fi

# build SIDE CLONE UMASK TZ LANG: clones the commit into CLONE and builds and packs it into
# $work/SIDE, as the side's user and settings.
build() {
    local side=$1 clone=$2 mask=$3 zone=$4 lang=$5
    echo "== $side build: umask $mask, TZ=$zone, LANG=$lang, in .../$(basename "$(dirname "$clone")")/$(basename "$clone")"
    (
        umask "$mask"
        unset SOURCE_DATE_EPOCH LC_ALL LANGUAGE
        export TZ=$zone LANG=$lang
        [ -z "$locale_path" ] || [ "$lang" != "$language" ] || export LOCPATH=$locale_path
        mkdir -p "$(dirname "$clone")"
        git clone -q --no-hardlinks "$source" "$clone"
        git -C "$clone" checkout -q --detach "$commit"
        cd "$clone"
        cmake -S . -B build -G Ninja "${configure_arguments[@]}" >"$work/$side.log" 2>&1 &&
            cmake --build build >>"$work/$side.log" 2>&1 &&
            cpack --config build/CPackConfig.cmake -G "$generators" -B "$work/$side" \
                >>"$work/$side.log" 2>&1
    ) || { tail -40 "$work/$side.log"; fail "the $side build failed"; }
    rm -rf "$work/$side/_CPack_Packages"
}
build first "$work/one/hesap" 0022 UTC C.UTF-8
build second "$work/two/deeper/elsewhere" 0077 Pacific/Kiritimati "$language"

# members FILE: what FILE holds, one line per member with its mode, owner, size and time, and
# each member unpacked under FILE.d/.
members() {
    local file=$1
    mkdir -p "$file.d"
    case $file in
    *.deb)
        ar t "$file"
        (cd "$file.d" && ar x "$file")
        mkdir "$file.d/control" "$file.d/data"
        tar -xf "$file.d"/control.tar.* -C "$file.d/control"
        tar -xf "$file.d"/data.tar.* -C "$file.d/data"
        echo "-- control:"
        tar -tvf "$file.d"/control.tar.* --full-time
        echo "-- data:"
        tar -tvf "$file.d"/data.tar.* --full-time
        ;;
    *.zip)
        unzip -Z -l -T "$file" | sed 1d
        unzip -q -d "$file.d" "$file"
        ;;
    *.exe)
        if command -v 7z >/dev/null; then
            7z l -slt "$file" | sed -n '/^----------$/,$p' |
                awk -F' = ' '$1 == "Path" { if (line) print line; line = $2 }
                             $1 ~ /^(Size|Modified|CRC)$/ { line = line "  " $1 " " $2 }
                             END { if (line) print line }'
            7z x -y -o"$file.d" "$file" >/dev/null
        else
            echo "(7z is not installed: the files inside are not listed)"
        fi
        ;;
    esac
}

# compare NAME: the two builds' NAME must be the same bytes.
differences=0
compare() {
    local name=$1 one=$work/first/$1 two=$work/second/$1
    [ -f "$one" ] || fail "the first build made no $name: $(ls "$work/first")"
    [ -f "$two" ] || fail "the second build made no $name: $(ls "$work/second")"
    if cmp -s "$one" "$two"; then
        echo "same: $name ($(stat -c %s "$one") bytes, sha256 $(sha256sum "$one" | cut -c1-16)...)"
        return
    fi
    differences=$((differences + 1))
    echo "DIFFERENT: $name ($(stat -c %s "$one") and $(stat -c %s "$two") bytes)"
    if command -v diffoscope >/dev/null; then
        diffoscope --no-progress --text - "$one" "$two" 2>&1 | head -300 || true
        # diffoscope cannot look into an installer: the files in it, from 7z.
        [[ $name != *.exe ]] || ! command -v 7z >/dev/null || {
            members "$one" >"$work/one.list" 2>&1 || true
            members "$two" >"$work/two.list" 2>&1 || true
            echo "the installer's files (7z):"
            diff "$work/one.list" "$work/two.list" | head -100 || true
        }
        return
    fi
    echo "(diffoscope is not installed: the members that differ)"
    members "$one" >"$work/one.list" 2>&1 || true
    members "$two" >"$work/two.list" 2>&1 || true
    diff "$work/one.list" "$work/two.list" | head -100 || true
    if [ -d "$one.d" ] && [ -d "$two.d" ]; then
        diff -rq "$one.d" "$two.d" | sed "s|$work/||g" | head -100 || true
    fi
    # A file with no members (hesap.exe), or members that compare the same: where the bytes part.
    echo "first differing bytes (offset, octal):"
    cmp -l "$one" "$two" 2>/dev/null | head -8 || true
}

if [ "$platform" = linux ]; then
    deb=$(cd "$work/first" && ls ./*.deb | head -1)
    compare "${deb#./}"
else
    package=$(cd "$work/first" && ls ./*.zip | head -1)
    package=$(basename "$package" .zip)
    for built in "$work/first" "$work/second"; do
        unzip -q -o -j -d "$built/program" "$built/$package.zip" "$package/hesap.exe"
        mv "$built/program/hesap.exe" "$built/hesap.exe"
        rmdir "$built/program"
    done
    compare hesap.exe
    compare "$package.zip"
    compare "$package.exe"
fi
[ "$differences" -eq 0 ] || fail "$differences of the packages differ between the two builds"

if [ "$platform" = linux ]; then
    # The package, the source it was built from, and their checksums.
    rm -rf "$output"
    mkdir -p "$output"
    cp "$work/first/${deb#./}" "$output/"
    version=$(dpkg-deb --field "$output/${deb#./}" Version)
    prefix=hesap-${version%-*}-source
    git -C "$source" archive --format=tar.gz --prefix="$prefix/" -o "$output/$prefix.tar.gz" "$commit"
    (cd "$output" && sha256sum -- *.deb *.tar.gz >SHA256SUMS)
    echo "left in $output: $(ls "$output" | tr '\n' ' ')"
fi
echo "the two builds of $commit are the same"
