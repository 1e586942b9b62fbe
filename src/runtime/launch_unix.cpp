#include "runtime/launch.h"

#include <QProcess>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

// The systemctl verb for a power command line, or nothing for any other command line.
QString powerAction(const QString &commandLine)
{
    const qsizetype space = commandLine.indexOf(u' ');
    const QStringView program = QStringView(commandLine).left(space);
    const QStringView arguments = QStringView(commandLine).sliced(space + 1);
    const qsizetype separator = program.lastIndexOf(u'\\');
    if (space < 0 || separator <= 0 ||
        program.sliced(separator + 1).compare(u"RUNDLL32.EXE", Qt::CaseInsensitive) != 0)
        return {};
    if (arguments == u"shell32.dll,SHExitWindowsEx 1")
        return u"poweroff"_s;
    if (arguments == u"shell32.dll,SHExitWindowsEx 2")
        return u"reboot"_s;
    return {};
}

} // namespace

void launch(const QString &commandLine, WindowStyle)
{
    // systemctl opens no window: the style has nothing to act on.
    const QString action = powerAction(commandLine);
    if (action.isEmpty())
        raise(RuntimeError::LaunchFailed,
              u"%1: bu komut satırının bu sistemde karşılığı yok."_s.arg(commandLine));
    const QString what = u"systemctl "_s + action;
    const QString systemctl = QStandardPaths::findExecutable(u"systemctl"_s);
    if (systemctl.isEmpty())
        raise(RuntimeError::LaunchFailed, u"%1: systemctl PATH içinde bulunamadı."_s.arg(what));
    QProcess process;
    process.setProgram(systemctl);
    process.setArguments({action});
    if (!process.startDetached())
        raise(RuntimeError::LaunchFailed, u"%1: %2"_s.arg(what, process.errorString()));
}

} // namespace runtime
