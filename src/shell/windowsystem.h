// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

// Opening the window system is the one step of start-up that Qt answers with an abort when it
// fails: no display, a display that is not there, an unknown platform. A WindowSystemCheck
// turns that abort into one line on standard error that names what was tried, and exit status 1.
// What is tried is known before Qt starts, from the arguments and the environment that Qt reads
// too: the platforms (-platform, QT_QPA_PLATFORM, XDG_SESSION_TYPE) and the displays they open
// (-display, DISPLAY, WAYLAND_DISPLAY). Qt's own messages go out as they come; only its abort is
// replaced.
//
// Made before the QApplication and passed once the application is built.
namespace shell {

class WindowSystemCheck
{
public:
    WindowSystemCheck(int argc, char **argv);
    ~WindowSystemCheck();
    WindowSystemCheck(const WindowSystemCheck &) = delete;
    WindowSystemCheck &operator=(const WindowSystemCheck &) = delete;

    // The window system is open: Qt's aborts are its own again.
    void passed();
};

} // namespace shell
