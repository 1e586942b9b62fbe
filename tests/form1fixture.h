// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "windowfixture.h"

#include "shell/form1.h"
#include "shell/windowsystem.h"

// The platform the program chooses, chosen here too before QTEST_MAIN makes the application.
inline const bool platformChosen = (shell::choosePlatform(), true);

// The real Form1, shown and active, with services that record what the handlers ask of the world
// (Recorder) instead of doing it.
struct Form1Fixture : Recorder, WindowAccess
{
    shell::Form1 form{[this](QWidget &) {
        return services();
    }};

    Form1Fixture() { showAndActivate(form); }

    void click(runtime::ButtonName name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
};
