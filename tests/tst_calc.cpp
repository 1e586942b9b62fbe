// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// The calculator's commands on a window of the designed controls: each operation's sign, result
// and message, the division in every locale, and Temizle.
#include "handlerfixture.h"

#include "calc/calculator.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// The four messages are compared whole with the message label's caption, so a change of a single
// character in the program's text fails the rows that expect it.
const QString addMessage = u"Toplama işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların "
                           u"Tamamını Doldurun..."_s;
// The wording differs from the other three, "Kutuların" where they have "Kutucukların". As
// captions are compared exactly, the texts can't be folded into one pattern with the operation's
// name filled in.
const QString subtractMessage = u"Çıkarma işlemi yapılırken Bir Hata oluştu... Lütfen Kutuların "
                                u"Tamamını Doldurun..."_s;
const QString multiplyMessage = u"Çarpma işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların "
                                u"Tamamını Doldurun..."_s;
const QString divideMessage = u"Bölme işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların "
                              u"Tamamını Doldurun..."_s;
// The about lines (Label3 to Label6), filled in as Hakkında fills them: no operation touches
// them.
const runtime::LabelName aboutLabels[] = {controls::aboutLine1, controls::aboutLine2,
                                          controls::aboutLine3, controls::aboutLine4};
// Runs parallel to aboutLabels: the text at an index belongs to the label at that index. The four
// texts differ, so a swapped or overwritten line would show.
const QStringList aboutLines{u"about line 1"_s, u"about line 2"_s, u"about line 3"_s,
                             u"about line 4"_s};

// Puts recognisable text in the about labels without running Hakkında's own command, so these
// tests need nothing but the calculator's handlers.
void showAboutLines(const HandlerFixture &f)
{
    // The 4 is the length of both arrays above; a line added to one needs the other and this bound
    // changed too.
    for (int i = 0; i < 4; ++i)
        f.form.setCaption(aboutLabels[i], aboutLines[i]);
}

} // namespace

// An earlier operation: the command and the two operands.
struct Operation
{
    runtime::Handler command;
    QString text1, text2;
};
using Before = std::optional<Operation>;

// QtTest carries column values by their meta type. The declaration must stand at global scope,
// ahead of the addColumn and QFETCH that name Before; the one for runtime::Handler is in
// handlerfixture.h.
Q_DECLARE_METATYPE(Before)

class TestCalc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest pairs a slot with the one of the same name plus _data and runs it once per row, so
    // the names must stay matched.
    void operations_data();
    void operations();
    void divisionFollowsLocale_data();
    void divisionFollowsLocale();
    void clear();
};

// A row that succeeds expects a sign, a result and a null message; a row that fails expects a null
// sign and result and the operation's own message.
void TestCalc::operations_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<runtime::Handler>("command");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");

    // An empty optional: the row's command is the first one run on its window.
    const Before none;
    // QtTest takes a streamed value's type from the expression and requires it to match the
    // column's. Named variables of type runtime::Handler fix that type for the rows below.
    const runtime::Handler add = calc::add, subtract = calc::subtract, multiply = calc::multiply,
                           divide = calc::divide;

    QTest::newRow("12 + 30") << none << add << u"12"_s << u"30"_s << u"+"_s << u"42"_s << QString();
    QTest::newRow("12 - 30") << none << subtract << u"12"_s << u"30"_s << u"-"_s << u"-18"_s
                             << QString();
    QTest::newRow("12 x 30") << none << multiply << u"12"_s << u"30"_s << u"x"_s << u"360"_s
                             << QString();
    QTest::newRow("12 : 30") << none << divide << u"12"_s << u"30"_s << u":"_s << u"0.4"_s
                             << QString();

    // Sums, differences and products must stay within -32768 to 32767. The rows come up to an end
    // of that range and then step over it: 32766 + 1 is 32767 and passes, 32767 + 1 fails.
    QTest::newRow("32766 + 1 reaches the top")
            << none << add << u"32766"_s << u"1"_s << u"+"_s << u"32767"_s << QString();
    QTest::newRow("32767 + 1 overflows")
            << none << add << u"32767"_s << u"1"_s << QString() << QString() << addMessage;
    QTest::newRow("-32768 + -1 overflows")
            << none << add << u"-32768"_s << u"-1"_s << QString() << QString() << addMessage;
    QTest::newRow("-32767 - 1 reaches the bottom")
            << none << subtract << u"-32767"_s << u"1"_s << u"-"_s << u"-32768"_s << QString();
    QTest::newRow("-32768 - 1 overflows") << none << subtract << u"-32768"_s << u"1"_s << QString()
                                          << QString() << subtractMessage;
    QTest::newRow("32767 - -1 overflows") << none << subtract << u"32767"_s << u"-1"_s << QString()
                                          << QString() << subtractMessage;
    // 181 x 181 is 32761, the largest square that fits; 182 x 182 would be 33124.
    QTest::newRow("181 x 181 fits")
            << none << multiply << u"181"_s << u"181"_s << u"x"_s << u"32761"_s << QString();
    QTest::newRow("200 x 200 overflows") << none << multiply << u"200"_s << u"200"_s << QString()
                                         << QString() << multiplyMessage;
    // The product is 32768, one past the top, although both operands are in range.
    QTest::newRow("-32768 x -1 overflows") << none << multiply << u"-32768"_s << u"-1"_s
                                           << QString() << QString() << multiplyMessage;
    QTest::newRow("-256 x 128 reaches the bottom")
            << none << multiply << u"-256"_s << u"128"_s << u"x"_s << u"-32768"_s << QString();

    // An operand outside the range fails by itself. The division row shows it best: 40000 : 2
    // would be 20000, which fits, yet the command fails.
    QTest::newRow("40000 fails to convert, +")
            << none << add << u"40000"_s << u"1"_s << QString() << QString() << addMessage;
    QTest::newRow("40000 fails to convert, -") << none << subtract << u"1"_s << u"40000"_s
                                               << QString() << QString() << subtractMessage;
    QTest::newRow("40000 fails to convert, :")
            << none << divide << u"40000"_s << u"2"_s << QString() << QString() << divideMessage;
    // An empty box is an error, not a zero: read as 0, this row would give 1.
    QTest::newRow("empty first box, +")
            << none << add << QString() << u"1"_s << QString() << QString() << addMessage;
    QTest::newRow("empty second box, x")
            << none << multiply << u"1"_s << QString() << QString() << QString() << multiplyMessage;
    QTest::newRow("lone minus, -")
            << none << subtract << u"-"_s << u"1"_s << QString() << QString() << subtractMessage;
    QTest::newRow("pasted letters, +")
            << none << add << u"12"_s << u"abc"_s << QString() << QString() << addMessage;
    // Line breaks around a number don't stop it from being read, and operations() also expects the
    // boxes to keep them as entered.
    QTest::newRow("a pasted line break")
            << none << add << u"12\n"_s << u"\r\n30\r\n"_s << u"+"_s << u"42"_s << QString();
    // Operands are rounded before the sum: 2,5 becomes 2 and 0.5 becomes 0, so the result is 2,
    // not 3. Comma and full stop both serve as the decimal sign.
    QTest::newRow("fraction rounds half to even")
            << none << add << u"2,5"_s << u"0.5"_s << u"+"_s << u"2"_s << QString();

    QTest::newRow("10 : 4") << none << divide << u"10"_s << u"4"_s << u":"_s << u"2.5"_s
                            << QString();
    QTest::newRow("9 : 3") << none << divide << u"9"_s << u"3"_s << u":"_s << u"3"_s << QString();
    QTest::newRow("-9 : 3") << none << divide << u"-9"_s << u"3"_s << u":"_s << u"-3"_s
                            << QString();
    // The quotient is cut to fifteen decimals here, while a whole one, as in 9 : 3, shows no
    // decimal sign.
    QTest::newRow("1 : 3") << none << divide << u"1"_s << u"3"_s << u":"_s << u"0.333333333333333"_s
                           << QString();
    // The quotient isn't held to the operands' range: 32768 is shown here, where the same value as
    // a product overflows.
    QTest::newRow("-32768 : -1 is a Double")
            << none << divide << u"-32768"_s << u"-1"_s << u":"_s << u"32768"_s << QString();
    // A first operand of 0 is refused although 0 : 5 has a value. Compare the row "0,4 : 5 gives
    // 0" below: 0,4 also rounds to 0, but it goes through and gives 0.
    QTest::newRow("0 : 5 is refused")
            << none << divide << u"0"_s << u"5"_s << QString() << QString() << divideMessage;
    QTest::newRow("5 : 0 is refused")
            << none << divide << u"5"_s << u"0"_s << QString() << QString() << divideMessage;
    // The divisor is rounded first, so 0,4 becomes 0 and the division fails although the text
    // isn't zero.
    QTest::newRow("5 : 0,4 divides by an Integer 0")
            << none << divide << u"5"_s << u"0,4"_s << QString() << QString() << divideMessage;
    QTest::newRow("0,4 : 0,4 is an invalid operation")
            << none << divide << u"0,4"_s << u"0,4"_s << QString() << QString() << divideMessage;
    QTest::newRow("0,4 : 5 gives 0")
            << none << divide << u"0,4"_s << u"5"_s << u":"_s << u"0"_s << QString();
    QTest::newRow("empty divisor")
            << none << divide << u"5"_s << QString() << QString() << QString() << divideMessage;
    QTest::newRow("pasted letters, :")
            << none << divide << u"x"_s << u"5"_s << QString() << QString() << divideMessage;

    // Typed as Before, not Operation, to match the column. The first leaves "+" and 42 in the
    // labels, the second the multiplication's message, and the rows below check that no trace of
    // either remains.
    const Before success = Operation{add, u"12"_s, u"30"_s};
    const Before failure = Operation{multiply, u"200"_s, u"200"_s};
    QTest::newRow("failure after success clears the result")
            << success << multiply << u"200"_s << u"200"_s << QString() << QString()
            << multiplyMessage;
    QTest::newRow("success after failure clears the message")
            << failure << subtract << u"12"_s << u"30"_s << u"-"_s << u"-18"_s << QString();
    QTest::newRow("refused division after success")
            << success << divide << u"12"_s << u"0"_s << QString() << QString() << divideMessage;
}

void TestCalc::operations()
{
    QFETCH(Before, before);
    QFETCH(runtime::Handler, command);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QString, sign);
    QFETCH(QString, result);
    QFETCH(QString, message);

    // A new window for each row, so that what an earlier row left in the labels can't help or
    // spoil this one.
    HandlerFixture f;
    showAboutLines(f); // they must stay untouched
    // The earlier operation's outcome isn't checked here; it is there to leave its captions behind
    // for the row's command to replace.
    if (before) {
        QVERIFY(f.enter(controls::firstOperand, before->text1));
        QVERIFY(f.enter(controls::secondOperand, before->text2));
        f.run(before->command);
    }
    QVERIFY(f.enter(controls::firstOperand, text1));
    QVERIFY(f.enter(controls::secondOperand, text2));
    f.run(command);

    QCOMPARE(f.caption(controls::sign), sign);
    QCOMPARE(f.caption(controls::result), result);
    QCOMPARE(f.caption(controls::message), message);
    // A command reads the boxes without rewriting them: an operand such as "2,5" stays as typed
    // even though it was rounded for the sum.
    QCOMPARE(f.box(controls::firstOperand)->text(), text1);
    QCOMPARE(f.box(controls::secondOperand)->text(), text2);
    QCOMPARE(QStringList({f.caption(controls::aboutLine1), f.caption(controls::aboutLine2),
                          f.caption(controls::aboutLine3), f.caption(controls::aboutLine4)}),
             aboutLines);
    // Arithmetic asks nothing of the recording services, even when it fails: the failure shows in
    // the message label alone.
    QCOMPARE(f.events, {});
}

void TestCalc::divisionFollowsLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("result");

    // The divisor is 4 in all rows: 10 : 4 gives 2,5 or 2.5 by locale, and 30000 : 4 gives 7500,
    // not 7,500.
    QTest::newRow("Turkish comma") << u"tr_TR"_s << u"10"_s << u"2,5"_s;
    QTest::newRow("English full stop") << u"en_GB"_s << u"10"_s << u"2.5"_s;
    QTest::newRow("C, no group separator") << u"C"_s << u"-32768"_s << u"-8192"_s;
    QTest::newRow("English, no group separator") << u"en_US"_s << u"30000"_s << u"7500"_s;
}

void TestCalc::divisionFollowsLocale()
{
    QFETCH(QString, locale);
    QFETCH(QString, text1);
    QFETCH(QString, result);

    // The default locale belongs to the whole process, so it is kept here and put back before the
    // result is compared, as a failing QCOMPARE leaves the function at once. The new one is set
    // before the fixture, so the window is built under it too.
    const QLocale original;
    QLocale::setDefault(QLocale(locale));
    HandlerFixture f;
    QVERIFY(f.enter(controls::firstOperand, text1));
    QVERIFY(f.enter(controls::secondOperand, u"4"_s));
    f.run(calc::divide);
    QLocale::setDefault(original);
    QCOMPARE(f.caption(controls::result), result);
}

void TestCalc::clear()
{
    HandlerFixture f;
    const std::vector<runtime::ButtonName> buttons = design::buttons();
    const std::vector<runtime::LabelName> labels = design::labels();
    // Noted before the first clear, in the order of buttons, to be compared by index at the end:
    // Temizle empties labels and boxes but must leave the buttons' captions.
    QStringList captions;
    for (const runtime::ButtonName button : buttons)
        captions += f.button(button)->text();

    // On an empty window: nothing to see changes.
    f.run(calc::clear);
    for (const runtime::LabelName label : labels)
        QCOMPARE(f.caption(label), QString());

    QVERIFY(f.enter(controls::firstOperand, u"12"_s));
    QVERIFY(f.enter(controls::secondOperand, u"30"_s));
    f.run(calc::multiply);
    showAboutLines(f);
    // "x" can't be read as a number, so the addition fails and writes its message. Both boxes, the
    // about lines and the message label then hold text for Temizle to remove.
    QVERIFY(f.enter(controls::secondOperand, u"x"_s));
    f.run(calc::add); // a message in Label7 as well
    QPushButton *temizle = f.button(design::button(u"Temizle"));
    // run() calls the handler without a mouse click, so the focus a click would have given the
    // button is set by hand.
    temizle->setFocus();
    f.run(calc::clear);
    // Temizle leaves the focus where it was.
    QCOMPARE(QApplication::focusWidget(), temizle);
    QCOMPARE(f.box(controls::firstOperand)->text(), QString());
    QCOMPARE(f.box(controls::secondOperand)->text(), QString());
    for (const runtime::LabelName label : labels)
        QCOMPARE(f.caption(label), QString());
    for (qsizetype i = 0; i < std::ssize(buttons); ++i)
        QCOMPARE(f.button(buttons[i])->text(), captions[i]);

    // The boxes are empty again, so an addition must fail as it does on a new window; operands
    // kept anywhere else would show here.
    f.run(calc::add);
    QCOMPARE(f.caption(controls::message), addMessage);
}

// The test class is declared in this .cpp file, so its moc output is included here, after the
// class.
QTEST_MAIN(TestCalc)
#include "tst_calc.moc"
