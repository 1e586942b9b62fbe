// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// Çıkış, Bilgisayarı Kapat and Bilgisayarı Yeniden Başlat: what each asks of the world, through
// Form1's recording services, for each answer, and how a failed launch is told.
#include "form1fixture.h"

using namespace Qt::StringLiterals;

class TestSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commands_data();
    void commands();
};

void TestSystem::commands_data()
{
    QTest::addColumn<runtime::ButtonName>("button");
    QTest::addColumn<QString>("answer"); // the empty text is what a cancelled dialog gives
    QTest::addColumn<bool>("launchFails");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("byEnter"); // the button pressed with Enter, not clicked

    const struct
    {
        const char *name;
        QString text;
        bool yes;
    } answers[] = {
            {"default H", u"H"_s, false}, {"e", u"e"_s, true},
            {"E", u"E"_s, true},          {"h", u"h"_s, false},
            {"evet", u"evet"_s, false},   {"blank e", u" e"_s, false},
            {"e blank", u"e "_s, false},  {"blank E", u" E"_s, false},
            {"E blank", u"E "_s, false},  {"E line break", u"E\n"_s, false},
            {"tab e", u"\te"_s, false},   {"cancel", QString(), false},
    };
    for (const auto &answer : answers) {
        QTest::addRow("Kapat, %s", answer.name)
                << controls::shutDownButton << answer.text << false
                << (answer.yes ? QStringList{shutDownPrompt, shutDownLaunch, ended}
                               : QStringList{shutDownPrompt})
                << false;
        QTest::addRow("Yeniden Başlat, %s", answer.name)
                << controls::restartButton << answer.text << false
                << (answer.yes ? QStringList{restartPrompt, restartLaunch, ended}
                               : QStringList{restartPrompt, ended})
                << false;
    }
    QTest::newRow("Çıkış ends at once")
            << controls::quitButton << QString() << false << QStringList{ended} << false;
    const QString failure = u"report Program başlatılamadı|"_s + Form1Fixture::launchFailure;
    QTest::newRow("Kapat, a failed launch is reported and ends with 1")
            << controls::shutDownButton << u"e"_s << true
            << QStringList{shutDownPrompt, shutDownLaunch, failure, u"end 1"_s} << false;
    QTest::newRow("Yeniden Başlat, a failed launch is reported and ends with 1")
            << controls::restartButton << u"e"_s << true
            << QStringList{restartPrompt, restartLaunch, failure, u"end 1"_s} << false;
    QTest::newRow("Enter on Çıkış")
            << controls::quitButton << QString() << false << QStringList{ended} << true;
    QTest::newRow("Enter on Kapat, e")
            << controls::shutDownButton << u"e"_s << false
            << QStringList{shutDownPrompt, shutDownLaunch, ended} << true;
    QTest::newRow("Enter on Kapat, default H")
            << controls::shutDownButton << u"H"_s << false << QStringList{shutDownPrompt} << true;
    QTest::newRow("Enter on Yeniden Başlat, e")
            << controls::restartButton << u"e"_s << false
            << QStringList{restartPrompt, restartLaunch, ended} << true;
    QTest::newRow("Enter on Yeniden Başlat, default H")
            << controls::restartButton << u"H"_s << false << QStringList{restartPrompt, ended}
            << true;
}

void TestSystem::commands()
{
    QFETCH(runtime::ButtonName, button);
    QFETCH(QString, answer);
    QFETCH(bool, launchFails);
    QFETCH(QStringList, events);
    QFETCH(bool, byEnter);

    Form1Fixture f;
    f.answer = answer;
    f.launchFails = launchFails;
    QVERIFY(f.enter(controls::firstOperand, u"12"_s));
    f.click(controls::aboutButton);
    if (byEnter) {
        f.button(button)->setFocus();
        QTest::keyClick(f.button(button), Qt::Key_Return);
        QTest::qWait(int(2 * shell::enterStaysUpFor.count())); // pressed once the key has stayed up
    } else {
        f.click(button);
    }
    QCOMPARE(f.events, events);
    // A window that stays is left as it was.
    QCOMPARE(f.box(controls::firstOperand)->text(), u"12"_s);
    QVERIFY(!f.caption(controls::aboutLine1).isEmpty());
}

QTEST_MAIN(TestSystem)
#include "tst_system.moc"
