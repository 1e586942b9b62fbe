// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "runtime/error.h"
#include "runtime/launch.h"

#include <QString>

#include <functional>

class QWidget;

namespace runtime {

// The services that reach outside the window: the input dialog, the launch of the power command,
// the end of the program and the report of a run-time error nobody caught. The program wires them
// to the real dialog, launcher and event loop (realServices); tests wire fakes.
struct Services
{
    // Modal; returns the text in the field when confirmed, the empty text when cancelled.
    std::function<QString(const QString &prompt, const QString &title,
                          const QString &defaultAnswer)>
            inputBox;
    // Starts the system's command for the action without waiting for it; raises
    // RuntimeError::LaunchFailed when it cannot.
    std::function<void(PowerAction action)> power;
    // Closes the window and ends the event loop with the status.
    std::function<void(int status)> end;
    // Tells the user about a run-time error that no failure path caught, with what failed and why
    // when the error says (RuntimeException::detail).
    std::function<void(RuntimeError error, const QString &detail)> report;
};

// The services of the real program, for the window.
Services realServices(QWidget &window);

// Whether the program runs on Qt's Wayland platform, where a dialog closes and the program ends
// without what Qt 6.4's Wayland client can abort on: the real services and the end of the run
// (shell/windowsystem.h) decide by this alike.
bool onWayland();

} // namespace runtime
