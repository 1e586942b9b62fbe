# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# shellcheck shell=bash
# The README, walked as a new user walks it: sourced by tools/debian-chroot, whose fresh tree is
# the user's machine ($machine, with the user, the checkout in ~/hesap and nothing of the build
# installed) and whose copy of it, as fresh, is a second machine ($work/other) that gets only the
# Debian package built on the first. It reads the README's own command blocks (```sh) and runs
# every command in them as written, as the user, where the README means it to run:
#
#   ./run                          on the machine, on a desktop of its own (tests/readme/desktop.py):
#                                  the window must show, and the program end when it is closed
#   sudo cmake --install build...  on the machine
#   cpack ...                      on the machine
#   sudo apt-get install ./...deb  on the second machine, which has no build dependency: then hesap
#                                  must start there (the end-to-end run, tests/e2e/e2e.py, against
#                                  the installed program) and `man hesap` show its page
#   sudo apt-get remove hesap      on the second machine: none of the package's files may be left
#   cd /usr/local && ...           on the machine: /usr/local must be as it was before the install,
#                                  empty folders included
#   ./test, ./test windows, ./test debian 13
#                                  not here: the legs of tools/debian-chroot and CI run them
#
# A command it does not know fails the walk, as does a README that lacks one of these. Before
# anything, with no sudo there and nothing installed, ./run and ./test must each say in one line
# what root is to run, and end with status 1 before building. walk_after_test, run once ./test has
# run on the machine, plants a warning in the source and runs ./run again, with no sudo: a user's
# build, which neither a warning nor the tests' settings stop, and which needs no root where
# every package is there.
# shellcheck disable=SC2154 # the variables are tools/debian-chroot's

# What the machines have beside a minimal Debian: what the desktop of ./run needs.
# shellcheck disable=SC2034 # tools/debian-chroot installs them
walk_packages=(xvfb xauth dbus-daemon at-spi2-core python3 python3-xlib)

walk_fail() {
    echo "FAIL: the README's walk: $*" >&2
    exit 1
}

# walk_commands README: each command of the README's ```sh blocks on a line: comments dropped,
# continued lines joined.
walk_commands() {
    awk '
        /^```sh$/ { inside = 1; next }
        /^```/ { inside = 0; next }
        !inside { next }
        {
            line = $0
            if (line ~ /^[ \t]*#/) next
            sub(/[ \t]+#.*$/, "", line)
            if (pending != "") { sub(/^[ \t]+/, "", line); line = pending " " line }
            if (line ~ /\\$/) { pending = substr(line, 1, length(line) - 1); next }
            pending = ""
            sub(/[ \t]+$/, "", line)
            if (line != "") print line
        }' "$1"
}

# walk_desktop TREE SCRIPT: the user runs the script on a desktop of its own, whose window must
# show and close.
walk_desktop() {
    as_user "$1" "python3 tests/readme/desktop.py 3600 bash -c $(printf %q "$2")"
}

# usr_local TREE: every path below /usr/local, with its type and mode.
usr_local() {
    (cd "$1/usr/local" && find . -printf '%y %m %p\n' | sort)
}

walk_no_sudo() {
    local command status line
    for command in ./run ./test; do
        status=0
        as_user "$machine" "$command" >"$work/walk.out" 2>"$work/walk.err" </dev/null || status=$?
        [ "$status" -eq 1 ] || walk_fail "$command with no sudo ended with status $status, not 1"
        [ ! -s "$work/walk.out" ] || walk_fail "$command with no sudo wrote: $(head -3 "$work/walk.out")"
        [ "$(wc -l <"$work/walk.err")" -eq 1 ] ||
            walk_fail "$command with no sudo wrote not one line: $(head -5 "$work/walk.err")"
        line=$(<"$work/walk.err")
        echo "$command, with no sudo: $line" >&2
        [[ $line = "Missing packages; as root, run: apt-get install --no-install-recommends "* ]] ||
            walk_fail "$command with no sudo did not name the apt-get line: $line"
        [ ! -e "$machine/home/$user/hesap/build" ] || walk_fail "$command with no sudo built"
        # What it names is what root can run: every package is there to install.
        as_root "$machine" bash -c "${line#*run: } --simulate" >/dev/null ||
            walk_fail "root cannot run what $command names"
    done
}

# The second machine, as fresh as the first was: the user, sudo and the checkout, read-only (the
# package to install is in it), but nothing that building needs.
walk_boot_other() {
    boot_tree "$other" sudo
    grant_sudo "$other"
    install -d -o "$uid" -g "$gid" "$other/home/$user/hesap"
    mount --bind "$machine/home/$user/hesap" "$other/home/$user/hesap"
    mount -o remount,bind,ro "$other/home/$user/hesap"
}

# After the package's install: hesap runs on the second machine as it runs on the first.
walk_installed() {
    local status=0
    as_user "$other" "hesap" >"$work/walk.out" 2>"$work/walk.err" </dev/null || status=$?
    [ "$status" -eq 1 ] && [ "$(wc -l <"$work/walk.err")" -eq 1 ] ||
        walk_fail "hesap with no display ended with status $status, writing: $(head -5 "$work/walk.err")"
    echo "hesap with no display: $(<"$work/walk.err")" >&2
    # shellcheck source=tests/e2e/packages.sh
    source "$machine/home/$user/hesap/tests/e2e/packages.sh"
    as_root "$other" apt-get -q -y install --no-install-recommends man-db "${e2e_packages[@]}" \
        >"$work/walk.out" 2>&1 || { cat "$work/walk.out" >&2; walk_fail "the end-to-end tools"; }
    local about=() line
    for line in NAME EMAIL WEB WEB2; do
        about+=("$(sed -n "s/^HESAP_ABOUT_$line:STRING=//p" "$machine/home/$user/hesap/build/CMakeCache.txt")")
    done
    as_user "$other" "python3 tests/e2e/e2e.py /usr/bin/hesap \$PWD/tests/stand-ins/systemctl \
        /usr/share/applications/org.example.Hesap.desktop $(printf '%q ' "${about[@]}")" ||
        walk_fail "the installed hesap failed the end-to-end run"
    # man hesap, in the user's language and in English.
    as_user "$other" "man hesap" | grep -qx "AD" || walk_fail "man hesap shows no Turkish page"
    as_user "$other" "man hesap" LANG=C.UTF-8 | grep -qx "NAME" ||
        walk_fail "man hesap shows no English page"
}

walk_fresh() {
    local readme=$machine/home/$user/hesap/README.md other=$work/other
    walk_no_sudo
    as_root "$machine" apt-get -q -y install --no-install-recommends sudo >/dev/null
    grant_sudo "$machine"

    # The user answers apt-get's question, if it asks one.
    local command kind seen=() files local_before
    while IFS= read -r command; do
        echo "== the README: $command" >&2
        case $command in
        ./run)
            kind=run
            walk_desktop "$machine" "$command" || walk_fail "$command"
            ;;
        './test' | './test windows' | './test debian 13')
            kind=leg
            echo "(a leg of its own: tools/debian-chroot runs it, and CI)" >&2
            ;;
        'sudo cmake --install build'*)
            kind=install
            local_before=$(usr_local "$machine")
            as_user "$machine" "$command" || walk_fail "$command"
            ;;
        'cpack '*)
            kind=package
            as_user "$machine" "$command" || walk_fail "$command"
            ;;
        'sudo apt-get install ./'*)
            kind=package-install
            walk_boot_other
            as_user "$other" "$command" <<<y || walk_fail "$command"
            walk_installed
            ;;
        'sudo apt-get remove hesap')
            kind=package-removal
            files=$(as_root "$other" dpkg -L hesap)
            as_user "$other" "$command" <<<y || walk_fail "$command"
            local path left=()
            while IFS= read -r path; do
                [ -e "$other$path" ] || [ -L "$other$path" ] || continue
                # A folder another package has too stays.
                [ -d "$other$path" ] && as_root "$other" dpkg -S "$path" >/dev/null 2>&1 && continue
                left+=("$path")
            done <<<"$files"
            ((${#left[@]} == 0)) || walk_fail "$command left ${left[*]}"
            ;;
        'cd /usr/local && '*)
            kind=removal
            [ -n "${local_before:-}" ] || walk_fail "the README removes from /usr/local before it installs there"
            as_user "$machine" "$command" || walk_fail "$command"
            diff <(echo "$local_before") <(usr_local "$machine") >&2 ||
                walk_fail "/usr/local is not as it was before the install"
            ;;
        *)
            walk_fail "the README names a command the walk does not know where to run: $command"
            ;;
        esac
        seen+=("$kind")
    done < <(walk_commands "$readme")

    for kind in run leg install package package-install package-removal removal; do
        [[ " ${seen[*]} " = *" $kind "* ]] || walk_fail "the README has no command of the kind $kind"
    done
    echo "The README's commands ran as written" >&2
}

walk_after_test() {
    revoke_sudo "$machine"
    local source=src/shell/main.cpp
    as_user "$machine" "printf '%s\n' 'namespace { int plantedWarning; }' >>$source"
    walk_desktop "$machine" "./run 2>&1 | tee /tmp/run.log; exit \${PIPESTATUS[0]}" ||
        walk_fail "./run after ./test, with a warning planted and no sudo"
    grep -q "plantedWarning.*-Wunused-variable" "$machine/tmp/run.log" ||
        walk_fail "the planted warning was not seen"
    as_user "$machine" "git checkout -q -- $source"
    echo "./run after ./test: built with a warning, with no sudo, and ran" >&2
}
