// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "runtime/controls.h"
#include "runtime/services.h"

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// The forms runtime: what the event handlers see of the window and of the world outside it.
//
// A handler receives the Form it runs in. It reads and writes the window's controls by their names
// in runtime/controls.h, one operation at a time (a control that is not there raises
// RuntimeError::ControlRefused), and
// reaches the dialog, the launcher and the end of the program through the form's services. Handlers
// report failure by raising run-time errors (runtime/error.h); one that arms a failure path
// (withFailurePath) recovers from them itself, and deliver() reports any other and ends the
// program.
namespace runtime {

class Form
{
public:
    Form(QWidget &window, Services services);

    QString text(TextBoxName textBox) const;
    void setText(TextBoxName textBox, const QString &text) const;
    void setCaption(LabelName label, const QString &caption) const;

    const Services &services() const { return m_services; }

private:
    QLineEdit &textBox(TextBoxName name) const;
    QLabel &label(LabelName name) const;

    QWidget &m_window;
    Services m_services;
};

using Handler = void (*)(const Form &);

// Runs the handler as the event loop would: a run-time error it lets out is reported and ends the
// program with status 1. Nothing is let out to the caller.
void deliver(const Form &form, Handler handler) noexcept;

// Runs the body; a run-time error in it abandons the rest of the body and runs the failure path.
// An error in the failure path itself goes on to the caller.
template<typename Body, typename FailurePath>
void withFailurePath(Body &&body, FailurePath &&failurePath)
{
    try {
        body();
        return;
    } catch (const RuntimeException &) {
        // Caught on purpose: the failure path runs in place of the rest of the body.
    }
    failurePath();
}

} // namespace runtime
