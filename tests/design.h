// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "design/widgets.h"
#include "runtime/controls.h"

#include <QColor>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QPalette>

#include <algorithm>
#include <string_view>
#include <vector>

// The suites' reading of the tests' design of Form1 (design/form1.h, design/widgets.h): the
// controls by kind and by caption, the colours as Qt has them, and what follows from the design,
// such as the order Tab moves in. Nothing here reads the program's own description.
namespace design {

// A button by its caption, found as the suite compiles: a caption the design lacks does not
// compile.
consteval runtime::ButtonName button(std::u16string_view caption)
{
    for (const Control &control : controls)
        if (control.kind == Kind::Button && caption == control.caption)
            return {control.name};
    throw "the design has no button with this caption";
}

inline const Control &control(std::string_view name)
{
    const auto found = std::ranges::find(controls, name, &Control::name);
    if (found == std::end(controls))
        qFatal("the design has no control %.*s", int(name.size()), name.data());
    return *found;
}

inline QString name(const Control &control)
{
    return QString::fromLatin1(control.name);
}

// An RGB colour, or the colour of the platform's palette role; invalid where the design gives
// none.
inline QColor colour(const char *colour)
{
    if (!colour)
        return QColor();
    if (*colour == '#')
        return QColor::fromString(QLatin1StringView(colour));
    bool known = false;
    const int role = QMetaEnum::fromType<QPalette::ColorRole>().keyToValue(colour, &known);
    if (!known)
        qFatal("the design names a colour Qt does not know: %s", colour);
    return QGuiApplication::palette().color(QPalette::ColorRole(role));
}

inline std::vector<const Control *> ofKind(Kind kind)
{
    std::vector<const Control *> found;
    for (const Control &control : controls)
        if (control.kind == kind)
            found.push_back(&control);
    return found;
}

inline std::vector<runtime::LabelName> labels()
{
    std::vector<runtime::LabelName> labels;
    for (const Control *control : ofKind(Kind::Label))
        labels.push_back({control->name});
    return labels;
}

inline std::vector<runtime::ButtonName> buttons()
{
    std::vector<runtime::ButtonName> buttons;
    for (const Control *control : ofKind(Kind::Button))
        buttons.push_back({control->name});
    return buttons;
}

// The controls Tab moves through, in its order, from the control that has the focus at start:
// the buttons and the boxes by tab index. The labels take no focus.
inline std::vector<const Control *> focusOrder()
{
    std::vector<const Control *> order;
    for (const Control &control : controls)
        if (control.kind != Kind::Label)
            order.push_back(&control);
    std::ranges::sort(order, {}, &Control::tab);
    return order;
}

// How many presses of Tab take the focus from where it starts to the control.
inline int tabsTo(std::string_view name)
{
    const std::vector<const Control *> order = focusOrder();
    return int(std::ranges::find(order, &control(name)) - order.begin());
}

} // namespace design
