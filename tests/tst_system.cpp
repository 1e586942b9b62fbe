#include "form1fixture.h"

#include <QInputDialog>
#include <QTimer>

namespace {

const QString shutDownPrompt = u"ask Bilgisayarınızı Kapatmak istediğinizden Emin misniz? (E/H)"
                               u"|Emin misiniz?|H"_s;
const QString restartPrompt = u"ask Bilgisayarınızı Yeniden Başlatmak istediğinizden Emin misiniz?"
                              u" (E/H)|Emin misiniz?|H"_s;
const QString shutDownLaunch =
        u"launch C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 1|2"_s;
const QString restartLaunch = u"launch C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 2|2"_s;
const QString ended = u"end 0"_s;

} // namespace

class TestSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void commands_data();
    void commands();
    void inputDialog_data();
    void inputDialog();
    void endClosesTheWindowAndEndsTheLoop_data();
    void endClosesTheWindowAndEndsTheLoop();
};

void TestSystem::commands_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("answer"); // the empty text is what a cancelled dialog gives
    QTest::addColumn<bool>("launchFails");
    QTest::addColumn<QStringList>("events");

    const struct
    {
        const char *name;
        QString text;
        bool yes;
    } answers[] = {
            {"default H", u"H"_s, false}, {"e", u"e"_s, true},          {"E", u"E"_s, true},
            {"h", u"h"_s, false},         {"evet", u"evet"_s, false},   {"blank e", u" e"_s, false},
            {"e blank", u"e "_s, false},  {"cancel", QString(), false},
    };
    for (const auto &answer : answers) {
        QTest::addRow("Kapat, %s", answer.name)
                << u"Command7"_s << answer.text << false
                << (answer.yes ? QStringList{shutDownPrompt, shutDownLaunch, ended}
                               : QStringList{shutDownPrompt});
        QTest::addRow("Yeniden Başlat, %s", answer.name)
                << u"Command8"_s << answer.text << false
                << (answer.yes ? QStringList{restartPrompt, restartLaunch, ended}
                               : QStringList{restartPrompt, ended});
    }
    QTest::newRow("Çıkış ends at once")
            << u"Command6"_s << QString() << false << QStringList{ended};
    const QString failure = u"report Program başlatılamadı|"_s + Form1Fixture::launchFailure;
    QTest::newRow("Kapat, a failed launch is reported and ends with 1")
            << u"Command7"_s << u"e"_s << true
            << QStringList{shutDownPrompt, shutDownLaunch, failure, u"end 1"_s};
    QTest::newRow("Yeniden Başlat, a failed launch is reported and ends with 1")
            << u"Command8"_s << u"e"_s << true
            << QStringList{restartPrompt, restartLaunch, failure, u"end 1"_s};
}

void TestSystem::commands()
{
    QFETCH(QString, button);
    QFETCH(QString, answer);
    QFETCH(bool, launchFails);
    QFETCH(QStringList, events);

    Form1Fixture f;
    f.answer = answer;
    f.launchFails = launchFails;
    QVERIFY(f.enter("Text1", u"12"_s));
    f.click(u"Command9"_s);
    f.click(button);
    QCOMPARE(f.events, events);
    // A window that stays is left as it was.
    QCOMPARE(f.box("Text1")->text(), u"12"_s);
    QVERIFY(!f.caption("Label3").isEmpty());
}

void TestSystem::inputDialog_data()
{
    QTest::addColumn<QString>("typed"); // typed over the default answer; null keeps it
    QTest::addColumn<QString>("how"); // accept, reject or close
    QTest::addColumn<QString>("answer");

    QTest::newRow("default accepted") << QString() << u"accept"_s << u"H"_s;
    QTest::newRow("e accepted") << u"e"_s << u"accept"_s << u"e"_s;
    QTest::newRow("cancelled") << u"e"_s << u"reject"_s << QString();
    QTest::newRow("closed") << u"e"_s << u"close"_s << QString();
}

void TestSystem::inputDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, answer);

    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const runtime::Services services = runtime::realServices(window);

    QString shownPrompt, shownTitle, shownDefault;
    bool modal = false;
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownPrompt = dialog->labelText();
        shownTitle = dialog->windowTitle();
        shownDefault = dialog->textValue();
        modal = dialog->isModal();
        if (!typed.isNull())
            dialog->setTextValue(typed);
        if (how == u"accept")
            dialog->accept();
        else if (how == u"reject")
            dialog->reject();
        else
            dialog->close();
    });
    QCOMPARE(services.inputBox(u"Emin misiniz? (E/H)"_s, u"Başlık"_s, u"H"_s), answer);
    QCOMPARE(shownPrompt, u"Emin misiniz? (E/H)"_s);
    QCOMPARE(shownTitle, u"Başlık"_s);
    QCOMPARE(shownDefault, u"H"_s);
    QVERIFY(modal);
}

void TestSystem::endClosesTheWindowAndEndsTheLoop_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("after Çıkış") << 0;
    QTest::newRow("after a reported error") << 1;
}

void TestSystem::endClosesTheWindowAndEndsTheLoop()
{
    QFETCH(int, status);

    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const runtime::Services services = runtime::realServices(window);
    bool ranAfterEnd = false;
    QTimer::singleShot(0, &window, [&] {
        services.end(status);
        QTimer::singleShot(0, &window, [&] { ranAfterEnd = true; });
    });
    QCOMPARE(QApplication::exec(), status);
    QVERIFY(!window.isVisible());
    QVERIFY(!ranAfterEnd);
}

QTEST_MAIN(TestSystem)
#include "tst_system.moc"
