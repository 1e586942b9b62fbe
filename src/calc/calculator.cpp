// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "calc/calculator.h"

#include "runtime/conversions.h"

#include <limits>

using namespace Qt::StringLiterals;

namespace calc {

namespace {

using namespace runtime::controls;

// Writes the sign, then reads the operands, so that a failure clears a sign already shown and no
// sign ever stands without its result.
template<typename Operation>
void integerOperation(const runtime::Form &form, const QString &signText, Operation operation,
                      const QString &failureMessage)
{
    runtime::withFailurePath(
            [&] {
                form.setCaption(sign, signText);
                const runtime::Integer a = runtime::textToInteger(form.text(firstOperand));
                const runtime::Integer b = runtime::textToInteger(form.text(secondOperand));
                // An int holds every sum, difference and product of two 16-bit values; a result
                // outside the 16-bit range overflows instead of wrapping.
                const int value = operation(int(a), int(b));
                if (value < std::numeric_limits<runtime::Integer>::min() ||
                    value > std::numeric_limits<runtime::Integer>::max())
                    runtime::raise(runtime::RuntimeError::Overflow);
                form.setCaption(result, runtime::integerToText(runtime::Integer(value)));
                form.setCaption(message, QString());
            },
            [&] {
                form.setCaption(sign, QString());
                form.setCaption(result, QString());
                form.setCaption(message, failureMessage);
            });
}

} // namespace

void filterOperandKey(char32_t &code)
{
    if (code > U'9')
        code = 0;
}

void add(const runtime::Form &form)
{
    integerOperation(
            form, u"+"_s, [](int a, int b) { return a + b; },
            u"Toplama işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların Tamamını "
            u"Doldurun..."_s);
}

void subtract(const runtime::Form &form)
{
    integerOperation(
            form, u"-"_s, [](int a, int b) { return a - b; },
            u"Çıkarma işlemi yapılırken Bir Hata oluştu... Lütfen Kutuların Tamamını "
            u"Doldurun..."_s);
}

void multiply(const runtime::Form &form)
{
    integerOperation(
            form, u"x"_s, [](int a, int b) { return a * b; },
            u"Çarpma işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların Tamamını "
            u"Doldurun..."_s);
}

void divide(const runtime::Form &form)
{
    const auto failurePath = [&] {
        form.setCaption(sign, QString());
        form.setCaption(result, QString());
        form.setCaption(message,
                        u"Bölme işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların Tamamını "
                        u"Doldurun..."_s);
    };
    runtime::withFailurePath(
            [&] {
                const QString text1 = form.text(firstOperand);
                const QString text2 = form.text(secondOperand);
                // The four tests in their order, all made before the decision. The conversions
                // come first: an operand that does not convert, the empty text included, fails
                // there already, so the empty tests never decide anything. They stay because the
                // command is defined with them, and they cost nothing.
                const bool z1 = runtime::textToDouble(text1) == 0.0;
                const bool z2 = runtime::textToDouble(text2) == 0.0;
                const bool e2 = text2.isEmpty();
                const bool e1 = text1.isEmpty();
                if (e2 || e1 || z2 || z1)
                    return failurePath();

                form.setCaption(sign, u":"_s);
                const runtime::Integer a = runtime::textToInteger(text1);
                const runtime::Integer b = runtime::textToInteger(text2);
                // A divisor such as "0,4" is not zero as a Double but is 0 as an Integer: x / 0 is
                // a division by zero, 0 / 0 an invalid operation. Tested rather than read from the
                // floating-point flags, which optimisation does not keep. Two Integers can give no
                // other fault: every quotient lies within +-32768.
                if (b == 0)
                    runtime::raise(runtime::RuntimeError::FloatingPointFault);
                form.setCaption(result, runtime::doubleToText(double(a) / double(b)));
                form.setCaption(message, QString());
            },
            failurePath);
}

void clear(const runtime::Form &form)
{
    form.setText(firstOperand, QString());
    form.setText(secondOperand, QString());
    for (const runtime::LabelName label :
         {sign, result, aboutLine1, aboutLine2, aboutLine3, aboutLine4, message})
        form.setCaption(label, QString());
}

} // namespace calc
