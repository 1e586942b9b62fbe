// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "runtime/launch.h"

#include "runtime/error.h"

#include <qt_windows.h>

#include <string>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

// The system's own words for an error code, in the language of its user interface.
QString systemMessage(DWORD error)
{
    wchar_t *text = nullptr;
    const DWORD length =
            FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                   FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString message =
            length ? QString::fromWCharArray(text, length).trimmed() : u"hata kodu %1"_s.arg(error);
    LocalFree(text);
    return message;
}

} // namespace

void launch(PowerAction action)
{
    const QString arguments = action == PowerAction::ShutDown ? u"/s /t 0"_s : u"/r /t 0"_s;

    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        const DWORD error = length ? ERROR_INSUFFICIENT_BUFFER : GetLastError();
        raise(RuntimeError::LaunchFailed,
              u"shutdown.exe %1: sistem klasörü bulunamadı: %2"_s.arg(arguments,
                                                                      systemMessage(error)));
    }
    const QString program = QString::fromWCharArray(folder, length) + u"\\shutdown.exe"_s;

    // The program by its full path, so that nothing is searched for, and no shell in between.
    const std::wstring application = program.toStdWString();
    // CreateProcessW may write into the command line: it gets a copy of its own.
    std::wstring line = (u'"' + program + u"\" "_s + arguments).toStdWString();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINIMIZED; // minimised, with the focus
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(application.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        const DWORD error = GetLastError();
        raise(RuntimeError::LaunchFailed,
              u"%1 %2: %3"_s.arg(program, arguments, systemMessage(error)));
    }
    // Not waited for: the launch returns as soon as the program has started.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
}

} // namespace runtime
