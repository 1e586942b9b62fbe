// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include <QLocale>
#include <QString>

#include <cstdint>

// The conversions between texts and numbers that the handlers use.
//
// Both text conversions read the same grammar:
//
//     blanks? [+-]? mantissa exponent? blanks?
//     mantissa  = digits [sep digits?] | sep digits
//     exponent  = [eE] [+-]? digits
//
// where blanks are spaces, tabs and line breaks (CR, LF: a number copied from a terminal or a
// spreadsheet arrives with one), digits are the ASCII digits 0-9 and sep, the decimal separator,
// is either "." or ",", so that "2,5" and "2.5" read alike whatever the user's locale. There are no
// group separators. Any other text (empty, a lone sign, letters, "inf", other scripts' digits, a
// second separator) raises RuntimeError::TypeMismatch; a value too large for a Double raises
// RuntimeError::Overflow, and one too small for it reads as zero.
namespace runtime {

// The 16-bit signed integer of the handlers' arithmetic.
using Integer = std::int16_t;

double textToDouble(QStringView text);

// Reads the text as a Double and rounds it half to even; a result outside -32768..32767 raises
// RuntimeError::Overflow.
Integer textToInteger(QStringView text);

// Decimal digits, led by "-" when negative.
QString integerToText(Integer value);

// At most 15 significant digits, no trailing zeros, never an exponent, the locale's decimal
// separator and no group separator.
QString doubleToText(double value, const QLocale &locale = QLocale());

} // namespace runtime
