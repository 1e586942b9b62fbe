// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "form1fixture.h"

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

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
