// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// Hakkında: the four about lines, as the build sets them, each in its label, and what the
// command leaves alone.
#include "handlerfixture.h"

#include "about/about.h"

using namespace Qt::StringLiterals;

namespace {

// The four about lines, each in its label (Label3 to Label6): the settings of the build.
const QStringList aboutLines{QStringLiteral(HESAP_ABOUT_NAME), QStringLiteral(HESAP_ABOUT_EMAIL),
                             QStringLiteral(HESAP_ABOUT_WEB), QStringLiteral(HESAP_ABOUT_WEB2)};
const QString divideMessage = u"Bölme işlemi yapılırken Bir Hata oluştu... Lütfen Kutucukların "
                              u"Tamamını Doldurun..."_s;

// The labels as an operation leaves them: its sign, its result and its message.
void showOperation(const HandlerFixture &f, const QString &sign, const QString &result,
                   const QString &message)
{
    f.form.setCaption(controls::sign, sign);
    f.form.setCaption(controls::result, result);
    f.form.setCaption(controls::message, message);
}

} // namespace

class TestAbout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void about();
};

void TestAbout::about()
{
    HandlerFixture f;
    const runtime::LabelName lines[] = {controls::aboutLine1, controls::aboutLine2,
                                        controls::aboutLine3, controls::aboutLine4};
    for (const runtime::LabelName label : lines)
        QCOMPARE(f.caption(label), QString());

    QVERIFY(f.enter(controls::firstOperand, u"12"_s));
    QVERIFY(f.enter(controls::secondOperand, u"0"_s));
    showOperation(f, QString(), QString(), divideMessage); // 12 : 0, refused
    f.run(about::show);
    f.run(about::show);
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!aboutLines[i].isEmpty());
        QCOMPARE(f.caption(lines[i]), aboutLines[i]);
    }
    // The division's failure state is left as it was.
    QCOMPARE(f.caption(controls::sign), QString());
    QCOMPARE(f.caption(controls::result), QString());
    QCOMPARE(f.caption(controls::message), divideMessage);

    QVERIFY(f.enter(controls::secondOperand, u"30"_s));
    showOperation(f, u"+"_s, u"42"_s, QString()); // 12 + 30
    f.run(about::show);
    QCOMPARE(f.caption(controls::sign), u"+"_s);
    QCOMPARE(f.caption(controls::result), u"42"_s);
    QCOMPARE(f.caption(controls::message), QString());
}

QTEST_MAIN(TestAbout)
#include "tst_about.moc"
