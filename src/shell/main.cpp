// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/application.h"
#include "shell/fontwarmup.h"
#include "shell/form1.h"
#include "shell/windowsystem.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    shell::endOnExhaustedMemory();
    shell::choosePlatform();
    // The fonts' share of start-up is done on a thread of its own, beside Qt's and the window's.
    shell::FontWarmUp fontWarmUp;
    shell::WindowSystemCheck windowSystem(argc, argv);
    QApplication app(argc, argv);
    windowSystem.passed();
    fontWarmUp.applicationBuilt();
    shell::setUpApplication();
    shell::Form1 form1;
    fontWarmUp.finish();
    shell::endStartUpWhenDrawn(form1);
    form1.show();
    return shell::endOfRun(app.exec());
}
