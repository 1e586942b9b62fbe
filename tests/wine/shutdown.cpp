// Stands in for the system's shutdown.exe in the Windows tests, and never shuts anything down.
// Each start appends one line to the file that HESAP_SHUTDOWN_LOG names, in UTF-8:
//
//     <the path it runs from>|<its whole command line>|<the show command it was given>
//
// where the show command is the STARTUPINFO's wShowWindow (2 is SW_SHOWMINIMIZED), or "none"
// when the starter set no STARTF_USESHOWWINDOW. Without HESAP_SHUTDOWN_LOG it records nothing and
// ends with 1.
#include <windows.h>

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
    return ok && written == line.size() ? 0 : 1;
}
