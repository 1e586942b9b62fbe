// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// The real services (runtime::realServices) the window is wired to: the input dialog, and the end
// of the program.
#include "form1fixture.h"

#include <QInputDialog>
#include <QTimer>

using namespace Qt::StringLiterals;

// Runs the real services against a live window and event loop. Both the input box and the
// application loop block their caller, so each test first queues a zero-delay timer and then
// enters the blocking call; the timer fires inside that loop, acts as the user or the program
// would, and notes what it saw. The checks follow once the call has returned.
class TestServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inputDialog_data();
    void inputDialog();
    void endClosesTheWindowAndEndsTheLoop_data();
    void endClosesTheWindowAndEndsTheLoop();
};

void TestServices::inputDialog_data()
{
    QTest::addColumn<QString>("typed"); // typed over the default answer; null keeps it
    QTest::addColumn<QString>("how"); // accept, reject or close
    QTest::addColumn<QString>("answer");

    QTest::newRow("default accepted") << QString() << u"accept"_s << u"H"_s;
    QTest::newRow("e accepted") << u"e"_s << u"accept"_s << u"e"_s;
    // Both ways of leaving without accepting give an empty answer, although "e" had already been
    // typed.
    QTest::newRow("cancelled") << u"e"_s << u"reject"_s << QString();
    QTest::newRow("closed") << u"e"_s << u"close"_s << QString();
}

void TestServices::inputDialog()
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
        // The dialog is created inside inputBox(), so it can be reached only as the active modal
        // widget while that call is waiting.
        auto *dialog = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shownPrompt = dialog->labelText();
        shownTitle = dialog->windowTitle();
        shownDefault = dialog->textValue();
        modal = dialog->isModal();
        // Tests for null, not for empty, because a null string in the table means the default
        // stays untouched.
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

void TestServices::endClosesTheWindowAndEndsTheLoop_data()
{
    QTest::addColumn<int>("status");
    QTest::newRow("after Çıkış") << 0;
    QTest::newRow("after a reported error") << 1;
}

void TestServices::endClosesTheWindowAndEndsTheLoop()
{
    QFETCH(int, status);

    QWidget window;
    // Shown first, so that the later check for a hidden window proves that end() closed it.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const runtime::Services services = runtime::realServices(window);
    bool ranAfterEnd = false;
    QTimer::singleShot(0, &window, [&] {
        services.end(status);
        // Queued after end() has returned. It must not fire, which shows that the loop stops
        // without first working through newly queued events.
        QTimer::singleShot(0, &window, [&] { ranAfterEnd = true; });
    });
    // The status handed to end() has to come back as the loop's return value, so the table uses
    // both 0 and 1.
    QCOMPARE(QApplication::exec(), status);
    QVERIFY(!window.isVisible());
    QVERIFY(!ranAfterEnd);
}

QTEST_MAIN(TestServices)
#include "tst_services.moc"
