// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// A libFuzzer target over the text conversions and the commands the buttons run.
//
// The input is read as UTF-8 and split at its first line break into the texts of Text1 and Text2.
// Each text goes through the conversions, whose results must agree with one another, with the
// number grammar written as a regular expression and with glibc's strtod. Then both texts go into
// the boxes of a window with the controls of the window description, and every button's command,
// as the description names it, runs on them, with the second text as the answer to any question
// it asks: none lets out anything but a run-time error, none leaves a result beside a message or
// a sign without a result, none changes the operands but to empty them both, and none asks for
// the power command without a yes. Each arithmetic command must moreover either show a result that
// matches the operands or blank it and explain, never anything in between, and never let an error
// out.
#include "calc/calculator.h"
#include "runtime/conversions.h"
#include "shell/description.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <optional>
#include <variant>

using namespace Qt::StringLiterals;
using runtime::RuntimeError;
using namespace runtime::controls;

namespace {

[[noreturn]] void fail(const char *what, const QString &text)
{
    std::fprintf(stderr, "invariant broken: %s, for \"%s\"\n", what, qPrintable(text));
    std::abort();
}

void check(bool condition, const char *what, const QString &text)
{
    if (!condition)
        fail(what, text);
}

// A conversion's outcome: its value, or the run-time error it raised.
template<typename T> using Outcome = std::variant<T, RuntimeError>;

template<typename Convert> auto outcome(Convert convert) -> Outcome<decltype(convert())>
{
    try {
        return convert();
    } catch (const runtime::RuntimeException &e) {
        return e.error();
    }
}

template<typename T> bool sameOutcome(const Outcome<T> &a, const Outcome<T> &b)
{
    if (a.index() != b.index())
        return false;
    if (const T *value = std::get_if<T>(&a)) {
        const T other = std::get<T>(b);
        // The same Double, including the sign of a zero.
        return *value == other && std::signbit(double(*value)) == std::signbit(double(other));
    }
    return std::get<RuntimeError>(a) == std::get<RuntimeError>(b);
}

// The largest value that 15 significant digits can show without going past the largest Double.
constexpr double largestShown = 1.79769313486231e308;

void checkDoubleToText(double value, const QString &origin)
{
    const QString text = runtime::doubleToText(value, QLocale::c());
    const QString turkish =
            runtime::doubleToText(value, QLocale(QLocale::Turkish, QLocale::Turkey));
    check(!text.isEmpty() && !text.contains(u'e') && !text.contains(u'E'),
          "doubleToText shows an exponent", origin);
    check(QString(text).replace(u'.', u',') == turkish,
          "doubleToText differs between locales in more than the separator", origin);

    const auto back = outcome([&] { return runtime::textToDouble(text); });
    if (std::holds_alternative<RuntimeError>(back)) {
        // Rounded to 15 digits, a value next to the largest Double goes past it.
        check(std::get<RuntimeError>(back) == RuntimeError::Overflow &&
                      std::fabs(value) > largestShown,
              "the text of a Double does not read back", origin);
        return;
    }
    const double read = std::get<double>(back);
    check(std::fabs(read - value) <=
                  std::fabs(value) * 6e-15 + std::numeric_limits<double>::denorm_min(),
          "the text of a Double reads back as another value", origin);
    // Fifteen digits survive a Double, except in the subnormal range, which has fewer.
    if (std::fabs(read) >= std::numeric_limits<double>::min())
        check(runtime::doubleToText(read, QLocale::c()) == text,
              "the text of a Double changes when read and shown again", origin);
}

// The number grammar once more, as a regular expression.
bool isNumber(const QString &text)
{
    static const QRegularExpression number(QRegularExpression::anchoredPattern(
            u"[ \\t\\r\\n]*[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?[ \\t\\r\\n]*"_s));
    return number.match(text).hasMatch();
}

// The value of a number as glibc's strtod reads it, correctly rounded: infinite when too large.
double referenceValue(const QString &number)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    const QByteArray latin1 = number.trimmed().replace(u',', u'.').toLatin1();
    return strtod_l(latin1.constData(), nullptr, c);
}

void checkConversions(const QString &text)
{
    const auto asDouble = outcome([&] { return runtime::textToDouble(text); });
    const auto asInteger = outcome([&] { return runtime::textToInteger(text); });

    check(isNumber(text) != sameOutcome(asDouble, Outcome<double>(RuntimeError::TypeMismatch)),
          "textToDouble does not follow the number grammar", text);
    if (isNumber(text)) {
        const double reference = referenceValue(text);
        if (std::isinf(reference))
            check(sameOutcome(asDouble, Outcome<double>(RuntimeError::Overflow)),
                  "textToDouble reads a value too large for a Double", text);
        else
            check(sameOutcome(asDouble, Outcome<double>(reference)),
                  "textToDouble reads another value than strtod", text);
    }

    // Blanks around the number and the choice of separator change nothing.
    check(sameOutcome(asDouble,
                      outcome([&] { return runtime::textToDouble(u" \t"_s + text + u"\r\n"_s); })),
          "blanks around the text change its value", text);
    check(sameOutcome(asDouble, outcome([&] {
                          return runtime::textToDouble(QString(text).replace(u'.', u','));
                      })),
          "the separator changes the value", text);

    if (const RuntimeError *error = std::get_if<RuntimeError>(&asDouble)) {
        check(*error == RuntimeError::TypeMismatch || *error == RuntimeError::Overflow,
              "textToDouble raises an unexpected error", text);
        check(sameOutcome(asInteger, Outcome<runtime::Integer>(*error)),
              "textToInteger and textToDouble disagree on an error", text);
        return;
    }

    const double value = std::get<double>(asDouble);
    check(std::isfinite(value), "textToDouble returns a value that is not finite", text);
    checkDoubleToText(value, text);

    // Half to even, as nearbyint rounds in the default rounding mode.
    const double rounded = std::nearbyint(value);
    if (rounded >= -32768.0 && rounded <= 32767.0) {
        check(sameOutcome(asInteger, Outcome<runtime::Integer>(runtime::Integer(rounded))),
              "textToInteger does not round half to even", text);
        const runtime::Integer integer = std::get<runtime::Integer>(asInteger);
        check(runtime::textToInteger(runtime::integerToText(integer)) == integer,
              "the text of an Integer does not read back", text);
    } else {
        check(sameOutcome(asInteger, Outcome<runtime::Integer>(RuntimeError::Overflow)),
              "textToInteger accepts a value out of range", text);
    }
}

// The window the commands work on: the boxes and the labels of the window description, found by
// name, and services that record what the commands ask of the world.
struct Window
{
    QWidget widget;
    QString answer; // to the input dialog
    QStringList asked; // "ask", "power" and "end" in the order asked
    runtime::Form form{widget, services()};

    Window()
    {
        for (const shell::ControlDescription &control : shell::controlDescriptions()) {
            QWidget *child = nullptr;
            if (control.kind == shell::Kind::TextBox)
                child = new QLineEdit(&widget);
            else if (control.kind == shell::Kind::Label)
                child = new QLabel(&widget);
            if (child)
                child->setObjectName(QLatin1StringView(control.name));
        }
    }

    runtime::Services services()
    {
        runtime::Services services;
        services.inputBox = [this](const QString &, const QString &, const QString &) {
            asked += u"ask"_s;
            return answer;
        };
        services.power = [this](runtime::PowerAction) {
            asked += u"power"_s;
        };
        services.end = [this](int) {
            asked += u"end"_s;
        };
        services.report = [this](runtime::RuntimeError, const QString &) {
            asked += u"report"_s;
        };
        return services;
    }

    QString caption(runtime::LabelName label) const
    {
        return widget.findChild<QLabel *>(QLatin1StringView(label.objectName))->text();
    }
};

Window *commandWindow = nullptr;

std::optional<runtime::Integer> integerOf(const QString &text)
{
    const auto converted = outcome([&] { return runtime::textToInteger(text); });
    if (const auto *value = std::get_if<runtime::Integer>(&converted))
        return *value;
    return std::nullopt;
}

// Runs the command and checks that it either succeeded with the sign and a result, or failed with
// the sign and result blank and a message.
bool run(void (*command)(const runtime::Form &), const QString &signText, const QString &texts)
{
    const runtime::Form &form = commandWindow->form;
    form.setCaption(message, u"stale"_s);
    command(form);
    const QString label1 = commandWindow->caption(sign);
    const QString label2 = commandWindow->caption(result);
    const QString label7 = commandWindow->caption(message);
    const bool succeeded = !label2.isEmpty();
    if (succeeded)
        check(label1 == signText && label7.isEmpty(), "a result stands next to a message", texts);
    else
        check(label1.isEmpty() && !label7.isEmpty() && label7 != u"stale"_s,
              "a failure leaves a sign or no message", texts);
    return succeeded;
}

void checkIntegerCommand(void (*command)(const runtime::Form &), const QString &sign,
                         int (*operation)(int, int), std::optional<runtime::Integer> a,
                         std::optional<runtime::Integer> b, const QString &texts)
{
    const bool succeeded = run(command, sign, texts);
    const std::optional<int> expected =
            a && b ? std::optional<int>(operation(*a, *b)) : std::nullopt;
    const bool inRange = expected && *expected >= -32768 && *expected <= 32767;
    check(succeeded == inRange,
          "an integer command succeeds when it should fail, or fails when it should succeed",
          texts);
    if (succeeded)
        check(commandWindow->caption(result) == QString::number(*expected),
              "an integer command shows a wrong result", texts);
}

// Every button's command, as the window description names it, on a window that shows nothing
// but the operands.
void checkEveryCommand(const QString &text1, const QString &text2)
{
    Window &window = *commandWindow;
    const runtime::Form &form = window.form;
    const QString texts = text1 + u" | "_s + text2;
    const runtime::LabelName labels[] = {sign,       result,     message,   aboutLine1,
                                         aboutLine2, aboutLine3, aboutLine4};
    for (const shell::ControlDescription &control : shell::controlDescriptions()) {
        if (control.kind != shell::Kind::PushButton)
            continue;
        form.setText(firstOperand, text1);
        form.setText(secondOperand, text2);
        for (const runtime::LabelName label : labels)
            form.setCaption(label, QString());
        window.answer = text2;
        window.asked.clear();
        bool finished = true;
        try {
            control.route.handler(form);
        } catch (const runtime::RuntimeException &) {
            finished = false; // the runtime reports it, and the program ends
        } catch (const std::exception &e) {
            fail(e.what(), texts);
        } catch (...) {
            fail("a command let out what is not a run-time error", texts);
        }
        const QString shownSign = window.caption(sign), shownResult = window.caption(result);
        if (finished) {
            check(shownSign.isEmpty() == shownResult.isEmpty(),
                  "a command shows a sign without a result, or a result without a sign", texts);
            check(shownResult.isEmpty() || window.caption(message).isEmpty(),
                  "a command shows a result beside a message", texts);
        }
        const QString now1 = form.text(firstOperand), now2 = form.text(secondOperand);
        check((now1 == text1 && now2 == text2) || (now1.isEmpty() && now2.isEmpty()),
              "a command changed an operand but to empty both", texts);
        check(!window.asked.contains(u"power"_s) || text2 == u"E"_s || text2 == u"e"_s,
              "a command asked for the power command without a yes", texts);
    }
}

void checkCommands(const QString &text1, const QString &text2)
{
    const runtime::Form &form = commandWindow->form;
    form.setText(firstOperand, text1);
    form.setText(secondOperand, text2);
    const QString texts = text1 + u" | "_s + text2;
    const auto a = integerOf(text1);
    const auto b = integerOf(text2);

    const auto sum = [](int x, int y) {
        return x + y;
    };
    const auto difference = [](int x, int y) {
        return x - y;
    };
    const auto product = [](int x, int y) {
        return x * y;
    };
    checkIntegerCommand(calc::add, u"+"_s, sum, a, b, texts);
    checkIntegerCommand(calc::subtract, u"-"_s, difference, a, b, texts);
    checkIntegerCommand(calc::multiply, u"x"_s, product, a, b, texts);

    const auto nonZero = [](const QString &text) {
        const auto value = outcome([&] { return runtime::textToDouble(text); });
        return std::holds_alternative<double>(value) && std::get<double>(value) != 0.0;
    };
    const bool divisible = nonZero(text1) && nonZero(text2) && a && b && *b != 0;
    const bool divided = run(calc::divide, u":"_s, texts);
    check(divided == divisible,
          "the division succeeds when it should fail, or fails when it should succeed", texts);
    if (divided) {
        const double quotient = double(*a) / double(*b);
        const double shown = runtime::textToDouble(commandWindow->caption(result));
        check(std::fabs(shown - quotient) <= std::fabs(quotient) * 6e-15,
              "the division shows a wrong quotient", texts);
    }

    check(form.text(firstOperand) == text1 && form.text(secondOperand) == text2,
          "a command changed an operand", texts);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Both live to the end of the process and are never destroyed, so that no exit-time
    // destructor runs in an order Qt does not expect.
    static int argc = 1;
    new QApplication(argc, *argv);
    commandWindow = new Window;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype lineBreak = input.indexOf(u'\n');
    const QString text1 = input.left(lineBreak < 0 ? input.size() : lineBreak);
    const QString text2 = lineBreak < 0 ? QString() : input.mid(lineBreak + 1);

    checkConversions(text1);
    checkConversions(text2);
    checkEveryCommand(text1, text2);
    checkCommands(text1, text2);
    return 0;
}
