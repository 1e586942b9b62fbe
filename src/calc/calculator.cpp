#include "calc/calculator.h"

#include "runtime/conversions.h"

using namespace Qt::StringLiterals;

namespace calc {

namespace {

// Writes the sign, then reads the operands, so that a failure clears a sign already shown and no
// sign ever stands without its result.
template<typename Operation>
void integerOperation(const runtime::Form &form, const QString &sign, Operation operation,
                      const QString &message)
{
    runtime::withFailurePath(
            [&] {
                form.setCaption("Label1", sign);
                const runtime::Integer a = runtime::textToInteger(form.text("Text1"));
                const runtime::Integer b = runtime::textToInteger(form.text("Text2"));
                // An int holds every sum, difference and product of two 16-bit values; a result
                // outside the 16-bit range overflows instead of wrapping.
                const int result = operation(int(a), int(b));
                if (result < -32768 || result > 32767)
                    runtime::raise(runtime::RuntimeError::Overflow);
                form.setCaption("Label2", runtime::integerToText(runtime::Integer(result)));
                form.setCaption("Label7", QString());
            },
            [&] {
                form.setCaption("Label1", QString());
                form.setCaption("Label2", QString());
                form.setCaption("Label7", message);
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
        form.setCaption("Label1", QString());
        form.setCaption("Label2", QString());
        form.setCaption("Label7",
                        u"Bölme işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların Tamamını "
                        u"Doldurun..."_s);
    };
    runtime::withFailurePath(
            [&] {
                // Every test is made before the decision, the conversions first: an operand that
                // does not convert fails there already, and the empty tests change nothing.
                const bool z1 = runtime::textToDouble(form.text("Text1")) == 0.0;
                const bool z2 = runtime::textToDouble(form.text("Text2")) == 0.0;
                const bool e2 = form.text("Text2").isEmpty();
                const bool e1 = form.text("Text1").isEmpty();
                if (e2 || e1 || z2 || z1)
                    return failurePath();

                form.setCaption("Label1", u":"_s);
                const runtime::Integer a = runtime::textToInteger(form.text("Text1"));
                const runtime::Integer b = runtime::textToInteger(form.text("Text2"));
                // A divisor such as "0,4" is not zero as a Double but is 0 as an Integer: x / 0 is
                // a division by zero, 0 / 0 an invalid operation. Tested rather than read from the
                // floating-point flags, which optimisation does not keep. Two Integers can give no
                // other fault: every quotient lies within +-32768.
                if (b == 0)
                    runtime::raise(runtime::RuntimeError::FloatingPointFault);
                form.setCaption("Label2", runtime::doubleToText(double(a) / double(b)));
                form.setCaption("Label7", QString());
            },
            failurePath);
}

void clear(const runtime::Form &form)
{
    form.setText("Text1", QString());
    form.setText("Text2", QString());
    for (const char *label : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"})
        form.setCaption(label, QString());
}

} // namespace calc
