#pragma once

#include <QString>

// What the two platforms' launchers share: reading the two power command lines.
namespace runtime {

enum class PowerAction { None, ShutDown, Restart };

// The action of "<path>\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 1" (ShutDown) or "... 2"
// (Restart), the program's name compared without regard to case; None for any other line.
PowerAction powerAction(const QString &commandLine);

// Raises RuntimeError::LaunchFailed for a line that names no power action.
[[noreturn]] void raiseNoCounterpart(const QString &commandLine);

} // namespace runtime
