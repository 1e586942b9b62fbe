// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// The floor of the start-up benchmark: a bare Qt window of Form1's size holding the same controls,
// with the same captions, places and fonts, read from the tests' design of the window
// (design/widgets.h), and nothing else: no colours, no event routing, no runtime.
#include "design/widgets.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(design::text(design::window.caption));
    window.setFont(design::font(*design::window.font));
    window.setFixedSize(design::pixels(design::window.place).size());
    for (const design::Control &control : design::controls)
        design::createWidget(control, window)->setFont(design::font(*control.font));

    window.show();
    return app.exec();
}
