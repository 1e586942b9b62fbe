# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
# Licensed under the GNU General Public License, version 3 or later.
# shellcheck shell=bash
# shellcheck disable=SC2034 # read by those who source it
# The Debian packages the end-to-end run on X11 needs (e2e.py): an X server, a session bus and the
# accessibility bus, the tools that type, click, offer selections and take screenshots, and the
# Python bindings that read the window back. Sourced by ./test and the README's walk.
e2e_packages=(xvfb xauth xdotool xclip imagemagick dbus-daemon at-spi2-core python3 python3-pyatspi
              python3-xlib)
