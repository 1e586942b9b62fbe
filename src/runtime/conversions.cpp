// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "runtime/conversions.h"

#include "runtime/error.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace runtime {

namespace {

// Narrower than QChar::isSpace: a no-break space is not trimmed, so normalised() raises
// TypeMismatch on it.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Checks the text against the grammar and returns the number in the form std::from_chars reads:
// no blanks, no "+" and "." as the separator.
std::string normalised(QStringView text)
{
    qsizetype i = 0;
    qsizetype end = text.size();
    while (i < end && isBlank(text[i]))
        ++i;
    while (end > i && isBlank(text[end - 1]))
        --end;

    std::string number;
    number.reserve(static_cast<std::size_t>(end - i));
    // Takes at most one sign and drops a plus, which std::from_chars does not accept. In "+-5" the
    // minus is left over, so no digit follows and the text is rejected.
    auto readSign = [&] {
        if (i < end && (text[i] == u'+' || text[i] == u'-')) {
            if (text[i] == u'-')
                number += '-';
            ++i;
        }
    };
    auto readDigits = [&] {
        const qsizetype first = i;
        for (; i < end && isDigit(text[i]); ++i)
            number += static_cast<char>(text[i].unicode());
        return i - first;
    };

    readSign();
    // Counted across both sides of the separator, so "5," and ",5" pass while a lone "," does not.
    qsizetype digits = readDigits();
    if (i < end && (text[i] == u'.' || text[i] == u',')) {
        number += '.';
        ++i;
        digits += readDigits();
    }
    if (digits == 0)
        raise(RuntimeError::TypeMismatch);
    if (i < end && (text[i] == u'e' || text[i] == u'E')) {
        number += 'e';
        ++i;
        readSign();
        if (readDigits() == 0)
            raise(RuntimeError::TypeMismatch);
    }
    // The scan stops at the first character that does not fit, such as the second comma of "2,5,1"
    // or the inner blank of "1 000"; anything left over rejects the whole text.
    if (i != end)
        raise(RuntimeError::TypeMismatch);
    return number;
}

// For a normalised number that std::from_chars found out of range: whether it is too large (and
// not too small). Compares the position of the first significant digit, shifted by the exponent,
// with the decimal point.
bool tooLarge(std::string_view number)
{
    const auto mantissaEnd = std::min(number.find('e'), number.size());
    const auto point = std::min(number.find('.'), mantissaEnd);
    const auto first = number.find_first_of("123456789");
    if (first >= mantissaEnd)
        return false;
    // "1e400" has its first significant digit one place before the point, giving 1 + 400 = 401,
    // too large. "0.001e-400" gives -2 - 400 = -402, too small.
    long long magnitude = first < point ? static_cast<long long>(point - first)
                                        : -static_cast<long long>(first - point - 1);
    if (mantissaEnd < number.size()) {
        long long exponent = 0;
        bool negative = false;
        for (char c : number.substr(mantissaEnd + 1)) {
            if (c == '-')
                negative = true;
            else if (c != '+')
                exponent = std::min(exponent * 10 + (c - '0'), 1'000'000'000LL); // saturates
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0;
}

// std::round takes halves away from zero, so an exact half is rounded at half its size and
// doubled: 2.5 goes through 1.25 and 1 to 2, while 3.5 goes through 1.75 and 2 to 4.
double roundHalfToEven(double value)
{
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return std::round(value);
}

} // namespace

double textToDouble(QStringView text)
{
    const std::string number = normalised(text);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // std::from_chars reports the same error for too large and too small and leaves value
    // untouched, so the text itself has to decide. A number that is too small keeps its sign as
    // -0.0.
    if (ec == std::errc::result_out_of_range) {
        if (tooLarge(number))
            raise(RuntimeError::Overflow);
        return number.front() == '-' ? -0.0 : 0.0;
    }
    if (ec != std::errc() || end != number.data() + number.size())
        raise(RuntimeError::TypeMismatch);
    return value;
}

Integer textToInteger(QStringView text)
{
    const double rounded = roundHalfToEven(textToDouble(text));
    // Compared as Doubles, so that no out-of-range value is ever cast.
    if (!(rounded >= std::numeric_limits<Integer>::min() &&
          rounded <= std::numeric_limits<Integer>::max()))
        raise(RuntimeError::Overflow);
    return static_cast<Integer>(rounded);
}

QString integerToText(Integer value)
{
    return QString::number(value);
}

QString doubleToText(double value, const QLocale &locale)
{
    // Catches -0.0 too. A zero cannot go further: stripping its trailing zeros below would leave
    // no digits at all.
    if (value == 0.0)
        return QStringLiteral("0");
    if (!std::isfinite(value))
        return locale.toString(value);

    // "-d.dddddddddddddde-xx": the value rounded to 15 significant digits.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::scientific, 14);
    const std::string_view scientific(buffer.data(), result.ptr);
    const bool negative = scientific.front() == '-';
    const auto e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    // 0.1 + 0.2 arrives as 3.00000000000000e-01 and leaves "3" here.
    digits.erase(digits.find_last_not_of('0') + 1);
    int exponent = 0;
    std::from_chars(scientific.data() + e + 1 + (scientific[e + 1] == '+'),
                    scientific.data() + scientific.size(), exponent);

    QString text;
    if (negative)
        text += u'-';
    if (exponent < 0) {
        // 0.05 has digits "5" and exponent -2, so one zero goes between the separator and the 5.
        text += u'0' + locale.decimalPoint() + QString(-exponent - 1, u'0');
        text += QString::fromLatin1(digits);
        return text;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // 1500 has digits "15" and exponent 3, so two zeros fill its four integer places. Past this
    // branch digits is longer than integerDigits: 1234.5 splits "12345" after the fourth digit.
    if (digits.size() <= integerDigits) {
        text += QString::fromLatin1(digits) +
                QString(static_cast<qsizetype>(integerDigits - digits.size()), u'0');
        return text;
    }
    text += QString::fromLatin1(digits.substr(0, integerDigits)) + locale.decimalPoint() +
            QString::fromLatin1(digits.substr(integerDigits));
    return text;
}

} // namespace runtime
