// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "design/form1.h" // made from tests/design/form1.json

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QStringList>

// The tests' design of Form1 in Qt's terms, with nothing of the program: its places in logical
// pixels, its texts and fonts, and a bare widget for a designed control. The suites
// (tests/design.h) and the benchmark's bare window build on it.
namespace design {

// At 96 dpi: 15 twips to the pixel.
constexpr QRect pixels(const Place &place)
{
    return QRect(place.left / twipsPerPixel, place.top / twipsPerPixel, place.width / twipsPerPixel,
                 place.height / twipsPerPixel);
}

inline QString text(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

inline QStringList faces(const Font &font)
{
    QStringList faces;
    for (const char16_t *face : font.faces)
        faces += QString::fromUtf16(face);
    return faces;
}

// The font with its designed face and substitutes, as a naive program asks for it.
inline QFont font(const Font &designed)
{
    QFont font;
    font.setFamilies(faces(designed));
    font.setPointSizeF(designed.points);
    font.setItalic(designed.italic);
    font.setWeight(QFont::Weight(designed.weight));
    return font;
}

// A plain widget of the control's kind in the parent: named, placed and, for a button,
// captioned as designed.
inline QWidget *createWidget(const Control &control, QWidget &parent)
{
    QWidget *widget = nullptr;
    switch (control.kind) {
    case Kind::Button:
        widget = new QPushButton(text(control.caption), &parent);
        break;
    case Kind::Box:
        widget = new QLineEdit(&parent);
        break;
    case Kind::Label:
        widget = new QLabel(&parent);
        break;
    }
    widget->setObjectName(QLatin1StringView(control.name));
    widget->setGeometry(pixels(control.place));
    return widget;
}

} // namespace design
