#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# Builds the Debian package with CPack, inspects it with dpkg-deb and lintian, which must find no
# error, no warning and no hardening tag, checks its modes, renders both manual pages with man,
# which must not warn, unpacks it into a scratch root, checks the program with hardening-check,
# and starts the unpacked program on the offscreen platform: it must still run after two seconds.
# The program gets a PATH holding only the stand-ins, so that nothing it starts can power off.
# Usage: debian_package.sh BUILD_DIR APP_ID DEBIAN_VERSION STAND_INS_DIR
set -euo pipefail
build=$1 app_id=$2 version=$3 stand_ins=$4

source "$(dirname "$0")/scriptlib.sh"
require_tools cpack dpkg-deb dpkg-shlibdeps file lintian man hardening-check ninja readelf nm python3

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
# The modes are Debian's, whatever the umask of the build: folders and programs 0755, the rest 0644.
odd=$(dpkg-deb --contents "$deb" | awk '
    $1 ~ /^d/ && $1 != "drwxr-xr-x" { print }
    $1 ~ /^-/ && $1 != "-rw-r--r--" && !($1 == "-rwxr-xr-x" && $6 == "./usr/bin/hesap") { print }')
[ -z "$odd" ] || fail "modes other than 0755 for folders and the program and 0644 for files: $odd"

# Debian's checker: informational tags (I:, P:) may stay, errors and warnings may not.
# Its status is 1 when it finds an error, higher when it could not check at all.
status=0
lintian --display-info "$deb" >"$work/lintian.log" 2>&1 || status=$?
cat "$work/lintian.log"
[ "$status" -le 1 ] || fail "lintian could not check the package (status $status)"
! grep -q '^[EW]: ' "$work/lintian.log" || fail "lintian reports errors or warnings"
! grep -q ' hardening-' "$work/lintian.log" || fail "lintian reports a hardening tag"

dpkg-deb -x "$deb" "$work/root"
doc=$work/root/usr/share/doc/hesap
head -1 "$doc/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in Debian's machine-readable format"
grep -qx 'License: GPL-3+' "$doc/copyright" || fail "the copyright file does not name the GPL-3+"
zcat "$doc/changelog.Debian.gz" | head -1 | grep -q "^hesap ($version) " ||
    fail "changelog.Debian.gz has no $version entry"

# The manual pages: both render without a warning and both name what the program reads, and every
# button of the tests' design of the window by its caption.
mapfile -t captions < <(python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
from harness import design
print("\n".join(button.caption for button in design.BUTTONS))' "$(dirname "$0")")
((${#captions[@]} > 0)) || fail "no button captions read from the design"
for page in man/man1/hesap.1.gz man/tr/man1/hesap.1.gz; do
    path=$work/root/usr/share/$page
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$path" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: man warns: $warnings"
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$path" 2>/dev/null)
    for word in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM PATH LANG systemctl "pencere açılamadı" \
        "Emin misiniz?" 4096 "${captions[@]}"; do
        grep -qwF -- "$word" <<<"$text" || fail "$page does not mention $word"
    done
done
echo "lintian: no errors or warnings; both manual pages render cleanly"
program=$work/root/usr/bin/hesap
file "$program" | grep -q 'ELF .* executable' || fail "/usr/bin/hesap is not an executable"

# Hardening: every line of hardening-check says yes, or is one of the answers explained here,
# each with a check that the explanation holds for this build.
# The commands that built the program, as Ninja ran them (without the launcher in front).
commands=$(ninja -C "$build" -t commands hesap | sed 's|"[^"]*/with-source-date-epoch" [0-9]* ||g')
compiles=$(grep -E ' -c [^ ]+\.cpp$' <<<"$commands" || true)
[ -n "$compiles" ] || fail "no compile commands of hesap in $build (a Ninja build is needed)"
every_compile_has() {
    local missing
    missing=$(grep -vE -- " $1( |$)" <<<"$compiles" | sed 's/.* -c //' || true)
    [ -z "$missing" ] || fail "compiled without $1: $missing"
}
# probe_object SOURCE OBJECT: compiles SOURCE as Hesap's main.cpp was compiled.
probe_object() {
    local command
    command=$(grep -m1 ' -c [^ ]*/shell/main\.cpp$' <<<"$compiles") || fail "no compile of main.cpp"
    command=$(sed -E 's/ -MD -MT [^ ]+ -MF [^ ]+//; s/ -o [^ ]+ -c [^ ]+$//' <<<"$command")
    bash -c "$command -o '$2' -c '$1'" || fail "the probe does not compile as main.cpp did"
}
# The sanitizers' build is no package anyone ships, and goes without _FORTIFY_SOURCE.
if readelf -d "$program" | grep -q 'NEEDED.*libasan'; then
    echo "a sanitizers' build: its hardening is not checked"
    : >"$work/hardening.log"
else
    hardening-check --verbose "$program" >"$work/hardening.log" 2>&1 || true
    cat "$work/hardening.log"
fi
while IFS= read -r line; do
    name=${line%%:*} answer=${line#*: }
    name=${name# }
    case $name:$answer in
    *:yes*) ;;
    "Fortify Source functions:no, only unprotected functions found!")
        # _FORTIFY_SOURCE turns a copy into its checked form only where the compiler knows the
        # size of the destination; the program's memcpy and memmove copy into memory whose size
        # it cannot know (the heap buffers of Qt's and the standard library's containers), so
        # nothing is left to protect. Shown: every file was compiled with it, and a copy into a
        # buffer of known size, compiled the same way, calls the checked __memcpy_chk.
        every_compile_has "-D_FORTIFY_SOURCE=[1-3]"
        printf '%s\n' '#include <cstring>' 'char buffer[16];' \
            'void fill(const char *text, std::size_t size) { std::memcpy(buffer, text, size); }' \
            >"$work/fortify.cpp"
        probe_object "$work/fortify.cpp" "$work/fortify.o"
        nm -u "$work/fortify.o" | grep -qw __memcpy_chk ||
            fail "fortify: a copy of unknown size into a buffer of known size is not checked"
        echo "fortify: nothing to protect; every file was compiled with _FORTIFY_SOURCE," \
            "which checks a copy into a buffer of known size"
        ;;
    "Stack clash protection:unknown, no -fstack-clash-protection instructions found")
        # The probes go only into functions whose frame is larger than a page, and the program
        # has none. Shown: every file was compiled with the protection.
        every_compile_has -fstack-clash-protection
        echo "stack clash: every file was compiled with -fstack-clash-protection; no frame needs a probe"
        ;;
    "Control flow integrity:no, not found!")
        # The linker marks a program as protected only when every object it links is marked,
        # the C library's start files among them, and Debian 12's and 13's are not. Shown: every object
        # and archive of Hesap's own is marked, and an empty program linked by the same compiler
        # with -fcf-protection is not.
        every_compile_has -fcf-protection
        for object in $(tail -1 <<<"$commands" | grep -oE '[^ ]+\.(o|a)( |$)'); do
            [ "${object#/}" != "$object" ] || object=$build/$object
            readelf -n "$object" | grep -q 'x86 feature: IBT, SHSTK' ||
                fail "control flow: $object is not marked IBT, SHSTK"
        done
        echo 'int main() { return 0; }' >"$work/cet.cpp"
        compiler=$(grep -m1 -oE '^[^ ]+' <<<"$compiles")
        "$compiler" -fcf-protection -Wl,-z,cet-report=warning "$work/cet.cpp" -o "$work/cet" \
            2>"$work/cet.log" || fail "the empty program does not link"
        ! readelf -n "$work/cet" | grep -q 'x86 feature: IBT, SHSTK' ||
            fail "control flow: an empty program is marked, so Hesap's link loses the marking"
        echo "control flow: Hesap's objects are marked; the toolchain's start files are not:"
        sed 's/^/  /' "$work/cet.log"
        ;;
    "Branch Protection:no, not found!")
        # BTI and PAC are ARM's: on x86, -fcf-protection (above) is their counterpart.
        readelf -h "$program" | grep -q 'Machine:.*AArch64' && fail "hardening-check: $name: $answer"
        echo "branch protection: ARM's, and this program is not for ARM"
        ;;
    *) fail "hardening-check: $name: $answer" ;;
    esac
done < <(grep -E '^ [A-Z].*: ' "$work/hardening.log")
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
