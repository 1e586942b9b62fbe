#include "runtime/launch_p.h"

#include "runtime/error.h"

using namespace Qt::StringLiterals;

namespace runtime {

PowerAction powerAction(const QString &commandLine)
{
    const qsizetype space = commandLine.indexOf(u' ');
    const QStringView program = QStringView(commandLine).left(space);
    const QStringView arguments = QStringView(commandLine).sliced(space + 1);
    const qsizetype separator = program.lastIndexOf(u'\\');
    if (space < 0 || separator <= 0 ||
        program.sliced(separator + 1).compare(u"RUNDLL32.EXE", Qt::CaseInsensitive) != 0)
        return PowerAction::None;
    if (arguments == u"shell32.dll,SHExitWindowsEx 1")
        return PowerAction::ShutDown;
    if (arguments == u"shell32.dll,SHExitWindowsEx 2")
        return PowerAction::Restart;
    return PowerAction::None;
}

void raiseNoCounterpart(const QString &commandLine)
{
    raise(RuntimeError::LaunchFailed,
          u"%1: bu komut satırının bu sistemde karşılığı yok."_s.arg(commandLine));
}

} // namespace runtime
