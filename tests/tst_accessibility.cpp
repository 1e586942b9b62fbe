// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "form1fixture.h"

#include "shell/description.h"

#include <QAccessible>

using namespace Qt::StringLiterals;

// What assistive technology learns from Form1: every control's role and name. That a new caption
// is announced needs a platform bridge, which the offscreen platform lacks; the end-to-end run
// listens for it over AT-SPI.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyControlHasItsRoleAndName();
};

namespace {

QAccessible::Role roleOf(shell::Kind kind)
{
    switch (kind) {
    case shell::Kind::PushButton:
        return QAccessible::Button;
    case shell::Kind::TextBox:
        return QAccessible::EditableText;
    case shell::Kind::Label:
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
    f.click(controls::addButton);
    f.click(controls::aboutButton);

    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&f.form);
    QVERIFY(window);
    QCOMPARE(window->childCount(), int(shell::controlDescriptions().size()));
    QStringList boxNames;
    for (const shell::ControlDescription &control : shell::controlDescriptions()) {
        const QString name = QString::fromLatin1(control.name);
        auto *widget = f.form.findChild<QWidget *>(name);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        QVERIFY2(iface && iface->parent() && iface->parent()->object() == &f.form,
                 qPrintable(name));
        QCOMPARE(iface->role(), roleOf(control.kind));
        const QString accessibleName = iface->text(QAccessible::Name);
        switch (control.kind) {
        case shell::Kind::PushButton:
            QCOMPARE(accessibleName, QString::fromUtf16(control.caption));
            break;
        case shell::Kind::TextBox:
            QVERIFY2(!accessibleName.trimmed().isEmpty(), qPrintable(name));
            boxNames += accessibleName;
            QCOMPARE(iface->text(QAccessible::Value),
                     f.box(runtime::TextBoxName{control.name})->text());
            break;
        case shell::Kind::Label:
            QCOMPARE(accessibleName, f.caption(runtime::LabelName{control.name}));
            break;
        }
    }
    // The two boxes can be told apart by ear.
    QCOMPARE(boxNames.size(), 2);
    QCOMPARE_NE(boxNames[0], boxNames[1]);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
