// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// Form1's own handling of the keyboard and of its dialog: Enter on a button presses it once,
// however long the key is held, and twice when pressed twice; nothing behind an open
// confirmation acts.
#include "form1fixture.h"

#include <QAccessible>
#include <QInputDialog>
#include <QSignalSpy>
#include <QTimer>

#include <functional>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

// The real services, the dialogs included, with what the program asks of them written down in
// done: each power action, each report and the end, which are not carried out, and, with
// questions, each question before it is asked.
runtime::Services recordingServices(QWidget &window, QStringList &done, bool questions)
{
    runtime::Services services = runtime::realServices(window);
    if (questions) {
        services.inputBox = [&done, ask = services.inputBox](const QString &prompt,
                                                             const QString &title,
                                                             const QString &defaultAnswer) {
            done += u"ask "_s + prompt + u'|' + title + u'|' + defaultAnswer;
            return ask(prompt, title, defaultAnswer);
        };
    }
    services.report = [&done, report = services.report](runtime::RuntimeError error,
                                                        const QString &detail) {
        done += u"report "_s + runtime::errorName(error);
        report(error, detail);
    };
    services.power = [&done](runtime::PowerAction action) {
        done += action == runtime::PowerAction::ShutDown ? shutDownLaunch : restartLaunch;
    };
    services.end = [&done](int status) {
        done += u"end "_s + QString::number(status);
    };
    return services;
}

} // namespace

class TestForm1 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void heldEnterPressesOnce_data();
    void heldEnterPressesOnce();
    void enterTwiceAsksTwice();
    void enterThenTheFocusLeaves_data();
    void enterThenTheFocusLeaves();
    void closingTheWindowEnds_data();
    void closingTheWindowEnds();
    void nothingBehindAnOpenDialogActs_data();
    void nothingBehindAnOpenDialogActs();
};

void TestForm1::heldEnterPressesOnce_data()
{
    QTest::addColumn<runtime::ButtonName>("button");
    QTest::addColumn<QString>("repeats"); // how the key's repeats come
    QTest::addColumn<QString>("waiting"); // the answer a confirmation waits with once the key is up
    QTest::addColumn<QStringList>("events"); // once the confirmation is cancelled

    // X11 sends each repeat as a release and a press, Windows as a press alone; on a loaded
    // machine, Qt may leave an X11 repeat unmarked, its release taken as the key coming up, and
    // the press may come much later. Events a program sends itself come with no time.
    for (const char *repeats :
         {"X11", "Windows", "X11, one unmarked", "X11, one unmarked, no times",
          "X11, one unmarked, its press 180 ms late"}) {
        QTest::addRow("Topla, %s", repeats)
                << design::button(u"Topla") << QString::fromLatin1(repeats) << QString()
                << QStringList();
        QTest::addRow("Kapat, %s", repeats)
                << design::button(u"Bilgisayarı Kapat") << QString::fromLatin1(repeats) << u"H"_s
                << QStringList();
        QTest::addRow("Yeniden Başlat, %s", repeats)
                << design::button(u"Bilgisayarı Yeniden Başlat") << QString::fromLatin1(repeats)
                << u"H"_s << QStringList{ended};
    }
}

void TestForm1::heldEnterPressesOnce()
{
    // Enter held on a button, with the real confirmation: the button is pressed once, when the
    // key comes up or seems to, and a confirmation it opens is still waiting for its answer once
    // the key is up. Each of the key's events goes to whatever has the focus when it comes, the
    // confirmation included.
    QFETCH(runtime::ButtonName, button);
    QFETCH(QString, repeats);
    QFETCH(QString, waiting);
    QFETCH(QStringList, events);

    QStringList done;
    shell::Form1 form([&done](QWidget &window) { return recordingServices(window, done, false); });
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *target = form.findChild<QPushButton *>(QLatin1StringView(button.objectName));
    target->setFocus();
    // Pressed, not clicked: a click's command runs before the spy hears of it, and a confirmation's
    // command is still running when the key is up.
    const QSignalSpy clicked(target, &QPushButton::pressed);

    // The key's events: its type, whether it is marked as a repeat, its time in milliseconds,
    // and how long after the event before it it comes.
    struct KeyEvent
    {
        QEvent::Type type;
        bool repeat;
        quint64 time;
        std::chrono::milliseconds after{10};
    };
    QList<KeyEvent> keyEvents{{QEvent::KeyPress, false, 1000}};
    const bool unmarked = repeats.startsWith(u"X11, one unmarked");
    const bool timed = !repeats.endsWith(u"no times");
    const bool late = repeats.endsWith(u"late");
    if (!timed)
        keyEvents.first().time = 0;
    for (int i = 1; i <= 5; ++i) {
        const quint64 time = timed ? 1000 + 500 + 40 * i : 0;
        if (repeats != u"Windows")
            keyEvents.append({QEvent::KeyRelease, !(unmarked && i == 2), time});
        keyEvents.append({QEvent::KeyPress, !(unmarked && i == 2), time});
        // The release seems to be the key coming up: the button is pressed, and a confirmation
        // opens before the press comes.
        if (late && i == 2)
            keyEvents.last().after = std::chrono::milliseconds(180);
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
        // Once the key is up, long enough for the press to come.
        const auto next =
                i + 1 < keyEvents.size() ? keyEvents[i + 1].after : 3 * shell::enterStaysUpFor;
        QTimer::singleShot(next, &form, [&step, i] { step(i + 1); });
        const KeyEvent &event = keyEvents[i];
        QKeyEvent key(event.type, Qt::Key_Return, Qt::NoModifier, u"\r"_s, event.repeat);
        key.setTimestamp(event.time);
        QWidget *focus = QApplication::focusWidget();
        QApplication::sendEvent(focus ? focus : &form, &key);
    };
    QTimer::singleShot(0, &form, [&step] { step(0); });
    QTRY_VERIFY(finished);

    // Pressed once, when the key is up or seemed to be, and not when it only seems to come up
    // with its press right behind.
    QCOMPARE(clickedBeforeUp, late ? 1 : 0);
    QCOMPARE(clickedWhenUp, 1);
    QCOMPARE(doneWhenUp, QStringList());
    QCOMPARE(waitingWith, waiting);
    QTRY_COMPARE(done, events);
    QCOMPARE(clicked.count(), 1);
}

void TestForm1::enterTwiceAsksTwice()
{
    // Enter pressed twice on Kapat, the second time before the first has stayed up: the first
    // press opens the confirmation at once, and the second, whose release goes to the
    // confirmation, does not answer it; once it is answered, the second press asks again.
    QStringList done;
    shell::Form1 form([&done](QWidget &window) { return recordingServices(window, done, true); });
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *kapat = form.findChild<QPushButton *>(
            QLatin1StringView(design::button(u"Bilgisayarı Kapat").objectName));
    kapat->setFocus();

    // The key's events 10 ms apart, each to whatever has the focus when it comes.
    const std::pair<QEvent::Type, quint64> keys[] = {{QEvent::KeyPress, 1000},
                                                     {QEvent::KeyRelease, 1080},
                                                     {QEvent::KeyPress, 1110},
                                                     {QEvent::KeyRelease, 1190}};
    QStringList waitingWith; // the answer each confirmation holds when it is cancelled
    std::function<void(qsizetype)> step = [&](qsizetype i) {
        if (i == std::ssize(keys))
            return;
        QTimer::singleShot(10, &form, [&step, i] { step(i + 1); });
        QKeyEvent key(keys[i].first, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
        key.setTimestamp(keys[i].second);
        QWidget *focus = QApplication::focusWidget();
        QApplication::sendEvent(focus ? focus : &form, &key);
    };
    // Each confirmation is cancelled once the keys are done with.
    QTimer cancel;
    connect(&cancel, &QTimer::timeout, &form, [&] {
        if (auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
            waitingWith += dialog->textValue();
            dialog->reject();
        }
    });
    cancel.start(200);
    QTimer::singleShot(0, &form, [&step] { step(0); });
    QTRY_COMPARE(done, QStringList({shutDownPrompt, shutDownPrompt}));
    QTRY_COMPARE(waitingWith, QStringList({u"H"_s, u"H"_s}));
    QTest::qWait(int(3 * shell::enterStaysUpFor.count()));
    QCOMPARE(done.size(), 2);
    QVERIFY(!kapat->isDown());
    QVERIFY(form.isVisible());
}

void TestForm1::enterThenTheFocusLeaves_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("a screen reader moves the focus to Birinci sayı") << u"screen reader"_s;
    QTest::newRow("the window is deactivated") << u"deactivated"_s;
}

void TestForm1::enterThenTheFocusLeaves()
{
    // Enter goes down on Topla, and the focus leaves Topla before the key is up: Topla is pressed
    // then, once, and not left drawn down; the key's release, wherever it goes, presses nothing.
    QFETCH(QString, how);

    Form1Fixture f;
    QVERIFY(f.enter(controls::firstOperand, u"12"_s));
    QVERIFY(f.enter(controls::secondOperand, u"30"_s));
    QPushButton *topla = f.button(controls::addButton);
    topla->setFocus();
    const QSignalSpy clicked(topla, &QPushButton::clicked);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    press.setTimestamp(1000);
    QApplication::sendEvent(topla, &press);
    QVERIFY(topla->isDown());
    QCOMPARE(clicked.count(), 0);

    QWidget other;
    if (how == u"screen reader") {
        QAccessibleInterface *box =
                QAccessible::queryAccessibleInterface(f.box(controls::firstOperand));
        QVERIFY(box && box->actionInterface());
        box->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        QVERIFY(f.box(controls::firstOperand)->hasFocus());
    } else {
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
    }
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!topla->isDown());
    QCOMPARE(f.caption(controls::result), u"42"_s);

    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    release.setTimestamp(1080);
    QWidget *focus = QApplication::focusWidget();
    QApplication::sendEvent(focus ? focus : &other, &release);
    QTest::qWait(int(3 * shell::enterStaysUpFor.count()));
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!topla->isDown());
}

void TestForm1::closingTheWindowEnds_data()
{
    QTest::addColumn<bool>("byThePlatform"); // as Wayland closes it, not through the widget
    QTest::newRow("closed") << false;
    QTest::newRow("closed as Wayland does") << true;
}

void TestForm1::closingTheWindowEnds()
{
    // Closing the window ends the program with status 0, as Çıkış does, and nothing else.
    QFETCH(bool, byThePlatform);

    Form1Fixture f;
    if (byThePlatform)
        f.form.windowHandle()->close();
    else
        f.form.close();
    QCOMPARE(f.events, QStringList{ended});
}

void TestForm1::nothingBehindAnOpenDialogActs_data()
{
    QTest::addColumn<runtime::ButtonName>("button"); // which opens the dialog
    QTest::addColumn<QString>("input"); // what is tried behind it
    QTest::addColumn<QStringList>("events"); // once the dialog is cancelled

    const QStringList inputs{u"Press on Çıkış"_s,
                             u"Press on Topla"_s,
                             u"Press on Kapat"_s,
                             u"Press on Temizle"_s,
                             u"Birinci sayı's text set"_s,
                             u"text inserted in İkinci sayı"_s,
                             u"text deleted from İkinci sayı"_s,
                             u"Birinci sayı's value set, as UI Automation does"_s,
                             u"the caret moved in Birinci sayı"_s,
                             u"keys typed into Birinci sayı"_s,
                             u"closing the window"_s,
                             u"closing the window as Wayland does"_s};
    for (const QString &input : inputs) {
        QTest::addRow("Kapat, %s", qPrintable(input))
                << design::button(u"Bilgisayarı Kapat") << input << QStringList{shutDownPrompt};
        QTest::addRow("Yeniden Başlat, %s", qPrintable(input))
                << design::button(u"Bilgisayarı Yeniden Başlat") << input
                << QStringList{restartPrompt, ended};
    }
    // The report of an error nobody caught, the program's last dialog.
    for (const QString &input : inputs)
        QTest::addRow("an error's report, %s", qPrintable(input))
                << design::button(u"Temizle") << input
                << QStringList{u"report Denetim işlemi reddetti"_s, u"end 1"_s};
}

void TestForm1::nothingBehindAnOpenDialogActs()
{
    // While a confirmation or the report of an error is open, nothing in the window acts, by any
    // input path: assistive technology's Press and its edits of the boxes (which Qt's modality does
    // not stop), keys, and a request to close the window, which is refused. Once the dialog is
    // answered the window is as it was, the boxes holding what they held and the focus where it
    // was.
    QFETCH(runtime::ButtonName, button);
    QFETCH(QString, input);
    QFETCH(QStringList, events);

    QStringList done;
    shell::Form1 form([&done](QWidget &window) { return recordingServices(window, done, true); });
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const auto pushButton = [&form](runtime::ButtonName name) {
        return form.findChild<QPushButton *>(QLatin1StringView(name.objectName));
    };
    form.findChild<QLineEdit *>(QLatin1StringView(controls::firstOperand.objectName))
            ->setText(u"12"_s);
    form.findChild<QLineEdit *>(QLatin1StringView(controls::secondOperand.objectName))
            ->setText(u"30"_s);
    QTest::mouseClick(pushButton(design::button(u"Hakkında")), Qt::LeftButton);
    // Temizle's failure: a label gone.
    if (std::string_view(button.objectName) == design::button(u"Temizle").objectName)
        delete form.findChild<QLabel *>(QLatin1StringView(controls::aboutLine2.objectName));
    pushButton(button)->setFocus();

    const auto box = [&form](runtime::TextBoxName name) {
        return form.findChild<QLineEdit *>(QLatin1StringView(name.objectName));
    };
    const auto editable = [&box](runtime::TextBoxName name) {
        return QAccessible::queryAccessibleInterface(box(name));
    };
    const auto press = [&](runtime::ButtonName name) {
        QAccessibleInterface *control = QAccessible::queryAccessibleInterface(pushButton(name));
        QVERIFY(control && control->actionInterface());
        // A disabled button offers no press, and does nothing when pressed anyway.
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    QStringList doneBehind;
    qsizetype dialogsOpen = -1;
    bool shownBehind = false;
    QStringList held; // the boxes' texts and Birinci sayı's caret once the dialog is open
    const auto holding = [&] {
        return QStringList{box(controls::firstOperand)->text(),
                           box(controls::secondOperand)->text(),
                           QString::number(box(controls::firstOperand)->cursorPosition())};
    };
    QTimer::singleShot(0, &form, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        held = holding();
        if (input == u"Press on Çıkış")
            press(design::button(u"Çıkış"));
        else if (input == u"Press on Topla")
            press(design::button(u"Topla"));
        else if (input == u"Press on Kapat")
            press(design::button(u"Bilgisayarı Kapat"));
        else if (input == u"Press on Temizle")
            press(design::button(u"Temizle"));
        else if (input == u"Birinci sayı's text set")
            editable(controls::firstOperand)->editableTextInterface()->replaceText(0, 2, u"5999"_s);
        else if (input == u"text inserted in İkinci sayı")
            editable(controls::secondOperand)->editableTextInterface()->insertText(0, u"59"_s);
        else if (input == u"text deleted from İkinci sayı")
            editable(controls::secondOperand)->editableTextInterface()->deleteText(0, 1);
        else if (input == u"Birinci sayı's value set, as UI Automation does")
            editable(controls::firstOperand)->setText(QAccessible::Value, u"5999"_s);
        else if (input == u"the caret moved in Birinci sayı")
            editable(controls::firstOperand)->textInterface()->setSelection(0, 0, 1);
        else if (input == u"keys typed into Birinci sayı")
            QTest::keyClicks(box(controls::firstOperand), u"59"_s);
        else if (input == u"closing the window")
            form.close();
        else
            form.windowHandle()->close(); // the Wayland platform closes the window itself
        // What a press did is seen once the events that follow it have been handled, then every
        // dialog open is cancelled, a second one it opened first.
        QTimer::singleShot(120, &form, [&, dialog] {
            doneBehind = done;
            shownBehind = form.isVisible();
            dialogsOpen = 0;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *open = qobject_cast<QDialog *>(widget); open && open->isVisible()) {
                    ++dialogsOpen;
                    if (open != dialog)
                        open->reject();
                }
            }
            QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
        });
    });
    QTest::mouseClick(pushButton(button), Qt::LeftButton);

    QCOMPARE(dialogsOpen, 1);
    QCOMPARE(holding(), held);
    QCOMPARE(doneBehind, events.mid(0, 1));
    QVERIFY(shownBehind);
    QCOMPARE(done, events);
    QVERIFY(form.isVisible());
    QCOMPARE(form.findChild<QLabel *>(QLatin1StringView(controls::result.objectName))->text(),
             QString());
    QVERIFY(!form.findChild<QLabel *>(QLatin1StringView(controls::aboutLine3.objectName))
                     ->text()
                     .isEmpty());
    if (std::string_view(button.objectName) != design::button(u"Temizle").objectName) {
        for (QWidget *control : form.findChildren<QWidget *>())
            QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
        QCOMPARE(form.focusWidget(), pushButton(button));
    }
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
