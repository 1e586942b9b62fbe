// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "runtime/error.h"

using namespace Qt::StringLiterals;

namespace runtime {

// Returns string literals, so the pointer outlives the exception and nothing is allocated. The
// detail is not included; callers read it through detail().
const char *RuntimeException::what() const noexcept
{
    switch (m_error) {
    case RuntimeError::TypeMismatch:
        return "type mismatch";
    case RuntimeError::Overflow:
        return "overflow";
    case RuntimeError::FloatingPointFault:
        return "floating-point fault";
    case RuntimeError::ControlRefused:
        return "operation refused by a control";
    case RuntimeError::LaunchFailed:
        return "program could not be started";
    case RuntimeError::Unexpected:
        break;
    }
    return "unexpected error";
}

// Control never comes back from here, so callers such as textToDouble() need no return after it.
// The exception holds its own copy of the detail, which may therefore be a temporary.
void raise(RuntimeError error, const QString &detail)
{
    throw RuntimeException(error, detail);
}

QString errorName(RuntimeError error)
{
    switch (error) {
    case RuntimeError::TypeMismatch:
        return u"Tür uyuşmazlığı"_s;
    case RuntimeError::Overflow:
        return u"Taşma"_s;
    case RuntimeError::FloatingPointFault:
        return u"Kayan nokta hatası"_s;
    case RuntimeError::ControlRefused:
        return u"Denetim işlemi reddetti"_s;
    case RuntimeError::LaunchFailed:
        return u"Program başlatılamadı"_s;
    case RuntimeError::Unexpected:
        // Leaves the switch for the shared fallback, which also names a value outside the
        // enumerators.
        break;
    }
    return u"Beklenmeyen hata"_s;
}

} // namespace runtime
