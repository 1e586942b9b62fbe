// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
#pragma once

namespace runtime {

// What the power buttons ask of the system.
//
// The actions were designed as two Windows command lines, "C:\WINDOWS\RUNDLL32.EXE
// shell32.dll,SHExitWindowsEx 1" (ShutDown) and "... 2" (Restart); each platform's file carries
// them out with the system's own command instead (docs/windows.md says why):
//
//     ShutDown   <system folder>\shutdown.exe /s /t 0    systemctl poweroff
//     Restart    <system folder>\shutdown.exe /r /t 0    systemctl reboot
//                launch_win.cpp, minimised               launch_unix.cpp, found on PATH
enum class PowerAction { ShutDown, Restart };

// Starts the system's command for the action, with no shell in between, and returns at once,
// without waiting for it; raises RuntimeError::LaunchFailed, with what could not be started and
// why as its detail, when it cannot be started.
void launch(PowerAction action);

} // namespace runtime
