// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "runtime/form.h"

#include <QLabel>
#include <QLineEdit>

#include <new>

namespace runtime {

Form::Form(QWidget &window, Services services) : m_window(window), m_services(std::move(services))
{ }

QLineEdit &Form::textBox(TextBoxName name) const
{
    auto *box = m_window.findChild<QLineEdit *>(QLatin1StringView(name.objectName));
    if (!box)
        raise(RuntimeError::ControlRefused);
    return *box;
}

QLabel &Form::label(LabelName name) const
{
    auto *label = m_window.findChild<QLabel *>(QLatin1StringView(name.objectName));
    if (!label)
        raise(RuntimeError::ControlRefused);
    return *label;
}

QString Form::text(TextBoxName textBox) const
{
    return this->textBox(textBox).text();
}

void Form::setText(TextBoxName textBox, const QString &text) const
{
    this->textBox(textBox).setText(text);
}

void Form::setCaption(LabelName label, const QString &caption) const
{
    this->label(label).setText(caption);
}

void deliver(const Form &form, Handler handler) noexcept
{
    RuntimeError error = RuntimeError::Unexpected;
    QString detail;
    try {
        handler(form);
        return;
    } catch (const RuntimeException &e) {
        error = e.error();
        detail = e.detail();
    } catch (...) {
        // Out of memory and the like, caught on purpose: still no exception may reach the event
        // loop.
    }
    try {
        form.services().report(error, detail);
    } catch (...) {
        // A report that fails in turn is given up on purpose: the program ends all the same.
    }
    form.services().end(1);
}

} // namespace runtime
