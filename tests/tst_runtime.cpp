// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "runtime/conversions.h"
#include "runtime/form.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <limits>
#include <new>
#include <optional>

using namespace Qt::StringLiterals;
using runtime::RuntimeError;

// An expected conversion: a value, or the error it raises.
using Expected = std::optional<RuntimeError>;
// Lets the optional travel through QTest's data tables, since addColumn and QFETCH store values by
// Qt meta-type. The macro specialises a Qt template, so it has to stay at global scope, outside
// the unnamed namespace below.
Q_DECLARE_METATYPE(Expected)

namespace {

// Turns a raised run-time error into a value that QCOMPARE can check, with an empty optional when
// the callable returns normally. The callable's own result is dropped, so callers that need it
// assign it to a captured variable. An exception of another type is not caught here and leaves the
// test function.
template<typename Convert> Expected errorOf(Convert convert)
{
    try {
        convert();
    } catch (const runtime::RuntimeException &e) {
        return e.error();
    }
    return std::nullopt;
}

// A window with one box and one label, and services that record instead of acting.
struct Fixture
{
    // Declared first because box and label take it as their parent while the members are
    // initialised in order. It owns both, and being destroyed last it deletes them after form is
    // gone.
    QWidget window;
    QLineEdit *box = new QLineEdit(&window);
    QLabel *label = new QLabel(&window);
    QStringList reported; // "ERROR NAME|DETAIL"
    QList<int> endedWith;
    // Must stay the last member: its initialiser calls services(), whose callbacks write to
    // reported and endedWith, so both lists have to exist before the form and outlive it.
    runtime::Form form{window, services()};

    Fixture()
    {
        // The two widgets get the names carried by the control descriptors the handlers use. No
        // widget is named for controls::message, which the missing-control row in deliver_data()
        // relies on.
        box->setObjectName(QLatin1StringView(runtime::controls::firstOperand.objectName));
        label->setObjectName(QLatin1StringView(runtime::controls::sign.objectName));
    }

    // The callbacks capture this, so a Fixture has to stay where it was built; a copy's form would
    // still write into the first object's lists.
    runtime::Services services()
    {
        runtime::Services services;
        services.report = [this](RuntimeError error, const QString &detail) {
            // The bar is written even when the detail is empty, so an error without detail is
            // recorded as its name followed by a bar, as in "Tür uyuşmazlığı|".
            reported += runtime::errorName(error) + u'|' + detail;
        };
        // Notes the status and returns, so the test program keeps running and can check how often
        // the end was asked for and with which status.
        services.end = [this](int status) {
            endedWith += status;
        };
        return services;
    }
};

} // namespace

// QTest runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row, so the columns added in one and fetched in the
// other must agree in name and type.
class TestRuntime : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textConversions_data();
    void textConversions();
    void doubleToText_data();
    void doubleToText();
    void integerToText();
    void failurePath();
    void deliver_data();
    void deliver();
};

// Where a row expects an error, the number beside it is a filler 0 that textConversions() does not
// compare.
void TestRuntime::textConversions_data()
{
    // One table for both conversions, which read the same grammar: the Double value or its error,
    // and the Integer value or its error.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("asDouble");
    QTest::addColumn<Expected>("doubleError");
    QTest::addColumn<int>("asInteger");
    QTest::addColumn<Expected>("integerError");

    // An empty optional, which is what errorOf() gives when nothing is raised.
    const Expected ok;
    const Expected mismatch = RuntimeError::TypeMismatch;
    const Expected overflow = RuntimeError::Overflow;

    QTest::newRow("plain") << u"42"_s << 42.0 << ok << 42 << ok;
    QTest::newRow("leading minus") << u"-18"_s << -18.0 << ok << -18 << ok;
    QTest::newRow("leading plus") << u"+7"_s << 7.0 << ok << 7 << ok;
    QTest::newRow("leading zeros") << u"007"_s << 7.0 << ok << 7 << ok;
    QTest::newRow("blanks around") << u" \t12 \t"_s << 12.0 << ok << 12 << ok;
    QTest::newRow("a copied line break") << u"12\n"_s << 12.0 << ok << 12 << ok;
    // Covers three rules at once: line breaks at the ends are dropped, the comma is a decimal
    // separator, and the tie between -8 and -7 goes to the even -8.
    QTest::newRow("line breaks around") << u"\r\n-7,5\r\n"_s << -7.5 << ok << -8 << ok;
    QTest::newRow("full stop") << u"2.5"_s << 2.5 << ok << 2 << ok;
    QTest::newRow("comma") << u"2,5"_s << 2.5 << ok << 2 << ok;
    QTest::newRow("3.5 rounds to even 4") << u"3.5"_s << 3.5 << ok << 4 << ok;
    QTest::newRow("-2.5 rounds to even -2") << u"-2.5"_s << -2.5 << ok << -2 << ok;
    QTest::newRow("2.51 rounds up") << u"2.51"_s << 2.51 << ok << 3 << ok;
    QTest::newRow("0,4 rounds to 0") << u"0,4"_s << 0.4 << ok << 0 << ok;
    QTest::newRow("separator first") << u",5"_s << 0.5 << ok << 0 << ok;
    QTest::newRow("separator last") << u"5."_s << 5.0 << ok << 5 << ok;
    QTest::newRow("exponent") << u"1e3"_s << 1000.0 << ok << 1000 << ok;
    QTest::newRow("exponent with sign") << u"25E-1"_s << 2.5 << ok << 2 << ok;
    // QCOMPARE treats 0.0 and -0.0 as equal, so this row does not settle which sign the zero has.
    QTest::newRow("minus zero") << u"-0"_s << 0.0 << ok << 0 << ok;
    QTest::newRow("lowest Integer") << u"-32768"_s << -32768.0 << ok << -32768 << ok;
    QTest::newRow("highest Integer") << u"32767"_s << 32767.0 << ok << 32767 << ok;
    // The Integer range applies to the rounded number, not to the text: 32767.4 lies above 32767
    // but rounds down to it.
    QTest::newRow("32767.4 rounds into range") << u"32767.4"_s << 32767.4 << ok << 32767 << ok;
    QTest::newRow("-32768.5 rounds to even, in range")
            << u"-32768.5"_s << -32768.5 << ok << -32768 << ok;
    // The tie lies between 32767 and 32768. The even one is 32768, one past the highest Integer,
    // so only the Integer conversion overflows.
    QTest::newRow("32767.5 rounds out of range") << u"32767.5"_s << 32767.5 << ok << 0 << overflow;
    QTest::newRow("32768") << u"32768"_s << 32768.0 << ok << 0 << overflow;
    QTest::newRow("-32769") << u"-32769"_s << -32769.0 << ok << 0 << overflow;
    QTest::newRow("40000") << u"40000"_s << 40000.0 << ok << 0 << overflow;
    QTest::newRow("too large for a Double") << u"1e400"_s << 0.0 << overflow << 0 << overflow;
    // A 1 with 400 zeros, scaled by e-10, is still 1e390, far above the largest Double of about
    // 1.8e308. The negative exponent alone must not make the text count as small.
    QTest::newRow("too large, long mantissa, negative exponent")
            << (u"1"_s + QString(400, u'0') + u"e-10"_s) << 0.0 << overflow << 0 << overflow;
    QTest::newRow("too small for a Double reads as 0") << u"1e-400"_s << 0.0 << ok << 0 << ok;
    // The edges of the Double range: what rounds to the largest Double or the smallest subnormal
    // still reads, what rounds past them overflows or reads as zero.
    QTest::newRow("rounds to the largest Double")
            << u"1.7976931348623158e308"_s << std::numeric_limits<double>::max() << ok << 0
            << overflow;
    QTest::newRow("rounds past the largest Double")
            << u"-1.7976931348623159e308"_s << 0.0 << overflow << 0 << overflow;
    // The smallest subnormal is about 4.94e-324, so 4.9e-324 rounds to it, while 2e-324 in the
    // next row is under its half, about 2.47e-324, and rounds to zero.
    QTest::newRow("smallest subnormal")
            << u"4.9e-324"_s << std::numeric_limits<double>::denorm_min() << ok << 0 << ok;
    QTest::newRow("below half the smallest subnormal") << u"2e-324"_s << 0.0 << ok << 0 << ok;
    // The exponent has twenty digits and does not fit a 64-bit integer, yet the text is well
    // formed, so it must read as zero and raise no error.
    QTest::newRow("huge negative exponent") << u"1e-99999999999999999999"_s << 0.0 << ok << 0 << ok;
    QTest::newRow("empty") << QString() << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("blanks only") << u"  "_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("lone minus") << u"-"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("lone separator") << u"."_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("two signs") << u"--1"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("sign after blank inside") << u"- 1"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("two separators") << u"1.2.3"_s << 0.0 << mismatch << 0 << mismatch;
    // Comma and full stop are both decimal separators, so this text has two of them and is refused
    // like "1.2.3".
    QTest::newRow("group separator") << u"1,234.5"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("blank inside") << u"1 2"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("line break inside") << u"1\n2"_s << 0.0 << mismatch << 0 << mismatch;
    // Vertical tab and form feed are not among the blanks dropped at the ends. QString::trimmed()
    // would remove them, and the no-break space further down too, so it cannot stand in for the
    // grammar's own trimming.
    QTest::newRow("other white space") << u"\v12\f"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("letters") << u"12a"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("inf") << u"inf"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("nan") << u"nan"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("hexadecimal") << u"0x10"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("exponent without digits") << u"1e"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("exponent alone") << u"e5"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("Arabic-Indic digits") << u"\u0661\u0662"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("full-width digits") << u"\uFF11"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("no-break space") << u"\u00A012"_s << 0.0 << mismatch << 0 << mismatch;
    // The escape takes exactly four hexadecimal digits, so the string is 1, NUL, 2. The literal
    // keeps its full length, and a reader that stopped at the NUL would wrongly accept it as 1.
    QTest::newRow("embedded NUL") << u"1\u00002"_s << 0.0 << mismatch << 0 << mismatch;
    QTest::newRow("lone surrogate") << QString(QChar(0xD800)) << 0.0 << mismatch << 0 << mismatch;
}

// Each conversion is checked twice: first the error it raised or did not raise, then the number,
// but only if the row expects success.
void TestRuntime::textConversions()
{
    QFETCH(QString, text);
    QFETCH(double, asDouble);
    QFETCH(Expected, doubleError);
    QFETCH(int, asInteger);
    QFETCH(Expected, integerError);

    double value = 0.0;
    // When the conversion throws, the assignment does not happen and value keeps its 0.0. QCOMPARE
    // allows doubles a tiny relative difference, so this is not a bit-for-bit check.
    QCOMPARE(errorOf([&] { value = runtime::textToDouble(text); }), doubleError);
    if (!doubleError)
        QCOMPARE(value, asDouble);

    runtime::Integer integer = 0;
    QCOMPARE(errorOf([&] { integer = runtime::textToInteger(text); }), integerError);
    // The cast gives both sides of QCOMPARE the int type of the column.
    if (!integerError)
        QCOMPARE(int(integer), asInteger);
}

void TestRuntime::doubleToText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");

    QTest::newRow("2.5, Turkish") << 2.5 << u"tr_TR"_s << u"2,5"_s;
    QTest::newRow("2.5, English") << 2.5 << u"en_US"_s << u"2.5"_s;
    QTest::newRow("2.5, C") << 2.5 << u"C"_s << u"2.5"_s;
    QTest::newRow("2.5, C.UTF-8") << 2.5 << u"C.UTF-8"_s << u"2.5"_s;
    QTest::newRow("whole, no separator") << 3.0 << u"tr_TR"_s << u"3"_s;
    QTest::newRow("negative") << -3.0 << u"tr_TR"_s << u"-3"_s;
    QTest::newRow("no group separator, English") << 32768.0 << u"en_US"_s << u"32768"_s;
    QTest::newRow("no group separator, C.UTF-8") << 32768.0 << u"C.UTF-8"_s << u"32768"_s;
    QTest::newRow("no group separator, Turkish") << -32768.0 << u"tr_TR"_s << u"-32768"_s;
    // Fifteen significant digits are kept. Zeros straight after the separator do not count towards
    // them, as the small negative quotient below shows: four zeros, then fifteen digits.
    QTest::newRow("one third: 15 digits") << 1.0 / 3.0 << u"C"_s << u"0.333333333333333"_s;
    QTest::newRow("two thirds rounds") << 2.0 / 3.0 << u"C"_s << u"0.666666666666667"_s;
    // This is 2 to the power -15, which needs just eleven significant digits, so the text is
    // exact. The point of the row is the plain notation where a general number format would switch
    // to an exponent.
    QTest::newRow("smallest quotient, no exponent")
            << 1.0 / 32768.0 << u"C"_s << u"0.000030517578125"_s;
    QTest::newRow("small negative quotient, no exponent")
            << -1.0 / 32767.0 << u"tr_TR"_s << u"-0,0000305185094759972"_s;
    QTest::newRow("largest quotient") << 32767.0 / 1.0 << u"C"_s << u"32767"_s;
    QTest::newRow("rounding carries into a new digit") << 9.9999999999999999 << u"C"_s << u"10"_s;
    QTest::newRow("trailing zeros dropped") << 0.5 << u"C"_s << u"0.5"_s;
    QTest::newRow("large value, no exponent") << 1e20 << u"C"_s << u"100000000000000000000"_s;
    QTest::newRow("zero") << 0.0 << u"C"_s << u"0"_s;
    // The sign of a negative zero is dropped, unlike the minus of other negative values.
    QTest::newRow("negative zero") << -0.0 << u"C"_s << u"0"_s;
}

void TestRuntime::doubleToText()
{
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    // The locale comes from the row, so the result does not depend on the language settings of the
    // machine running the suite.
    QCOMPARE(runtime::doubleToText(value, QLocale(locale)), text);
}

// Both ends of the Integer range and zero; the five-digit texts also show that no group separator
// is put in.
void TestRuntime::integerToText()
{
    QCOMPARE(runtime::integerToText(-32768), u"-32768"_s);
    QCOMPARE(runtime::integerToText(32767), u"32767"_s);
    QCOMPARE(runtime::integerToText(0), u"0"_s);
}

// Uses a list of steps as a trace: an error in the body must skip the rest of the body and run the
// failure path, and a body without an error must leave the failure path alone.
void TestRuntime::failurePath()
{
    QStringList steps;
    auto run = [&](bool fail) {
        // Cleared on each run, so the second comparison does not see the steps of the first.
        steps.clear();
        runtime::withFailurePath(
                [&] {
                    steps += u"before"_s;
                    if (fail)
                        runtime::raise(RuntimeError::Overflow);
                    steps += u"after"_s;
                },
                [&] { steps += u"failure path"_s; });
    };

    run(false);
    QCOMPARE(steps, QStringList({u"before"_s, u"after"_s}));
    run(true);
    QCOMPARE(steps, QStringList({u"before"_s, u"failure path"_s}));

    // An error in the failure path itself goes on to the caller.
    QCOMPARE(errorOf([] {
                 // The two errors differ on purpose: Overflow here would mean the first error had
                 // come back out, and an empty result that the second had been swallowed.
                 runtime::withFailurePath([] { runtime::raise(RuntimeError::Overflow); },
                                          [] { runtime::raise(RuntimeError::ControlRefused); });
             }),
             Expected(RuntimeError::ControlRefused));
}

// The handlers run on a Fixture whose box holds "abc". Rows that fail expect exactly one report,
// one end with status 1 and a label left empty.
void TestRuntime::deliver_data()
{
    QTest::addColumn<runtime::Handler>("handler");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<QList<int>>("endedWith");
    QTest::addColumn<QString>("label1"); // afterwards; Text1 holds "abc"

    QTest::newRow("a handler that succeeds") << runtime::Handler([](const runtime::Form &form) {
        form.setCaption(runtime::controls::sign, form.text(runtime::controls::firstOperand));
    }) << QStringList() << QList<int>() << u"abc"_s;
    QTest::newRow("a run-time error is reported and ends with 1")
            << runtime::Handler([](const runtime::Form &form) {
                   // The box's "abc" is not a number, so this raises the type mismatch; the
                   // returned Integer is of no interest.
                   runtime::textToInteger(form.text(runtime::controls::firstOperand));
               })
            << QStringList({u"Tür uyuşmazlığı|"_s}) << QList<int>({1}) << QString();
    QTest::newRow("the error's detail reaches the report")
            << runtime::Handler([](const runtime::Form &) {
                   runtime::raise(RuntimeError::LaunchFailed, u"prog: why"_s);
               })
            << QStringList({u"Program başlatılamadı|prog: why"_s}) << QList<int>({1}) << QString();
    QTest::newRow("a missing control is refused")
            << runtime::Handler([](const runtime::Form &form) {
                   form.setCaption(runtime::controls::message, {});
               })
            << QStringList({u"Denetim işlemi reddetti|"_s}) << QList<int>({1}) << QString();
    QTest::newRow("a box is not a label") << runtime::Handler([](const runtime::Form &form) {
        // Builds a label name from the box's object name. The widget exists but is a QLineEdit,
        // and the form must refuse it just as it refuses a missing control.
        form.setCaption(runtime::LabelName{runtime::controls::firstOperand.objectName}, {});
    }) << QStringList({u"Denetim işlemi reddetti|"_s})
                                          << QList<int>({1}) << QString();
    // std::bad_alloc does not carry a RuntimeError, so it is reported under a general text with no
    // detail, and still ends with 1.
    QTest::newRow("any other exception is kept from the event loop")
            << runtime::Handler([](const runtime::Form &) { throw std::bad_alloc(); })
            << QStringList({u"Beklenmeyen hata|"_s}) << QList<int>({1}) << QString();
}

void TestRuntime::deliver()
{
    QFETCH(runtime::Handler, handler);
    QFETCH(QStringList, reported);
    QFETCH(QList<int>, endedWith);
    QFETCH(QString, label1);

    Fixture fixture;
    fixture.box->setText(u"abc"_s);
    // If deliver() let an exception out, the test would stop here, so reaching the comparisons
    // already shows that the handler's error was contained.
    runtime::deliver(fixture.form, handler);
    QCOMPARE(fixture.reported, reported);
    QCOMPARE(fixture.endedWith, endedWith);
    QCOMPARE(fixture.label->text(), label1);
}

// Supplies main() with a QApplication, which the widgets in Fixture need. The include after it
// brings in the meta-object code for a Q_OBJECT class defined in a .cpp file.
QTEST_MAIN(TestRuntime)
#include "tst_runtime.moc"
