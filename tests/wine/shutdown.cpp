// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// Stands in for the system's shutdown.exe in the Windows tests, and never shuts anything down.
// Each start appends one line to the file that HESAP_SHUTDOWN_LOG names, in UTF-8:
//
//     <the path it runs from>|<its whole command line>|<the show command it was given>
//
// where the show command is the STARTUPINFO's wShowWindow (2 is SW_SHOWMINIMIZED), or "none"
// when the starter set no STARTF_USESHOWWINDOW. Without HESAP_SHUTDOWN_LOG it records nothing and
// ends with 1.
//
// With HESAP_SHUTDOWN_HOLD naming a file, it then runs on until that file exists (at most 10 s), so
// that a starter that waits for it is seen to wait, and at its end writes "released" or "timed out"
// to the file named with ".ended" after it.
#include <windows.h>

#include <cstring>
#include <string>

namespace {

std::string utf8(const std::wstring &text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), bytes.data(), size, nullptr,
                        nullptr);
    return bytes;
}

// Runs on until the file HESAP_SHUTDOWN_HOLD names exists, if it names one.
bool hold()
{
    wchar_t release[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"HESAP_SHUTDOWN_HOLD", release, MAX_PATH);
    if (length == 0 || length >= MAX_PATH - 6)
        return true;
    bool released = false;
    for (int i = 0; i < 200 && !released; ++i) {
        released = GetFileAttributesW(release) != INVALID_FILE_ATTRIBUTES;
        if (!released)
            Sleep(50);
    }
    const std::wstring ended = std::wstring(release, length) + L".ended";
    const char *said = released ? "released\n" : "timed out\n";
    const HANDLE file = CreateFileW(ended.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, said, DWORD(strlen(said)), &written, nullptr);
    CloseHandle(file);
    return ok && written == strlen(said);
}

} // namespace

int main()
{
    wchar_t log[MAX_PATH];
    const DWORD logLength = GetEnvironmentVariableW(L"HESAP_SHUTDOWN_LOG", log, MAX_PATH);
    if (logLength == 0 || logLength >= MAX_PATH)
        return 1;

    wchar_t self[MAX_PATH];
    const DWORD selfLength = GetModuleFileNameW(nullptr, self, MAX_PATH);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const std::wstring show = (startup.dwFlags & STARTF_USESHOWWINDOW)
            ? std::to_wstring(startup.wShowWindow)
            : std::wstring(L"none");
    const std::string line =
            utf8(std::wstring(self, selfLength) + L'|' + GetCommandLineW() + L'|' + show + L'\n');

    const HANDLE file = CreateFileW(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const BOOL ok = WriteFile(file, line.data(), DWORD(line.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != line.size())
        return 1;
    return hold() ? 0 : 1;
}
