#include "runtime/launch.h"

#include <qt_windows.h>

#include <string>

namespace runtime {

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
        raise(RuntimeError::LaunchFailed, commandLine);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace runtime
