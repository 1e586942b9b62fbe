// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "form1fixture.h"

#include "shell/operandbox.h"

#include <QAccessible>
#include <QTimer>

using namespace Qt::StringLiterals;

// What assistive technology learns from Form1, and what it may do to it: every control's role and
// name; a press that acts before what is asked after it; an edit of a box that is one as a paste
// is. That a new caption is announced needs a platform bridge, which the offscreen platform lacks;
// the end-to-end run listens for it over AT-SPI.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyControlHasItsRoleAndName();
    void aPressActsBeforeWhatComesAfterIt_data();
    void aPressActsBeforeWhatComesAfterIt();
    void anEditIsOneAsAPasteIs_data();
    void anEditIsOneAsAPasteIs();
};

namespace {

QAccessible::Role roleOf(design::Kind kind)
{
    switch (kind) {
    case design::Kind::Button:
        return QAccessible::Button;
    case design::Kind::Box:
        return QAccessible::EditableText;
    case design::Kind::Label:
        return QAccessible::StaticText;
    }
    return QAccessible::NoRole;
}

} // namespace

void TestAccessibility::everyControlHasItsRoleAndName()
{
    Form1Fixture f;
    // Labels 1 to 6 show a caption: a label's name must be that caption, never a name of its own.
    QVERIFY(f.enter(controls::firstOperand, u"12"_s));
    QVERIFY(f.enter(controls::secondOperand, u"30"_s));
    f.click(design::button(u"Topla"));
    f.click(design::button(u"Hakkında"));

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&f.form);
    QVERIFY(window);
    QCOMPARE(window->childCount(), int(std::size(design::controls)));
    QStringList boxNames;
    for (const design::Control &control : design::controls) {
        const QString name = design::name(control);
        auto *widget = f.form.findChild<QWidget *>(name);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(iface && iface->parent() && iface->parent()->object() == &f.form,
                 qPrintable(name));
        QCOMPARE(iface->role(), roleOf(control.kind));
        const QString accessibleName = iface->text(QAccessible::Name);
        switch (control.kind) {
        case design::Kind::Button:
            QCOMPARE(accessibleName, design::text(control.caption));
            break;
        case design::Kind::Box:
            QVERIFY2(!accessibleName.trimmed().isEmpty(), qPrintable(name));
            boxNames += accessibleName;
            QCOMPARE(iface->text(QAccessible::Value),
                     f.box(runtime::TextBoxName{control.name})->text());
            break;
        case design::Kind::Label:
            QCOMPARE(accessibleName, f.caption(runtime::LabelName{control.name}));
            break;
        }
    }
    // The boxes can be told apart by ear.
    QCOMPARE(boxNames.size(), qsizetype(design::ofKind(design::Kind::Box).size()));
    QCOMPARE(boxNames.removeDuplicates(), 0);
}

void TestAccessibility::aPressActsBeforeWhatComesAfterIt_data()
{
    QTest::addColumn<runtime::ButtonName>("button");
    QTest::addColumn<int>("after"); // milliseconds from the press to the change of Birinci sayı
    QTest::addColumn<QString>("result"); // Label2 once both have acted

    for (const int after : {0, 20, 50}) {
        QTest::addRow("Temizle, Birinci sayı set %d ms later", after)
                << controls::clearButton << after << QString();
        QTest::addRow("Topla, Birinci sayı set %d ms later", after)
                << controls::addButton << after << u"42"_s;
    }
}

void TestAccessibility::aPressActsBeforeWhatComesAfterIt()
{
    // A screen reader presses a button, then sets Birinci sayı: the press acts first, on what the
    // boxes held, and the new text stays. Each request comes as the accessibility bridge delivers
    // it, as an event of its own, the next once the press has been answered.
    QFETCH(runtime::ButtonName, button);
    QFETCH(int, after);
    QFETCH(QString, result);

    Form1Fixture f;
    QVERIFY(f.enter(controls::firstOperand, u"12"_s));
    QVERIFY(f.enter(controls::secondOperand, u"30"_s));
    QAccessibleInterface *pressed = QAccessible::queryAccessibleInterface(f.button(button));
    QAccessibleInterface *box =
            QAccessible::queryAccessibleInterface(f.box(controls::firstOperand));
    QVERIFY(pressed && pressed->actionInterface() && box && box->editableTextInterface());
    pressed->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTimer::singleShot(after, &f.form, [box] {
        box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(),
                                                  u"5999"_s);
    });
    QTest::qWait(after + 150); // longer than Qt's own press waited to click
    QCOMPARE(f.box(controls::firstOperand)->text(), u"5999"_s);
    QCOMPARE(f.caption(controls::result), result);
}

void TestAccessibility::anEditIsOneAsAPasteIs_data()
{
    QTest::addColumn<QString>("initial"); // Birinci sayı's text
    QTest::addColumn<QString>("edit"); // what assistive technology asks
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result"); // the box's text then; null when refused

    const QString emoji = u"😀"_s;
    QTest::newRow("set") << u"12"_s << u"replace"_s << 0 << 2 << u"5999"_s << u"5999"_s;
    QTest::newRow("inserted") << u"12"_s << u"replace"_s << 1 << 1 << u"34"_s << u"1342"_s;
    QTest::newRow("deleted") << u"1234"_s << u"replace"_s << 1 << 3 << QString() << u"14"_s;
    QTest::newRow("its value set, as UI Automation does")
            << u"12"_s << u"value"_s << 0 << 0 << u"30"_s << u"30"_s;
    QTest::newRow("a letter, as a paste takes it")
            << u"12"_s << u"replace"_s << 2 << 2 << u"a"_s << u"12a"_s;
    QTest::newRow("past the end") << u"12"_s << u"replace"_s << 3 << 3 << u"4"_s << QString();
    QTest::newRow("far past the end")
            << u"12"_s << u"replace"_s << 2'000'000'000 << 2'000'000'000 << u"4"_s << QString();
    QTest::newRow("before the start") << u"12"_s << u"replace"_s << -1 << 0 << u"4"_s << QString();
    QTest::newRow("backwards") << u"1234"_s << u"replace"_s << 3 << 1 << QString() << QString();
    QTest::newRow("between the halves of a character")
            << emoji << u"replace"_s << 1 << 1 << u"4"_s << QString();
    // The bound counts characters: an emoji is one.
    QTest::newRow("as many emoji as the bound")
            << QString() << u"value"_s << 0 << 0 << emoji.repeated(shell::maxOperandLength)
            << emoji.repeated(shell::maxOperandLength);
    QTest::newRow("one emoji more") << QString() << u"value"_s << 0 << 0
                                    << emoji.repeated(shell::maxOperandLength + 1) << QString();
    QTest::newRow("up to the bound with what is there")
            << u"12"_s << u"replace"_s << 2 << 2 << emoji.repeated(shell::maxOperandLength - 2)
            << u"12"_s + emoji.repeated(shell::maxOperandLength - 2);
    QTest::newRow("past the bound with what is there")
            << u"12"_s << u"replace"_s << 2 << 2 << emoji.repeated(shell::maxOperandLength - 1)
            << QString();
    QTest::newRow("a read-only box")
            << u"12"_s << u"read-only"_s << 0 << 2 << u"5999"_s << QString();
}

void TestAccessibility::anEditIsOneAsAPasteIs()
{
    // Assistive technology edits a box as a paste would: the box's bound refuses the whole edit,
    // never cutting it short, an edit at no place of the text is refused, and Ctrl+Z undoes the
    // edit alone.
    QFETCH(QString, initial);
    QFETCH(QString, edit);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, result);

    Form1Fixture f;
    QLineEdit *target = f.box(controls::firstOperand);
    target->setText(initial);
    target->setReadOnly(edit == u"read-only");
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(target);
    QVERIFY(box && box->editableTextInterface());
    if (edit == u"value")
        box->setText(QAccessible::Value, text);
    else
        box->editableTextInterface()->replaceText(start, end, text);
    QCOMPARE(target->text().size(), (result.isNull() ? initial : result).size());
    QCOMPARE(target->text(), result.isNull() ? initial : result);
    QCOMPARE(box->text(QAccessible::Value), target->text());
    if (!result.isNull() && !initial.isEmpty()) {
        target->setReadOnly(false);
        target->undo();
        QCOMPARE(target->text(), initial);
    }
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
