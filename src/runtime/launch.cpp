#include "runtime/launch.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <string>
#else
#include <QProcess>
#include <QStandardPaths>
#endif

using namespace Qt::StringLiterals;

namespace runtime {

#ifdef Q_OS_WIN

void launch(const QString &commandLine, WindowStyle style)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    // The styles are the values of SW_HIDE, SW_SHOWNORMAL, SW_SHOWMINIMIZED and SW_SHOWMAXIMIZED.
    startup.wShowWindow = static_cast<WORD>(style);
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine.toStdWString(); // CreateProcessW may write into it
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        raise(RuntimeError::LaunchFailed);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

#else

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
        raise(RuntimeError::LaunchFailed);
    const QString systemctl = QStandardPaths::findExecutable(u"systemctl"_s);
    if (systemctl.isEmpty() || !QProcess::startDetached(systemctl, {action}))
        raise(RuntimeError::LaunchFailed);
}

#endif

} // namespace runtime
