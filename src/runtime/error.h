// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include <QString>

#include <exception>
#include <utility>

namespace runtime {

// The run-time errors a handler can meet. A handler that armed a failure path catches every one of
// them; anywhere else the runtime reports the error and ends the program.
enum class RuntimeError {
    // A text that does not read as a number (empty, a lone sign, letters, two separators...).
    TypeMismatch,
    // A number outside the range of its type: an Integer outside -32768..32767, a result of 16-bit
    // arithmetic outside that range, or a text whose value is too large for a Double.
    Overflow,
    // A floating-point operation that signalled division by zero, an invalid operation or overflow.
    FloatingPointFault,
    // An operation on a control that the control refused (for instance, a control that is gone).
    ControlRefused,
    // A program that could not be started.
    LaunchFailed,
    // Anything else a handler let out, such as running out of memory.
    Unexpected,
};

// The runtime's error signal, thrown by raise() and caught by failure paths and by the routing of
// events to handlers. The detail, where there is one, says what failed and why, in the words the
// report shows the user ("systemctl PATH içinde bulunamadı").
class RuntimeException : public std::exception
{
public:
    explicit RuntimeException(RuntimeError error, QString detail = {}) noexcept
        : m_error(error), m_detail(std::move(detail))
    { }
    RuntimeError error() const noexcept { return m_error; }
    const QString &detail() const noexcept { return m_detail; }
    const char *what() const noexcept override;

private:
    RuntimeError m_error;
    QString m_detail;
};

[[noreturn]] void raise(RuntimeError error, const QString &detail = {});

// The error's Turkish name, as the runtime's report shows it.
QString errorName(RuntimeError error);

} // namespace runtime
