// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
#include "runtime/launch.h"

#include "runtime/error.h"
#include "runtime/launch_p.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

// The action of "<path>\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 1" (ShutDown) or "... 2"
// (Restart), the program's name compared without regard to case; nothing for any other line.
std::optional<PowerAction> powerAction(const QString &commandLine)
{
    const qsizetype space = commandLine.indexOf(u' ');
    const QStringView program = QStringView(commandLine).left(space);
    const QStringView arguments = QStringView(commandLine).sliced(space + 1);
    const qsizetype separator = program.lastIndexOf(u'\\');
    if (space < 0 || separator <= 0 ||
        program.sliced(separator + 1).compare(u"RUNDLL32.EXE", Qt::CaseInsensitive) != 0)
        return std::nullopt;
    if (arguments == u"shell32.dll,SHExitWindowsEx 1")
        return PowerAction::ShutDown;
    if (arguments == u"shell32.dll,SHExitWindowsEx 2")
        return PowerAction::Restart;
    return std::nullopt;
}

} // namespace

void launch(const QString &commandLine, WindowStyle style)
{
    const std::optional<PowerAction> action = powerAction(commandLine);
    if (!action)
        raise(RuntimeError::LaunchFailed,
              u"%1: bu komut satırının bu sistemde karşılığı yok."_s.arg(commandLine));
    launchPowerAction(*action, style);
}

} // namespace runtime
