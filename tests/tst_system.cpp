// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "form1fixture.h"

#include <QInputDialog>
#include <QSignalSpy>
#include <QTimer>

#include <functional>

namespace {

const QString shutDownPrompt = u"ask Bilgisayarınızı Kapatmak istediğinizden Emin misniz? (E/H)"
                               u"|Emin misiniz?|H"_s;
const QString restartPrompt = u"ask Bilgisayarınızı Yeniden Başlatmak istediğinizden Emin misiniz?"
                              u" (E/H)|Emin misiniz?|H"_s;
const QString shutDownLaunch = u"power ShutDown"_s;
const QString restartLaunch = u"power Restart"_s;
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
    void heldEnterPressesOnce_data();
    void heldEnterPressesOnce();
    void endClosesTheWindowAndEndsTheLoop_data();
    void endClosesTheWindowAndEndsTheLoop();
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
            {"default H", u"H"_s, false}, {"e", u"e"_s, true},          {"E", u"E"_s, true},
            {"h", u"h"_s, false},         {"evet", u"evet"_s, false},   {"blank e", u" e"_s, false},
            {"e blank", u"e "_s, false},  {"cancel", QString(), false},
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

void TestSystem::heldEnterPressesOnce_data()
{
    QTest::addColumn<runtime::ButtonName>("button");
    QTest::addColumn<QString>("repeats"); // how the key's repeats come
    QTest::addColumn<QString>("waiting"); // the answer a confirmation waits with once the key is up
    QTest::addColumn<QStringList>("events"); // once the confirmation is cancelled

    // X11 sends each repeat as a release and a press, Windows as a press alone; on a loaded
    // machine, Qt may leave an X11 repeat unmarked, its release taken as the key coming up. Keys
    // sent through the XTEST extension (xdotool) come with no time.
    for (const char *repeats :
         {"X11", "Windows", "X11, one unmarked", "X11, one unmarked, no times"}) {
        QTest::addRow("Topla, %s", repeats) << controls::addButton << QString::fromLatin1(repeats)
                                            << QString() << QStringList();
        QTest::addRow("Kapat, %s", repeats)
                << controls::shutDownButton << QString::fromLatin1(repeats) << u"H"_s
                << QStringList();
        QTest::addRow("Yeniden Başlat, %s", repeats)
                << controls::restartButton << QString::fromLatin1(repeats) << u"H"_s
                << QStringList{ended};
    }
}

void TestSystem::heldEnterPressesOnce()
{
    // Enter held on a button, with the real confirmation: the button is pressed once, when the
    // key comes up, and a confirmation it opens is still waiting for its answer. Each of the key's
    // events goes to whatever has the focus when it comes, the confirmation included.
    QFETCH(runtime::ButtonName, button);
    QFETCH(QString, repeats);
    QFETCH(QString, waiting);
    QFETCH(QStringList, events);

    QStringList done;
    shell::Form1 form([&done](QWidget &window) {
        runtime::Services services = runtime::realServices(window);
        services.power = [&done](runtime::PowerAction) {
            done += u"power"_s;
        };
        services.end = [&done](int status) {
            done += u"end "_s + QString::number(status);
        };
        return services;
    });
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *target = form.findChild<QPushButton *>(QLatin1StringView(button.objectName));
    target->setFocus();
    // Pressed, not clicked: a click's command runs before the spy hears of it, and a confirmation's
    // command is still running when the key is up.
    const QSignalSpy clicked(target, &QPushButton::pressed);

    // The key's events: its type, whether it is marked as a repeat, and its time in milliseconds.
    struct KeyEvent
    {
        QEvent::Type type;
        bool repeat;
        quint64 time;
    };
    QList<KeyEvent> keyEvents{{QEvent::KeyPress, false, 1000}};
    const bool unmarked = repeats.startsWith(u"X11, one unmarked");
    const bool timed = !repeats.endsWith(u"no times");
    if (!timed)
        keyEvents.first().time = 0;
    for (int i = 1; i <= 5; ++i) {
        const quint64 time = timed ? 1000 + 500 + 40 * i : 0;
        if (repeats != u"Windows")
            keyEvents.append({QEvent::KeyRelease, !(unmarked && i == 2), time});
        keyEvents.append({QEvent::KeyPress, !(unmarked && i == 2), time});
    }
    keyEvents.append({QEvent::KeyRelease, false, timed ? 2000u : 0u});

    // One event at a time from the event loop, which goes on in a confirmation's while it is open.
    qsizetype clickedBeforeUp = -1, clickedWhenUp = -1;
    QStringList doneWhenUp;
    QString waitingWith;
    bool finished = false;
    std::function<void(qsizetype)> step = [&](qsizetype i) {
        if (i == keyEvents.size()) {
            clickedWhenUp = clicked.count();
            doneWhenUp = done;
            if (auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget()))
                waitingWith = dialog->textValue();
            // Every confirmation still open is cancelled, the last first.
            const auto rejectNext = [](auto &&self) -> void {
                if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                    QTimer::singleShot(0, dialog, [self] { self(self); });
                    dialog->reject();
                }
            };
            rejectNext(rejectNext);
            finished = true;
            return;
        }
        if (i == keyEvents.size() - 1)
            clickedBeforeUp = clicked.count();
        // 10 ms between the key's events; once it is up, long enough for the press to come.
        const auto next = i + 1 < keyEvents.size() ? std::chrono::milliseconds(10)
                                                   : 3 * shell::enterStaysUpFor;
        QTimer::singleShot(next, &form, [&step, i] { step(i + 1); });
        const KeyEvent &event = keyEvents[i];
        QKeyEvent key(event.type, Qt::Key_Return, Qt::NoModifier, u"\r"_s, event.repeat);
        key.setTimestamp(event.time);
        QWidget *focus = QApplication::focusWidget();
        QApplication::sendEvent(focus ? focus : &form, &key);
    };
    QTimer::singleShot(0, &form, [&step] { step(0); });
    QTRY_VERIFY(finished);

    // Pressed once the key is up, and not when it only seems to come up.
    QCOMPARE(clickedBeforeUp, 0);
    QCOMPARE(clickedWhenUp, 1);
    QCOMPARE(doneWhenUp, QStringList());
    QCOMPARE(waitingWith, waiting);
    QTRY_COMPARE(done, events);
    QCOMPARE(clicked.count(), 1);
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
