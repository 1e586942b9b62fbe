// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// A small UI Automation client for the Windows end-to-end run (uia.py): it reads the windows on
// its desktop as a screen reader does, through IUIAutomation, and prints what it read. It takes
// one command a line on standard input and answers each on standard output, in UTF-8, one record
// a line with its fields separated by tabs, and ends each answer with "end" (or with "error" and
// what went wrong):
//
//   windows    one record "top, name" for the element of each visible top-level window;
//   walk NAME  the one such element called NAME: first "window, client left, client top,
//              client width, client height, dpi" (the client area of its window, in screen
//              pixels), then for each element below it "element, automation id, control type,
//              name, left, top, width, height, has keyboard focus, is keyboard focusable, class
//              name", the bounding rectangle in screen pixels and the flags as 0 or 1;
//   read WORD...  the same elements again, each a record "element" and only the fields named:
//              id, type, name, rect, focus, focusable, class (under Wine each property read is
//              a round trip to the program: reading one again costs a fraction of a walk);
//   quit.
//
// Texts have their backslashes, tabs and line breaks written as \\, \t, \n and \r.
//
// mingw-w64 does not declare the client interfaces on every release Hesap builds on, so the few
// used are declared here, as the Windows SDK documents them: each interface's methods in their
// order, those this client never calls as slots without parameters.
#include <windows.h>

#include <oleauto.h>
#include <unknwn.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

// The interfaces have external linkage: in an anonymous namespace the compiler would know that
// nothing in the program implements them, and take their calls for unreachable.
namespace uia {

// GUIDs and identifiers from the Windows SDK's UIAutomationClient.h.
constexpr CLSID clsidCUIAutomation{
        0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr IID iidIUIAutomation{
        0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};

// Wine 10 answers only the general property getter, not the one of each property.
using PropertyId = int;
constexpr PropertyId boundingRectangleProperty = 30001;
constexpr PropertyId controlTypeProperty = 30003;
constexpr PropertyId nameProperty = 30005;
constexpr PropertyId hasKeyboardFocusProperty = 30008;
constexpr PropertyId isKeyboardFocusableProperty = 30009;
constexpr PropertyId automationIdProperty = 30011;
constexpr PropertyId classNameProperty = 30012;

enum TreeScope { treeScopeDescendants = 4 };

struct IUIAutomationCondition : IUnknown
{
};

struct IUIAutomationElementArray;

struct IUIAutomationElement : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE setFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE getRuntimeId() = 0;
    virtual HRESULT STDMETHODCALLTYPE findFirst() = 0;
    virtual HRESULT STDMETHODCALLTYPE findAll(TreeScope scope, IUIAutomationCondition *condition,
                                              IUIAutomationElementArray **found) = 0;
    virtual HRESULT STDMETHODCALLTYPE findFirstBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE findAllBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE buildUpdatedCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE getCurrentPropertyValue() = 0;
    virtual HRESULT STDMETHODCALLTYPE getCurrentPropertyValueEx(PropertyId property,
                                                                BOOL ignoreDefault,
                                                                VARIANT *value) = 0;
};

struct IUIAutomationElementArray : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE get_Length(int *length) = 0;
    virtual HRESULT STDMETHODCALLTYPE getElement(int index, IUIAutomationElement **element) = 0;
};

struct IUIAutomation : IUnknown
{
    virtual HRESULT STDMETHODCALLTYPE compareElements() = 0;
    virtual HRESULT STDMETHODCALLTYPE compareRuntimeIds() = 0;
    virtual HRESULT STDMETHODCALLTYPE getRootElement() = 0;
    virtual HRESULT STDMETHODCALLTYPE elementFromHandle(void *window,
                                                        IUIAutomationElement **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE elementFromPoint() = 0;
    virtual HRESULT STDMETHODCALLTYPE getFocusedElement() = 0;
    virtual HRESULT STDMETHODCALLTYPE getRootElementBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE elementFromHandleBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE elementFromPointBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE getFocusedElementBuildCache() = 0;
    virtual HRESULT STDMETHODCALLTYPE createTreeWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewWalker() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewCondition() = 0;
    virtual HRESULT STDMETHODCALLTYPE createCacheRequest() = 0;
    virtual HRESULT STDMETHODCALLTYPE createTrueCondition(IUIAutomationCondition **condition) = 0;
};

} // namespace uia

namespace {

using namespace uia;

// An interface pointer that is released when it goes.
template<typename T> class Com
{
public:
    Com() = default;
    Com(Com &&other) noexcept : m_pointer(std::exchange(other.m_pointer, nullptr)) { }
    Com &operator=(Com &&) = delete;
    ~Com()
    {
        if (m_pointer)
            m_pointer->Release();
    }
    T **out() { return &m_pointer; }
    // Shares the pointer that another holds.
    void share(T *pointer)
    {
        pointer->AddRef();
        if (m_pointer)
            m_pointer->Release();
        m_pointer = pointer;
    }
    T *operator->() const { return m_pointer; }
    T *get() const { return m_pointer; }
    explicit operator bool() const { return m_pointer; }

private:
    T *m_pointer = nullptr;
};

class Failure
{
public:
    explicit Failure(std::string what) : m_what(std::move(what)) { }
    const std::string &what() const { return m_what; }

private:
    std::string m_what;
};

[[noreturn]] void fail(HRESULT result, const char *what)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s failed with 0x%08lx", what,
                  static_cast<unsigned long>(result));
    throw Failure(text);
}

void check(HRESULT result, const char *what)
{
    if (FAILED(result))
        fail(result, what);
}

std::string utf8(const wchar_t *text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string escaped(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// A property's value, cleared when it goes.
class Property
{
public:
    Property(IUIAutomationElement *element, PropertyId id)
    {
        VariantInit(&m_value);
        check(element->getCurrentPropertyValueEx(id, TRUE, &m_value), "GetCurrentPropertyValueEx");
    }
    Property(const Property &) = delete;
    Property &operator=(const Property &) = delete;
    ~Property() { VariantClear(&m_value); }

    std::string text() const
    {
        if (m_value.vt != VT_BSTR || !m_value.bstrVal)
            return {};
        return escaped(utf8(m_value.bstrVal, int(SysStringLen(m_value.bstrVal))));
    }
    std::string number() const
    {
        if (m_value.vt == VT_I4)
            return std::to_string(m_value.lVal);
        if (m_value.vt == VT_BOOL)
            return m_value.boolVal == VARIANT_FALSE ? "0" : "1";
        return "?";
    }
    // A rectangle's left, top, width and height.
    std::vector<std::string> rectangle() const
    {
        std::vector<std::string> values(4, "?");
        if (m_value.vt != (VT_ARRAY | VT_R8) || !m_value.parray)
            return values;
        LONG lower = 0, upper = -1;
        SafeArrayGetLBound(m_value.parray, 1, &lower);
        SafeArrayGetUBound(m_value.parray, 1, &upper);
        for (LONG i = lower; i <= upper && i - lower < 4; ++i) {
            double value = 0;
            char text[32];
            if (SUCCEEDED(SafeArrayGetElement(m_value.parray, &i, &value)) &&
                std::snprintf(text, sizeof text, "%.10g", value) > 0)
                values[i - lower] = text;
        }
        return values;
    }

private:
    VARIANT m_value;
};

void say(const std::vector<std::string> &fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "\t" : "") + fields[i];
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

BOOL CALLBACK addVisible(HWND window, LPARAM list)
{
    if (IsWindowVisible(window))
        reinterpret_cast<std::vector<HWND> *>(list)->push_back(window);
    return TRUE;
}

// What the client reads of an element, each by the word that asks for it.
struct Field
{
    const char *word;
    PropertyId property;
    enum Kind { Text, Number, Rectangle } kind;
};
constexpr Field fields[] = {
        {"id", automationIdProperty, Field::Text},
        {"type", controlTypeProperty, Field::Number},
        {"name", nameProperty, Field::Text},
        {"rect", boundingRectangleProperty, Field::Rectangle},
        {"focus", hasKeyboardFocusProperty, Field::Number},
        {"focusable", isKeyboardFocusableProperty, Field::Number},
        {"class", classNameProperty, Field::Text},
};

class Client
{
public:
    Client()
    {
        check(CoCreateInstance(clsidCUIAutomation, nullptr, CLSCTX_INPROC_SERVER, iidIUIAutomation,
                               reinterpret_cast<void **>(m_automation.out())),
              "CoCreateInstance(CUIAutomation)");
        check(m_automation->createTrueCondition(m_all.out()), "CreateTrueCondition");
    }

    void windows()
    {
        for (const HWND window : topLevelWindows()) {
            Com<IUIAutomationElement> top;
            if (SUCCEEDED(m_automation->elementFromHandle(window, top.out())) && top)
                say({"top", Property(top.get(), nameProperty).text()});
        }
    }

    // Finds the window and the elements below it, and reads all of each.
    void walk(const std::string &wanted)
    {
        m_elements.clear();
        Com<IUIAutomationElement> window;
        HWND handle = nullptr;
        int matches = 0;
        for (const HWND candidate : topLevelWindows()) {
            Com<IUIAutomationElement> top;
            if (FAILED(m_automation->elementFromHandle(candidate, top.out())) || !top ||
                Property(top.get(), nameProperty).text() != escaped(wanted))
                continue;
            if (++matches == 1) {
                window.share(top.get());
                handle = candidate;
            }
        }
        if (matches != 1)
            throw Failure(std::to_string(matches) + " windows are called " + wanted);

        RECT client{};
        POINT origin{};
        if (!GetClientRect(handle, &client) || !ClientToScreen(handle, &origin))
            throw Failure(wanted + "'s window has gone");
        say({"window", std::to_string(origin.x), std::to_string(origin.y),
             std::to_string(client.right), std::to_string(client.bottom),
             std::to_string(GetDpiForWindow(handle))});

        Com<IUIAutomationElementArray> found;
        check(window->findAll(treeScopeDescendants, m_all.get(), found.out()), "FindAll");
        int length = 0;
        if (found)
            found->get_Length(&length);
        for (int i = 0; i < length; ++i) {
            m_elements.emplace_back();
            check(found->getElement(i, m_elements.back().out()), "GetElement");
        }
        std::vector<const Field *> all;
        for (const Field &field : fields)
            all.push_back(&field);
        read(all);
    }

    // Reads the fields named, of the elements of the last walk.
    void read(const std::string &words)
    {
        std::vector<const Field *> chosen;
        std::size_t start = 0;
        while (start < words.size()) {
            std::size_t end = words.find(' ', start);
            if (end == std::string::npos)
                end = words.size();
            const std::string word = words.substr(start, end - start);
            const Field *field = nullptr;
            for (const Field &candidate : fields)
                if (word == candidate.word)
                    field = &candidate;
            if (!field)
                throw Failure("no field is called " + word);
            chosen.push_back(field);
            start = end + 1;
        }
        read(chosen);
    }

private:
    void read(const std::vector<const Field *> &chosen)
    {
        for (const Com<IUIAutomationElement> &element : m_elements) {
            std::vector<std::string> line = {"element"};
            for (const Field *field : chosen) {
                const Property value(element.get(), field->property);
                switch (field->kind) {
                case Field::Text:
                    line.push_back(value.text());
                    break;
                case Field::Number:
                    line.push_back(value.number());
                    break;
                case Field::Rectangle:
                    for (const std::string &part : value.rectangle())
                        line.push_back(part);
                    break;
                }
            }
            say(line);
        }
    }

    // The visible top-level windows of the desktop: where a screen reader starts, from the window
    // that comes to the front.
    static std::vector<HWND> topLevelWindows()
    {
        std::vector<HWND> windows;
        EnumWindows(addVisible, reinterpret_cast<LPARAM>(&windows));
        return windows;
    }

    Com<IUIAutomation> m_automation;
    Com<IUIAutomationCondition> m_all;
    std::vector<Com<IUIAutomationElement>> m_elements;
};

} // namespace

int main()
{
    // Rectangles in the screen's own pixels, whatever its scale: the run clicks at them.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
        say({"error", "CoInitializeEx failed"});
        return 1;
    }
    int status = 0;
    try {
        Client client;
        say({"ready"});
        std::fflush(stdout);
        char buffer[1024];
        while (std::fgets(buffer, sizeof buffer, stdin)) {
            std::string command(buffer);
            while (!command.empty() && (command.back() == '\n' || command.back() == '\r'))
                command.pop_back();
            if (command == "quit")
                break;
            try {
                if (command == "windows")
                    client.windows();
                else if (command.starts_with("walk "))
                    client.walk(command.substr(5));
                else if (command.starts_with("read "))
                    client.read(command.substr(5));
                else
                    throw Failure("unknown command: " + command);
                say({"end"});
            } catch (const Failure &failure) {
                say({"error", escaped(failure.what())});
            }
            std::fflush(stdout);
        }
    } catch (const Failure &failure) {
        say({"error", escaped(failure.what())});
        status = 1;
    }
    std::fflush(stdout);
    CoUninitialize();
    return status;
}
