// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "runtime/form.h"

// The calculator commands: the key filter of the two operand boxes and the handlers of the
// calculator buttons. They read the operands from the two boxes and write the sign, the result
// and, on failure, the operation's message into their labels; "Temizle" empties the boxes and
// every label. The window description names the handler each button runs.
namespace calc {

// Screens a character typed into an operand box: sets the code to 0, which discards the
// character, when it comes after "9". Everything up to "9" passes: digits, signs, separators,
// blanks and the control characters below them.
void filterOperandKey(char32_t &code);

void add(const runtime::Form &form);
void subtract(const runtime::Form &form);
void multiply(const runtime::Form &form);
void divide(const runtime::Form &form);
void clear(const runtime::Form &form);

} // namespace calc
