// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "runtime/controls.h"
#include "runtime/form.h"

#include <QColor>
#include <QFont>
#include <QRect>

#include <array>
#include <span>

// The window description: Form1 and its controls as data, one row a control. Positions and sizes
// are in twips (1440 to the inch, 15 to the pixel at 96 dpi) and become logical pixels at 15 twips
// each, so that high-DPI scaling keeps the proportions. A button's row names the handler its click
// runs: Form1 is built and routed from these rows alone.
namespace shell {

enum class Kind { PushButton, TextBox, Label };

enum class Colour {
    None, // the control keeps the style's colour
    WindowBack, // RGB 40, 72, 128
    White,
    ToolTipBackground, // the platform's tooltip background (QPalette::ToolTipBase)
};

enum class FontId { F0, F1, F2, F3 };

struct FontDescription
{
    // The designed face first, then substitutes; the first one the machine has is used.
    std::array<const char *, 4> faces;
    double pointSize;
    bool italic;
    int weight;
};

// A control's name, typed by its kind (runtime/controls.h): a row's kind follows from its name.
class ControlName
{
public:
    constexpr ControlName(runtime::ButtonName name)
        : m_kind(Kind::PushButton), m_objectName(name.objectName)
    { }
    constexpr ControlName(runtime::TextBoxName name)
        : m_kind(Kind::TextBox), m_objectName(name.objectName)
    { }
    constexpr ControlName(runtime::LabelName name)
        : m_kind(Kind::Label), m_objectName(name.objectName)
    { }

    constexpr Kind kind() const { return m_kind; }
    constexpr const char *objectName() const { return m_objectName; }

private:
    Kind m_kind;
    const char *m_objectName;
};

// What a click on a button runs: a function, never a null pointer (nullptr does not convert to
// one). Whether there is one is told by routed, which the compiler can read where it cannot
// compare a function's address with null (GCC, when the sanitizers keep null checks).
struct Route
{
    constexpr Route() = default;
    constexpr Route(void (&handler)(const runtime::Form &)) : handler(&handler), routed(true) { }

    runtime::Handler handler = nullptr;
    bool routed = false;
};

struct ControlDescription
{
    constexpr ControlDescription(ControlName name, const char16_t *caption, int left, int top,
                                 int width, int height, int tabIndex, Colour back, Colour fore,
                                 FontId font, Route route = {},
                                 const char16_t *accessibleName = nullptr)
        : kind(name.kind()),
          name(name.objectName()),
          caption(caption),
          left(left),
          top(top),
          width(width),
          height(height),
          tabIndex(tabIndex),
          back(back),
          fore(fore),
          font(font),
          route(route),
          accessibleName(accessibleName)
    { }

    Kind kind; // follows from the name's type
    const char *name;
    const char16_t *caption;
    int left, top, width, height; // twips
    int tabIndex;
    Colour back;
    Colour fore;
    FontId font;
    // What a click on a button runs. The other kinds run none.
    Route route;
    // What a screen reader calls a control that shows no caption of its own. Labels carry none:
    // their caption is their accessible name, and Qt announces a new caption only then.
    const char16_t *accessibleName;
};

struct WindowDescription
{
    const char16_t *caption;
    int left, top, width, height; // twips, of the client area
    Colour back;
    Colour fore;
    FontId font;
};

inline constexpr int twipsPerPixel = 15;

constexpr int pixels(int twips)
{
    return twips / twipsPerPixel;
}

constexpr QRect pixelRect(int left, int top, int width, int height)
{
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

const WindowDescription &windowDescription();
// In the order of the description, first entry first.
std::span<const ControlDescription> controlDescriptions();

const FontDescription &fontDescription(FontId id);

QColor colour(Colour colour);
// The designed face and its substitutes, in the description's order.
QStringList faces(FontId id);
// The families to ask for: the first of the font's faces that the machine has, alone, or all of
// them when it has none. Qt finds the same face either way, but given a list whose first face is
// missing it asks fontconfig for that face's substitutes and, as the list goes on, for the chosen
// face's fallbacks too, each time a control's font is first drawn; given one face that it has, it
// loads the face at once and leaves the fallbacks until a character is missing from it.
QStringList families(FontId id);
QFont font(FontId id);

} // namespace shell
