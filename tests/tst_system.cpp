// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// Çıkış, Bilgisayarı Kapat and Bilgisayarı Yeniden Başlat: what each asks of the world, through
// the recording services, for each answer, and how a failed launch is told.
#include "handlerfixture.h"

#include "system/system.h"

using namespace Qt::StringLiterals;

// Runs one data-driven test over the three buttons that end the program or the session. Each row
// names a button, the answer its dialog is to give, whether the launch fails and the events
// expected. The test sets the fixture up from the row, presses the button by mouse or Enter, and
// compares what the fixture recorded.
class TestSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commands_data();
    void commands();
};

void TestSystem::commands_data()
{
    QTest::addColumn<runtime::Handler>("command");
    QTest::addColumn<QString>("answer"); // the empty text is what a cancelled dialog gives
    QTest::addColumn<bool>("launchFails");
    QTest::addColumn<QStringList>("events");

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
                << runtime::Handler(sys::shutDown) << answer.text << false
                << (answer.yes ? QStringList{shutDownPrompt, shutDownLaunch, ended}
                               : QStringList{shutDownPrompt});
        QTest::addRow("Yeniden Başlat, %s", answer.name)
                << runtime::Handler(sys::restart) << answer.text << false
                << (answer.yes ? QStringList{restartPrompt, restartLaunch, ended}
                               : QStringList{restartPrompt, ended});
    }
    QTest::newRow("Çıkış ends at once")
            << runtime::Handler(sys::quit) << QString() << false << QStringList{ended};
    const QString failure = u"report Program başlatılamadı|"_s + HandlerFixture::launchFailure;
    QTest::newRow("Kapat, a failed launch is reported and ends with 1")
            << runtime::Handler(sys::shutDown) << u"e"_s << true
            << QStringList{shutDownPrompt, shutDownLaunch, failure, u"end 1"_s};
    QTest::newRow("Yeniden Başlat, a failed launch is reported and ends with 1")
            << runtime::Handler(sys::restart) << u"e"_s << true
            << QStringList{restartPrompt, restartLaunch, failure, u"end 1"_s};
}

void TestSystem::commands()
{
    QFETCH(runtime::Handler, command);
    QFETCH(QString, answer);
    QFETCH(bool, launchFails);
    QFETCH(QStringList, events);

    HandlerFixture f;
    f.answer = answer;
    f.launchFails = launchFails;
    QVERIFY(f.enter(controls::firstOperand, u"12"_s));
    f.form.setCaption(controls::aboutLine1, u"about line 1"_s);
    f.run(command);
    QCOMPARE(f.events, events);
    // A window that stays is left as it was.
    QCOMPARE(f.box(controls::firstOperand)->text(), u"12"_s);
    QVERIFY(!f.caption(controls::aboutLine1).isEmpty());
}

QTEST_MAIN(TestSystem)
#include "tst_system.moc"
