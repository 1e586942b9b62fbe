// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

namespace runtime {

// What the power buttons ask of the system. Each action was designed as a fixed Windows command
// line; each platform's file carries it out with the system's own command instead
// (docs/windows.md says why):
//
//     ShutDown   designed:  C:\WINDOWS\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 1
//                Windows:   <system folder>\shutdown.exe /s /t 0, minimised (launch_win.cpp)
//                elsewhere: systemctl poweroff, systemctl found on PATH (launch_unix.cpp)
//     Restart    designed:  C:\WINDOWS\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 2
//                Windows:   <system folder>\shutdown.exe /r /t 0, minimised
//                elsewhere: systemctl reboot
enum class PowerAction { ShutDown, Restart };

// Starts the system's command for the action, with no shell in between, and returns at once,
// without waiting for it; raises RuntimeError::LaunchFailed, with what could not be started and
// why as its detail, when it cannot be started.
void launch(PowerAction action);

} // namespace runtime
