// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "windowfixture.h"

#include "runtime/form.h"

// What a handler is given, without the shell: a bare window holding Form1's controls as the
// tests' design has them (each by its name and kind, a button with its caption), the forms runtime
// over it, and services that record (Recorder). A handler runs as a click would run it, through
// runtime::deliver. The handlers' suites link their own library and the runtime, nothing more.
struct HandlerFixture : Recorder, WindowAccess
{
    QWidget window;
    runtime::Form form{window, services()};

    HandlerFixture()
    {
        window.setObjectName(QLatin1StringView(design::window.name));
        for (const design::Control &control : design::controls)
            design::createWidget(control, window);
        showAndActivate(window);
    }

    void run(runtime::Handler handler) const { runtime::deliver(form, handler); }
};

Q_DECLARE_METATYPE(runtime::Handler)
