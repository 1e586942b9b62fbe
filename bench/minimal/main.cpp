// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// The floor of the start-up benchmark: a bare Qt window of Form1's size holding the same controls,
// with the same captions, places and fonts, read from the tests' design of the window
// (design/form1.h), and nothing else: no colours, no event routing, no runtime.
#include "design/form1.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

QFont font(const design::Font &designed)
{
    QStringList families;
    for (const char16_t *face : designed.faces)
        families += QString::fromUtf16(face);
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(designed.points);
    font.setItalic(designed.italic);
    return font;
}

QRect pixels(const design::Place &place)
{
    return QRect(place.left / design::twipsPerPixel, place.top / design::twipsPerPixel,
                 place.width / design::twipsPerPixel, place.height / design::twipsPerPixel);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QString::fromUtf16(design::window.caption));
    window.setFont(font(*design::window.font));
    window.setFixedSize(pixels(design::window.place).size());

    for (const design::Control &control : design::controls) {
        QWidget *widget = nullptr;
        switch (control.kind) {
        case design::Kind::Button:
            widget = new QPushButton(QString::fromUtf16(control.caption), &window);
            break;
        case design::Kind::Box:
            widget = new QLineEdit(&window);
            break;
        case design::Kind::Label:
            widget = new QLabel(&window);
            break;
        }
        widget->setGeometry(pixels(control.place));
        widget->setFont(font(*control.font));
    }

    window.show();
    return app.exec();
}
