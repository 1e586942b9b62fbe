// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
#pragma once

#include "runtime/error.h"
#include "runtime/windowstyle.h"

#include <QString>

namespace runtime {

// Starts the command line with the window style and returns at once, without waiting for it;
// raises RuntimeError::LaunchFailed, with what could not be started and why as its detail, when it
// cannot be started.
//
// Only the two power command lines are understood (the program's name compared without regard to
// case), on every platform, and each starts the system's own command for the action, found where
// the system keeps it and started with no shell in between:
//
//     <path>\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 1     shut down
//     <path>\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 2     restart
//
// On Windows (launch_win.cpp) that is "<system folder>\shutdown.exe /s /t 0" or "... /r /t 0",
// the system folder being the one GetSystemDirectoryW names, started with the window style;
// RUNDLL32.EXE cannot carry out either line on any Windows that runs Qt 6. Elsewhere
// (launch_unix.cpp) it is "systemctl poweroff" or "systemctl reboot", systemctl found on PATH and
// started detached; systemctl opens no window, so the style has nothing to act on there.
// Any other command line raises the error.
void launch(const QString &commandLine, WindowStyle style);

} // namespace runtime
