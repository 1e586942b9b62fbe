// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "form1fixture.h"

#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

const QString addMessage = u"Toplama işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların "
                           u"Tamamını Doldurun..."_s;
const QString subtractMessage = u"Çıkarma işlemi yapılırken Bir Hata oluştu... Lütfen Kutuların "
                                u"Tamamını Doldurun..."_s;
const QString multiplyMessage = u"Çarpma işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların "
                                u"Tamamını Doldurun..."_s;
// The four about lines, each in its label (Label3 to Label6): the settings of the build.
const QStringList aboutLines{QStringLiteral(HESAP_ABOUT_NAME), QStringLiteral(HESAP_ABOUT_EMAIL),
                             QStringLiteral(HESAP_ABOUT_WEB), QStringLiteral(HESAP_ABOUT_WEB2)};

const QString divideMessage = u"Bölme işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların "
                              u"Tamamını Doldurun..."_s;

// One key press as a real session sends it: the key, the text it carries and the modifiers.
struct Key
{
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

QList<Key> typed(const QString &text)
{
    QList<Key> keys;
    for (QChar c : text)
        keys += Key{Qt::Key(c.toUpper().unicode()), QString(c)};
    return keys;
}

// What X11 sends for Delete, and for Ctrl with a letter: the control character as the text.
const Key x11Delete{Qt::Key_Delete, u"\x7f"_s};
const Key x11Backspace{Qt::Key_Backspace, u"\b"_s};
const Key home{Qt::Key_Home, {}};
const Key end{Qt::Key_End, {}};
const Key left{Qt::Key_Left, {}};
const Key right{Qt::Key_Right, {}};
Key x11Ctrl(Qt::Key key)
{
    return {key, QString(QChar(key - Qt::Key_A + 1)), Qt::ControlModifier};
}
Key qtestCtrl(Qt::Key key)
{
    return {key, QString(QChar(key - Qt::Key_A + u'a')), Qt::ControlModifier};
}

// Clipboard data that hands out its text's size in UTF-8, as a platform's clipboard does, and
// counts the requests for it: each is a round trip to the clipboard's owner on X11, which Qt waits
// 5 s for when the owner does not answer. A request for the data as a text has it decoded.
class CountedText : public QMimeData
{
public:
    // A null text stands for an owner that does not answer.
    explicit CountedText(QByteArray utf8) : m_utf8(std::move(utf8)) { }
    int requests() const { return m_requests; }
    int textRequests() const { return m_textRequests; }
    QStringList formats() const override { return {u"text/plain;charset=utf-8"_s}; }
    bool hasFormat(const QString &mimeType) const override
    {
        return mimeType.startsWith(u"text/plain");
    }

protected:
    QVariant retrieveData(const QString &, QMetaType type) const override
    {
        ++m_requests;
        if (m_utf8.isNull())
            return {};
        if (type.id() == QMetaType::QString) {
            ++m_textRequests;
            return QString::fromUtf8(m_utf8);
        }
        return m_utf8;
    }

private:
    QByteArray m_utf8;
    mutable int m_requests = 0, m_textRequests = 0;
};

} // namespace

// An earlier operation: the button and the two operands.
struct Operation
{
    runtime::ButtonName button;
    QString text1, text2;
};
using Before = std::optional<Operation>;

Q_DECLARE_METATYPE(QList<Key>)
Q_DECLARE_METATYPE(Before)

class TestCalc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void operations_data();
    void operations();
    void divisionFollowsLocale_data();
    void divisionFollowsLocale();
    void keyFilter_data();
    void keyFilter();
    void inputMethodTextIsScreened_data();
    void inputMethodTextIsScreened();
    void longInputIsRefusedWhole_data();
    void longInputIsRefusedWhole();
    void aPasteReadsTheClipboardOnce_data();
    void aPasteReadsTheClipboardOnce();
    void enterAndEscapeInABoxDoNothing();
    void about();
    void clear();
};

void TestCalc::operations_data()
{
    QTest::addColumn<Before>("before");
    QTest::addColumn<runtime::ButtonName>("button");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");

    const Before none;
    const runtime::ButtonName add = controls::addButton, subtract = controls::subtractButton,
                              multiply = controls::multiplyButton, divide = controls::divideButton;

    QTest::newRow("12 + 30") << none << add << u"12"_s << u"30"_s << u"+"_s << u"42"_s << QString();
    QTest::newRow("12 - 30") << none << subtract << u"12"_s << u"30"_s << u"-"_s << u"-18"_s
                             << QString();
    QTest::newRow("12 x 30") << none << multiply << u"12"_s << u"30"_s << u"x"_s << u"360"_s
                             << QString();
    QTest::newRow("12 : 30") << none << divide << u"12"_s << u"30"_s << u":"_s << u"0.4"_s
                             << QString();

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
    QTest::newRow("181 x 181 fits")
            << none << multiply << u"181"_s << u"181"_s << u"x"_s << u"32761"_s << QString();
    QTest::newRow("200 x 200 overflows") << none << multiply << u"200"_s << u"200"_s << QString()
                                         << QString() << multiplyMessage;
    QTest::newRow("-32768 x -1 overflows") << none << multiply << u"-32768"_s << u"-1"_s
                                           << QString() << QString() << multiplyMessage;
    QTest::newRow("-256 x 128 reaches the bottom")
            << none << multiply << u"-256"_s << u"128"_s << u"x"_s << u"-32768"_s << QString();

    QTest::newRow("40000 fails to convert, +")
            << none << add << u"40000"_s << u"1"_s << QString() << QString() << addMessage;
    QTest::newRow("40000 fails to convert, -") << none << subtract << u"1"_s << u"40000"_s
                                               << QString() << QString() << subtractMessage;
    QTest::newRow("40000 fails to convert, :")
            << none << divide << u"40000"_s << u"2"_s << QString() << QString() << divideMessage;
    QTest::newRow("empty first box, +")
            << none << add << QString() << u"1"_s << QString() << QString() << addMessage;
    QTest::newRow("empty second box, x")
            << none << multiply << u"1"_s << QString() << QString() << QString() << multiplyMessage;
    QTest::newRow("lone minus, -")
            << none << subtract << u"-"_s << u"1"_s << QString() << QString() << subtractMessage;
    QTest::newRow("pasted letters, +")
            << none << add << u"12"_s << u"abc"_s << QString() << QString() << addMessage;
    QTest::newRow("a pasted line break")
            << none << add << u"12\n"_s << u"\r\n30\r\n"_s << u"+"_s << u"42"_s << QString();
    QTest::newRow("fraction rounds half to even")
            << none << add << u"2,5"_s << u"0.5"_s << u"+"_s << u"2"_s << QString();

    QTest::newRow("10 : 4") << none << divide << u"10"_s << u"4"_s << u":"_s << u"2.5"_s
                            << QString();
    QTest::newRow("9 : 3") << none << divide << u"9"_s << u"3"_s << u":"_s << u"3"_s << QString();
    QTest::newRow("-9 : 3") << none << divide << u"-9"_s << u"3"_s << u":"_s << u"-3"_s
                            << QString();
    QTest::newRow("1 : 3") << none << divide << u"1"_s << u"3"_s << u":"_s << u"0.333333333333333"_s
                           << QString();
    QTest::newRow("-32768 : -1 is a Double")
            << none << divide << u"-32768"_s << u"-1"_s << u":"_s << u"32768"_s << QString();
    QTest::newRow("0 : 5 is refused")
            << none << divide << u"0"_s << u"5"_s << QString() << QString() << divideMessage;
    QTest::newRow("5 : 0 is refused")
            << none << divide << u"5"_s << u"0"_s << QString() << QString() << divideMessage;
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
    QFETCH(runtime::ButtonName, button);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QString, sign);
    QFETCH(QString, result);
    QFETCH(QString, message);

    Form1Fixture f;
    f.click(controls::aboutButton); // the about lines must stay untouched
    if (before) {
        QVERIFY(f.enter(controls::firstOperand, before->text1));
        QVERIFY(f.enter(controls::secondOperand, before->text2));
        f.click(before->button);
    }
    QVERIFY(f.enter(controls::firstOperand, text1));
    QVERIFY(f.enter(controls::secondOperand, text2));
    f.click(button);

    QCOMPARE(f.caption(controls::sign), sign);
    QCOMPARE(f.caption(controls::result), result);
    QCOMPARE(f.caption(controls::message), message);
    QCOMPARE(f.box(controls::firstOperand)->text(), text1);
    QCOMPARE(f.box(controls::secondOperand)->text(), text2);
    QCOMPARE(QStringList({f.caption(controls::aboutLine1), f.caption(controls::aboutLine2),
                          f.caption(controls::aboutLine3), f.caption(controls::aboutLine4)}),
             aboutLines);
    QCOMPARE(f.events, {});
}

void TestCalc::divisionFollowsLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("result");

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

    const QLocale original;
    QLocale::setDefault(QLocale(locale));
    Form1Fixture f;
    QVERIFY(f.enter(controls::firstOperand, text1));
    QVERIFY(f.enter(controls::secondOperand, u"4"_s));
    f.click(controls::divideButton);
    QLocale::setDefault(original);
    QCOMPARE(f.caption(controls::result), result);
}

void TestCalc::keyFilter_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QList<Key>>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboardAfter");

    const QString none;
    QTest::newRow("digits pass") << none << none << typed(u"0123456789"_s) << u"0123456789"_s
                                 << none;
    QTest::newRow("blank and marks before 0 pass")
            << none << none << typed(u" !\"#$%&'()*+,-./"_s) << u" !\"#$%&'()*+,-./"_s << none;
    QTest::newRow("12a3 gives 123") << none << none << typed(u"12a3"_s) << u"123"_s << none;
    QTest::newRow("letters and marks after 9 are discarded")
            << none << none << typed(u":;<=>?@AZ[\\]^_`az{|}~"_s) << none << none;
    QTest::newRow("Turkish letters are discarded") << u"1"_s << none
                                                   << QList<Key>({{Qt::Key_unknown, u"ş"_s},
                                                                  {Qt::Key_unknown, u"ı"_s},
                                                                  {Qt::Key_unknown, u"İ"_s},
                                                                  {Qt::Key_unknown, u"ğ"_s},
                                                                  {Qt::Key_Ccedilla, u"ç"_s},
                                                                  {Qt::Key_Odiaeresis, u"ö"_s},
                                                                  {Qt::Key_Udiaeresis, u"Ü"_s}})
                                                   << u"1"_s << none;
    QTest::newRow("AltGr's @ is discarded")
            << none << none << QList<Key>({{Qt::Key_At, u"@"_s, Qt::GroupSwitchModifier}}) << none
            << none;
    QTest::newRow("a character beyond 16 bits is discarded")
            << none << none << QList<Key>({{Qt::Key_unknown, u"\U0001F600"_s}}) << none << none;
    // Every chord that makes a line edit insert its text is screened like a plain key.
    QTest::newRow("Alt+a, Alt+x and Meta+b are discarded")
            << u"12"_s << none
            << QList<Key>({{Qt::Key_A, u"a"_s, Qt::AltModifier},
                           {Qt::Key_X, u"x"_s, Qt::AltModifier},
                           {Qt::Key_B, u"b"_s, Qt::MetaModifier}})
            << u"12"_s << none;
    QTest::newRow("Alt+ş and Alt+ğ are discarded")
            << u"1"_s << none
            << QList<Key>({{Qt::Key_unknown, u"ş"_s, Qt::AltModifier},
                           {Qt::Key_unknown, u"ğ"_s, Qt::AltModifier}})
            << u"1"_s << none;
    QTest::newRow("Shift+Alt+A is discarded")
            << none << none
            << QList<Key>({{Qt::Key_A, u"A"_s, Qt::ShiftModifier | Qt::AltModifier}}) << none
            << none;
    QTest::newRow("Ctrl+Alt+@, AltGr on Windows, is discarded")
            << none << none
            << QList<Key>({{Qt::Key_At, u"@"_s, Qt::ControlModifier | Qt::AltModifier},
                           {Qt::Key_BraceLeft, u"{"_s, Qt::ControlModifier | Qt::AltModifier}})
            << none << none;
    QTest::newRow("Alt+5 enters 5")
            << none << none << QList<Key>({{Qt::Key_5, u"5"_s, Qt::AltModifier}}) << u"5"_s << none;
    QTest::newRow("a two-character text keeps what passes")
            << u"1"_s << none
            << QList<Key>({{Qt::Key_unknown, u"a2"_s},
                           {Qt::Key_unknown, u"34"_s},
                           {Qt::Key_unknown, u"şğ"_s}})
            << u"1234"_s << none;
    QTest::newRow("invisible characters are discarded")
            << u"12"_s << none
            << QList<Key>({{Qt::Key_unknown, u"\u200E"_s}, // left-to-right mark
                           {Qt::Key_unknown, u"\u200C"_s}, // zero-width non-joiner
                           {Qt::Key_unknown, u"\u00AD"_s}, // soft hyphen
                           {Qt::Key_unknown, u"\uE000"_s}, // private use
                           // ZWNJ as Windows types it on a Persian keyboard
                           {Qt::Key_2, u"\u200C"_s, Qt::ControlModifier | Qt::ShiftModifier}})
            << u"12"_s << none;
    QTest::newRow("keypad digits pass")
            << none << none << QList<Key>({{Qt::Key_7, u"7"_s, Qt::KeypadModifier}}) << u"7"_s
            << none;
    QTest::newRow("X11 Delete deletes forward")
            << u"123"_s << none << QList<Key>({home, x11Delete}) << u"23"_s << none;
    QTest::newRow("QTest Delete deletes forward")
            << u"123"_s << none << QList<Key>({home, {Qt::Key_Delete, {}}}) << u"23"_s << none;
    QTest::newRow("Backspace deletes back")
            << u"123"_s << none << QList<Key>({x11Backspace}) << u"12"_s << none;
    QTest::newRow("arrows, Home and End move the caret")
            << u"24"_s << none
            << QList<Key>({home, right, typed(u"3"_s)[0], end, left, left, left, typed(u"1"_s)[0]})
            << u"1234"_s << none;
    QTest::newRow("X11 Ctrl+V pastes letters unscreened")
            << u"1"_s << u"abç"_s << QList<Key>({x11Ctrl(Qt::Key_V)}) << u"1abç"_s << u"abç"_s;
    QTest::newRow("QTest Ctrl+V pastes letters unscreened")
            << u"1"_s << u"abç"_s << QList<Key>({qtestCtrl(Qt::Key_V)}) << u"1abç"_s << u"abç"_s;
    // A paste by key is an undo step of its own, as in any line edit.
    QTest::newRow("Ctrl+Z undoes a paste, not the typing before it")
            << none << u"34"_s << typed(u"12"_s) + QList{x11Ctrl(Qt::Key_V), x11Ctrl(Qt::Key_Z)}
            << u"12"_s << u"34"_s;
    QTest::newRow("Ctrl+Z undoes the typing after a paste, not the paste") << none << u"34"_s
                                                                           << typed(u"1"_s) +
                    QList{qtestCtrl(Qt::Key_V)} + typed(u"5"_s) + QList{qtestCtrl(Qt::Key_Z)}
                                                                           << u"134"_s << u"34"_s;
    QTest::newRow("Ctrl+Z undoes a paste over a selection")
            << none << u"34"_s
            << typed(u"12"_s) + QList{x11Ctrl(Qt::Key_A), x11Ctrl(Qt::Key_V), x11Ctrl(Qt::Key_Z)}
            << u"12"_s << u"34"_s;
    QTest::newRow("X11 Ctrl+A, Ctrl+C copies")
            << u"123"_s << none << QList<Key>({x11Ctrl(Qt::Key_A), x11Ctrl(Qt::Key_C)}) << u"123"_s
            << u"123"_s;
    QTest::newRow("QTest Ctrl+A, Ctrl+X cuts")
            << u"123"_s << none << QList<Key>({qtestCtrl(Qt::Key_A), qtestCtrl(Qt::Key_X)}) << none
            << u"123"_s;
    QTest::newRow("X11 Ctrl+A, Ctrl+X cuts")
            << u"123"_s << none << QList<Key>({x11Ctrl(Qt::Key_A), x11Ctrl(Qt::Key_X)}) << none
            << u"123"_s;
}

void TestCalc::keyFilter()
{
    QFETCH(QString, initial);
    QFETCH(QString, clipboard);
    QFETCH(QList<Key>, keys);
    QFETCH(QString, text);
    QFETCH(QString, clipboardAfter);

    Form1Fixture f;
    QGuiApplication::clipboard()->setText(clipboard);
    // Both boxes are screened alike.
    for (const runtime::TextBoxName name : {controls::firstOperand, controls::secondOperand}) {
        QLineEdit *box = f.box(name);
        box->setText(initial);
        box->setFocus();
        for (const Key &key : keys) {
            QTest::sendKeyEvent(QTest::Press, box, key.key, key.text, key.modifiers);
            QTest::sendKeyEvent(QTest::Release, box, key.key, key.text, key.modifiers);
        }
        QCOMPARE(box->text(), text);
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboardAfter);
    }
}

void TestCalc::inputMethodTextIsScreened_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("text");

    QTest::newRow("letters among digits") << QString() << u"1ş2a,5"_s << u"12,5"_s;
    QTest::newRow("blanks and signs stay") << u"7"_s << u" -1.5"_s << u"7 -1.5"_s;
    // A compose sequence or an input method may commit control characters, which a key press
    // never inserts: none of them goes in, below "9" or above it.
    QTest::newRow("DEL") << QString()
                         << u"5\x7f"
                            "6"_s
                         << u"56"_s;
    QTest::newRow("CSI, a C1 control") << QString() << u"\u009b1"_s << u"1"_s;
    QTest::newRow("NEL, a C1 control") << QString() << u"2\u0085"_s << u"2"_s;
    QTest::newRow("ESC") << QString()
                         << u"1\x1b"
                            "2"_s
                         << u"12"_s;
    QTest::newRow("tab, line feed and carriage return") << QString() << u"\t3\n4\r"_s << u"34"_s;
    QTest::newRow("nothing but controls") << u"7"_s << u"\x1b\x7f\u009b"_s << u"7"_s;
}

void TestCalc::inputMethodTextIsScreened()
{
    QFETCH(QString, initial);
    QFETCH(QString, commit);
    QFETCH(QString, text);

    Form1Fixture f;
    QLineEdit *box = f.box(controls::secondOperand);
    box->setText(initial);
    box->setFocus();
    QInputMethodEvent input;
    input.setCommitString(commit);
    QApplication::sendEvent(box, &input);
    QCOMPARE(box->text(), text);
}

void TestCalc::longInputIsRefusedWhole_data()
{
    QTest::addColumn<QString>("initial");
    QTest::addColumn<bool>("selected"); // the initial text is selected, and the input replaces it
    QTest::addColumn<int>("length"); // of the input, in characters
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("character"); // what the input is made of; digits unless named

    const int bound = 4096;
    QTest::newRow("as many digits as the bound")
            << QString() << false << bound << u"Ctrl+V"_s << true << QString();
    QTest::newRow("one digit more")
            << u"12"_s << false << bound + 1 << u"Ctrl+V"_s << false << QString();
    QTest::newRow("up to the bound with what is there")
            << u"12"_s << false << bound - 2 << u"Ctrl+V"_s << true << QString();
    QTest::newRow("past the bound with what is there")
            << u"12"_s << false << bound - 1 << u"Ctrl+V"_s << false << QString();
    QTest::newRow("replacing the selection")
            << u"12"_s << true << bound << u"Ctrl+V"_s << true << QString();
    QTest::newRow("a refused paste keeps the selection")
            << u"12"_s << true << bound + 1 << u"Ctrl+V"_s << false << QString();
    QTest::newRow("a short drop is taken")
            << u"12"_s << false << 5 << u"drop"_s << true << QString();
    for (const QString &how :
         {u"Ctrl+V"_s, u"Shift+Insert"_s, u"context menu"_s, u"drop"_s, u"input method"_s})
        QTest::addRow("a million digits, %s", qPrintable(how))
                << u"12"_s << false << 1'000'000 << how << false << QString();
    // Three bytes each in UTF-8, the most a character takes: a long paste is told by its size.
    QTest::newRow("as many euro signs as the bound")
            << QString() << false << bound << u"Ctrl+V"_s << true << u"€"_s;
    QTest::newRow("one euro sign more")
            << QString() << false << bound + 1 << u"Ctrl+V"_s << false << u"€"_s;
}

void TestCalc::longInputIsRefusedWhole()
{
    QFETCH(QString, initial);
    QFETCH(bool, selected);
    QFETCH(int, length);
    QFETCH(QString, how);
    QFETCH(bool, taken);
    QFETCH(QString, character);

    Form1Fixture f;
    QLineEdit *box = f.box(controls::firstOperand);
    box->setText(initial);
    box->setFocus();
    if (selected)
        box->selectAll();
    const QString input = (character.isNull() ? u"7"_s : character).repeated(length);
    QGuiApplication::clipboard()->setText(input);
    if (how == u"Ctrl+V") {
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    } else if (how == u"Shift+Insert") {
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (how == u"context menu") {
        const std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
        // The entry that names the paste shortcut, in whatever language the menu speaks.
        const QString shortcut = QKeySequence(QKeySequence::Paste).toString();
        const QList<QAction *> actions = menu->actions();
        const auto paste = std::ranges::find_if(
                actions, [&](QAction *action) { return action->text().endsWith(shortcut); });
        QVERIFY(paste != actions.end());
        (*paste)->trigger();
    } else if (how == u"drop") {
        QMimeData data;
        data.setText(input);
        // The drag enters the box first: a drop only lands where a drag is.
        QDragEnterEvent enter(box->rect().center(), Qt::CopyAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(QPointF(box->rect().center()), Qt::CopyAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
    } else {
        QInputMethodEvent commit;
        commit.setCommitString(input);
        QApplication::sendEvent(box, &commit);
    }

    if (taken) {
        QCOMPARE(box->text(), (selected ? QString() : initial) + input);
    } else {
        QCOMPARE(box->text().size(), initial.size()); // compared in full only when short
        QCOMPARE(box->text(), initial);
        QCOMPARE(box->selectedText(), selected ? initial : QString());
    }
}

void TestCalc::aPasteReadsTheClipboardOnce_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QByteArray>("clipboard"); // in UTF-8
    QTest::addColumn<bool>("taken");

    const int bound = 4096;
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } pastes[] = {{"Ctrl+V", Qt::Key_V, Qt::ControlModifier},
                  {"Shift+Insert", Qt::Key_Insert, Qt::ShiftModifier}};
    for (const auto &paste : pastes) {
        // More bytes than three for each character a box takes: too long, whatever it holds.
        QTest::addRow("%s, one byte too many", paste.name)
                << int(paste.key) << int(paste.modifiers) << QByteArray(3 * bound + 1, '7')
                << false;
        QTest::addRow("%s, a million digits", paste.name)
                << int(paste.key) << int(paste.modifiers) << QByteArray(1'000'000, '7') << false;
        // As many bytes as the bound's characters at three bytes each may be short enough.
        QTest::addRow("%s, as many euro signs as the bound", paste.name)
                << int(paste.key) << int(paste.modifiers) << u"€"_s.repeated(bound).toUtf8()
                << true;
        QTest::addRow("%s, a short text", paste.name)
                << int(paste.key) << int(paste.modifiers) << QByteArray("34") << true;
        QTest::addRow("%s, an owner that does not answer", paste.name)
                << int(paste.key) << int(paste.modifiers) << QByteArray() << true;
    }
}

void TestCalc::aPasteReadsTheClipboardOnce()
{
    // A paste asks the clipboard for its text once, and the box takes what was read: a clipboard
    // owner that does not answer costs one wait, not one for each look. One too long for any
    // box is refused from its size, never decoded as a text.
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QByteArray, clipboard);
    QFETCH(bool, taken);

    Form1Fixture f;
    QLineEdit *box = f.box(controls::firstOperand);
    box->setFocus();
    auto *data = new CountedText(clipboard);
    QGuiApplication::clipboard()->setMimeData(data); // which owns it
    QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(data->requests(), 1);
    if (!taken)
        QCOMPARE(data->textRequests(), 0);
    QCOMPARE(box->text(), taken ? QString::fromUtf8(clipboard) : QString());
    QGuiApplication::clipboard()->clear();
}

void TestCalc::enterAndEscapeInABoxDoNothing()
{
    Form1Fixture f;
    QVERIFY(f.enter(controls::firstOperand, u"12"_s));
    QVERIFY(f.enter(controls::secondOperand, u"30"_s));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(f.box(controls::secondOperand), key);
        QTest::keyClick(f.box(controls::firstOperand), key);
    }
    for (const runtime::LabelName label : {controls::sign, controls::result, controls::message})
        QCOMPARE(f.caption(label), QString());
    QCOMPARE(f.box(controls::firstOperand)->text(), u"12"_s);
    QCOMPARE(f.box(controls::secondOperand)->text(), u"30"_s);
    QVERIFY(f.form.isVisible());
}

void TestCalc::about()
{
    Form1Fixture f;
    const runtime::LabelName lines[] = {controls::aboutLine1, controls::aboutLine2,
                                        controls::aboutLine3, controls::aboutLine4};
    for (const runtime::LabelName label : lines)
        QCOMPARE(f.caption(label), QString());

    QVERIFY(f.enter(controls::firstOperand, u"12"_s));
    QVERIFY(f.enter(controls::secondOperand, u"0"_s));
    f.click(controls::divideButton);
    f.click(controls::aboutButton);
    f.click(controls::aboutButton);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!aboutLines[i].isEmpty());
        QCOMPARE(f.caption(lines[i]), aboutLines[i]);
    }
    // The division's failure state is left as it was.
    QCOMPARE(f.caption(controls::sign), QString());
    QCOMPARE(f.caption(controls::result), QString());
    QCOMPARE(f.caption(controls::message), divideMessage);

    QVERIFY(f.enter(controls::secondOperand, u"30"_s));
    f.click(controls::addButton);
    f.click(controls::aboutButton);
    QCOMPARE(f.caption(controls::sign), u"+"_s);
    QCOMPARE(f.caption(controls::result), u"42"_s);
    QCOMPARE(f.caption(controls::message), QString());
}

void TestCalc::clear()
{
    Form1Fixture f;
    QStringList captions;
    for (const runtime::ButtonName button : allButtons)
        captions += f.button(button)->text();

    // On an empty window: nothing to see changes.
    f.click(controls::clearButton);
    for (const runtime::LabelName label : allLabels)
        QCOMPARE(f.caption(label), QString());

    QVERIFY(f.enter(controls::firstOperand, u"12"_s));
    QVERIFY(f.enter(controls::secondOperand, u"30"_s));
    f.click(controls::multiplyButton);
    f.click(controls::aboutButton);
    QVERIFY(f.enter(controls::secondOperand, u"x"_s));
    f.click(controls::addButton); // a message in Label7 as well
    f.click(controls::clearButton);
    // The focus stays where the click left it.
    QCOMPARE(QApplication::focusWidget(), f.button(controls::clearButton));
    QCOMPARE(f.box(controls::firstOperand)->text(), QString());
    QCOMPARE(f.box(controls::secondOperand)->text(), QString());
    for (const runtime::LabelName label : allLabels)
        QCOMPARE(f.caption(label), QString());
    for (qsizetype i = 0; i < std::ssize(allButtons); ++i)
        QCOMPARE(f.button(allButtons[i])->text(), captions[i]);

    f.click(controls::addButton);
    QCOMPARE(f.caption(controls::message), addMessage);
}

QTEST_MAIN(TestCalc)
#include "tst_calc.moc"
