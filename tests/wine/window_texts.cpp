// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// Prints what a window shows, as the installer's walk reads its pages: for the first visible
// top-level window whose title starts with TITLE, one record for the window and one for each of its
// visible controls, in the order Windows lists them:
//   class US id US state US text RS
// (US and RS being the ASCII unit and record separators, since texts hold line breaks, tabs and
// backslashes). state is "checked" or "unchecked" for a check box, "image LEFT TOP WIDTH HEIGHT"
// for a picture (its place on the screen), else empty.
// Texts are UTF-8. Prints nothing and ends with status 1 when there is no such window.
//
// usage: window_texts.exe TITLE

#include <windows.h>

#include <string>

namespace {

std::string utf8(const std::wstring &text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), out.data(), size, nullptr,
                        nullptr);
    return out;
}

std::wstring windowText(HWND window)
{
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(std::size_t(length) + 1, L'\0');
    const LRESULT copied =
            SendMessageW(window, WM_GETTEXT, WPARAM(text.size()), LPARAM(text.data()));
    text.resize(std::size_t(copied));
    return text;
}

// Where a static control shows a picture, as "image LEFT TOP WIDTH HEIGHT" on the screen (a
// bitmap handle of another process cannot be read: the walk reads the screen there), or nothing.
std::string image(HWND control)
{
    if ((GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP)
        return {};
    RECT rect{};
    GetWindowRect(control, &rect);
    return "image " + std::to_string(rect.left) + " " + std::to_string(rect.top) + " " +
            std::to_string(rect.right - rect.left) + " " + std::to_string(rect.bottom - rect.top);
}

std::string state(HWND control, const std::wstring &className)
{
    if (className == L"Button") {
        const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
        if (type == BS_CHECKBOX || type == BS_AUTOCHECKBOX)
            return SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? "checked"
                                                                           : "unchecked";
    }
    if (className == L"Static")
        return image(control);
    return {};
}

std::string record(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    const std::wstring className = name;
    return utf8(className) + '\x1f' + std::to_string(GetDlgCtrlID(window)) + '\x1f' +
            state(window, className) + '\x1f' + utf8(windowText(window)) + '\x1e';
}

struct Search
{
    std::wstring title;
    HWND found = nullptr;
};

BOOL CALLBACK findTopLevel(HWND window, LPARAM parameter)
{
    auto *search = reinterpret_cast<Search *>(parameter);
    if (IsWindowVisible(window) && windowText(window).starts_with(search->title)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK addControl(HWND window, LPARAM parameter)
{
    if (IsWindowVisible(window))
        *reinterpret_cast<std::string *>(parameter) += record(window);
    return TRUE;
}

} // namespace

int main()
{
    int count = 0;
    wchar_t **arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count != 2)
        return 2;
    Search search{arguments[1]};
    LocalFree(arguments);
    EnumWindows(findTopLevel, LPARAM(&search));
    if (!search.found)
        return 1;
    std::string out = record(search.found);
    EnumChildWindows(search.found, addControl, LPARAM(&out));
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), out.data(), DWORD(out.size()), &written, nullptr);
    return 0;
}
