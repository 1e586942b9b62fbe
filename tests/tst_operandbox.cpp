// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// The operand box (shell/operandbox.h): the keys it takes and screens, the text an input method
// commits, input longer than it holds, a paste that reads the clipboard once, and Enter and
// Escape in it.
#include "form1fixture.h"

#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace {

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

Q_DECLARE_METATYPE(QList<Key>)

class TestOperandBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyFilter_data();
    void keyFilter();
    void inputMethodTextIsScreened_data();
    void inputMethodTextIsScreened();
    void longInputIsRefusedWhole_data();
    void longInputIsRefusedWhole();
    void aPasteReadsTheClipboardOnce_data();
    void aPasteReadsTheClipboardOnce();
    void enterAndEscapeInABoxDoNothing();
};

void TestOperandBox::keyFilter_data()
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

void TestOperandBox::keyFilter()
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

void TestOperandBox::inputMethodTextIsScreened_data()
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

void TestOperandBox::inputMethodTextIsScreened()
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

void TestOperandBox::longInputIsRefusedWhole_data()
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
    // Three bytes each in UTF-8.
    QTest::newRow("as many euro signs as the bound")
            << QString() << false << bound << u"Ctrl+V"_s << true << u"€"_s;
    QTest::newRow("one euro sign more")
            << QString() << false << bound + 1 << u"Ctrl+V"_s << false << u"€"_s;
    // Outside the BMP: one character each, as a digit is, though two UTF-16 units and four bytes
    // in UTF-8, the most a character takes. (An input method's emoji is screened as a typed one.)
    for (const QString &how : {u"Ctrl+V"_s, u"drop"_s}) {
        QTest::addRow("as many emoji as the bound, %s", qPrintable(how))
                << QString() << false << bound << how << true << u"😀"_s;
        QTest::addRow("one emoji more, %s", qPrintable(how))
                << QString() << false << bound + 1 << how << false << u"😀"_s;
    }
    QTest::newRow("emoji up to the bound with what is there")
            << u"12"_s << false << bound - 2 << u"Ctrl+V"_s << true << u"😀"_s;
    QTest::newRow("emoji past the bound with what is there")
            << u"12"_s << false << bound - 1 << u"Ctrl+V"_s << false << u"😀"_s;
    QTest::newRow("twice as many emoji as the bound")
            << u"12"_s << false << 2 * bound << u"Ctrl+V"_s << false << u"😀"_s;
}

void TestOperandBox::longInputIsRefusedWhole()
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

void TestOperandBox::aPasteReadsTheClipboardOnce_data()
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
        // More bytes than four for each character a box takes: too long, whatever it holds.
        QTest::addRow("%s, one byte too many", paste.name)
                << int(paste.key) << int(paste.modifiers) << QByteArray(4 * bound + 1, '7')
                << false;
        QTest::addRow("%s, a million digits", paste.name)
                << int(paste.key) << int(paste.modifiers) << QByteArray(1'000'000, '7') << false;
        // As many bytes as the bound's characters at four bytes each may be short enough.
        QTest::addRow("%s, as many emoji as the bound", paste.name)
                << int(paste.key) << int(paste.modifiers) << u"😀"_s.repeated(bound).toUtf8()
                << true;
        QTest::addRow("%s, a short text", paste.name)
                << int(paste.key) << int(paste.modifiers) << QByteArray("34") << true;
        QTest::addRow("%s, an owner that does not answer", paste.name)
                << int(paste.key) << int(paste.modifiers) << QByteArray() << true;
    }
}

void TestOperandBox::aPasteReadsTheClipboardOnce()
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

void TestOperandBox::enterAndEscapeInABoxDoNothing()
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

QTEST_MAIN(TestOperandBox)
#include "tst_operandbox.moc"
