#pragma once

#include "runtime/services.h"

#include <QString>

namespace runtime {

// Starts the command line with the window style and returns at once, without waiting for it;
// raises RuntimeError::LaunchFailed, with what could not be started and why as its detail, when it
// cannot be started.
//
// On Windows the command line is started as it stands. Elsewhere there is no such launcher, and
// only the two power commands are understood:
//
//     <path>\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 1     starts "systemctl poweroff"
//     <path>\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 2     starts "systemctl reboot"
//
// (the program's name compared without regard to case), with systemctl found on PATH and started
// detached, with no shell in between. Any other command line raises the error.
//
// launch_win.cpp and launch_unix.cpp are the two platforms' launchers.
void launch(const QString &commandLine, WindowStyle style);

} // namespace runtime
