// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "runtime/launch.h"

#include "runtime/error.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace runtime {

void launch(PowerAction action)
{
    // systemctl opens no window: there is nothing to minimise.
    const QString verb = action == PowerAction::ShutDown ? u"poweroff"_s : u"reboot"_s;
    const QString what = u"systemctl "_s + verb;
    const QString systemctl = QStandardPaths::findExecutable(u"systemctl"_s);
    if (systemctl.isEmpty())
        raise(RuntimeError::LaunchFailed, u"%1: systemctl PATH içinde bulunamadı."_s.arg(what));
    QProcess process;
    process.setProgram(systemctl);
    process.setArguments({verb});
    if (!process.startDetached())
        raise(RuntimeError::LaunchFailed, u"%1: %2"_s.arg(what, process.errorString()));
}

} // namespace runtime
