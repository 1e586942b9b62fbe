// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// The program where no window system opens: one line of its own on standard error and status 1,
// whatever Qt said on the way, and what Qt said going out as it was once the window system does
// open; a name shown on that line, with its control characters written out.
#include "form1fixture.h"

#include "shell/windowsystem.h"

#include <QLoggingCategory>
#include <QProcess>
#include <QSysInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

class TestWindowSystem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void qtsMessagesGoOutAtOnceWhenOpen();
    void namesAreShownOnOneLine_data();
    void namesAreShownOnOneLine();
    void noWindowSystemIsOneLine_data();
    void noWindowSystemIsOneLine();
    void whatQtSaidGoesOutOnceOpen();
};

void TestWindowSystem::qtsMessagesGoOutAtOnceWhenOpen()
{
    // Once the window system is open, Qt's messages go straight to the handler that was there
    // before, and it is Qt's handler again.
    static QStringList seen;
    seen.clear();
    const auto record = [](QtMsgType, const QMessageLogContext &context, const QString &text) {
        seen += QString::fromLatin1(context.category) + u": "_s + text;
    };
    const QtMessageHandler previous = qInstallMessageHandler(record);
    {
        shell::WindowSystemCheck check(0, nullptr);
        check.passed();
        const QLoggingCategory platform("qt.qpa.test");
        qCWarning(platform) << "first";
        QCOMPARE(seen.size(), 1);
        qWarning() << "at once";
        QCOMPARE(seen.size(), 2);
    }
    QCOMPARE(qInstallMessageHandler(previous), record);
    QCOMPARE(seen, QStringList({u"qt.qpa.test: first"_s, u"default: at once"_s}));
}

void TestWindowSystem::namesAreShownOnOneLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");

    QTest::newRow("a display") << u":0"_s << u":0"_s;
    QTest::newRow("letters of any script") << u"ekran-ş"_s << u"ekran-ş"_s;
    QTest::newRow("a line break") << u"garb\nage"_s << u"garb\\nage"_s;
    QTest::newRow("carriage return and tab") << u"a\rb\tc"_s << u"a\\rb\\tc"_s;
    QTest::newRow("escape and delete") << u"\x1b[2J\x7f"_s << u"\\x1b[2J\\x7f"_s;
    QTest::newRow("a C1 control") << u"a\u0085b"_s << u"a\\u0085b"_s;
    QTest::newRow("direction marks") << u"\u202e:0\u200e"_s << u"\\u202e:0\\u200e"_s;
    QTest::newRow("line and paragraph separators") << u"a\u2028b\u2029"_s << u"a\\u2028b\\u2029"_s;
    QTest::newRow("beyond 16 bits") << u"\U000E0001"_s << u"\\U000e0001"_s;
    // A name that holds what an escape looks like is told from one that holds the character.
    QTest::newRow("a backslash and a quote") << u"a\\n\"b"_s << u"a\\\\n\\\"b"_s;
}

void TestWindowSystem::namesAreShownOnOneLine()
{
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(shell::shownName(name), shown);
}

namespace {

// The program itself, started as a user starts it, with the platforms given. Qt writes its
// messages to standard error even where it would write to a debugger.
void startHesap(QProcess &hesap, const QString &platforms)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"QT_QPA_PLATFORM"_s, platforms);
    environment.insert(u"QT_FORCE_STDERR_LOGGING"_s, u"1"_s);
    hesap.setProcessEnvironment(environment);
    hesap.start(QStringLiteral(HESAP_PROGRAM), {});
    QVERIFY2(hesap.waitForStarted(), qPrintable(hesap.errorString()));
}

QStringList lines(const QByteArray &output)
{
    return QString::fromUtf8(output).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

void TestWindowSystem::noWindowSystemIsOneLine_data()
{
    QTest::addColumn<QString>("platforms");
    QTest::addColumn<QString>("line");

    QTest::newRow("an unknown platform")
            << u"nowhere"_s
            << u"hesap: pencere açılamadı: \"nowhere\" platformu bulunamadı ya da başlatılamadı"_s;
    QTest::newRow("two, with a line break")
            << u"nowhere;else\nwhere"_s
            << u"hesap: pencere açılamadı: \"nowhere\" platformu bulunamadı ya da başlatılamadı; "
               u"\"else\\nwhere\" platformu bulunamadı ya da başlatılamadı"_s;
}

void TestWindowSystem::noWindowSystemIsOneLine()
{
    // Where no window system opens, the program ends with status 1 and one line of its own on
    // standard error, whatever Qt said on the way.
    QFETCH(QString, platforms);
    QFETCH(QString, line);
    if (QSysInfo::kernelType() == u"winnt")
        QSKIP("On Windows Qt shows a message box of its own before it gives up on the platform, "
              "which waits for an answer; window_system.sh holds the line on Linux");

    QProcess hesap;
    startHesap(hesap, platforms);
    QVERIFY(hesap.waitForFinished(30'000));
    QCOMPARE(hesap.exitStatus(), QProcess::NormalExit);
    QCOMPARE(hesap.exitCode(), 1);
    QCOMPARE(lines(hesap.readAllStandardError()), QStringList{line});
}

void TestWindowSystem::whatQtSaidGoesOutOnceOpen()
{
    // Two platforms that do not exist, then this suite's own: once the window system is open,
    // what Qt said about the first two goes out in the order said, and the program runs on.
    QProcess hesap;
    startHesap(hesap, u"nowhere;elsewhere;"_s + QGuiApplication::platformName());
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += hesap.readAllStandardError()).contains("elsewhere") ||
                                     hesap.state() == QProcess::NotRunning,
                             30'000);
    const bool running = hesap.state() == QProcess::Running;
    hesap.kill();
    hesap.waitForFinished();
    QVERIFY2(running, said.constData());
    const QStringList told = lines(said);
    const auto first = [&told](QStringView name) {
        return std::ranges::find_if(told,
                                    [name](const QString &line) { return line.contains(name); }) -
                told.begin();
    };
    QVERIFY2(first(u"nowhere") < first(u"elsewhere"), said.constData());
    QVERIFY2(std::ranges::none_of(told,
                                  [](const QString &line) { return line.startsWith(u"hesap:"); }),
             said.constData());
}

QTEST_MAIN(TestWindowSystem)
#include "tst_windowsystem.moc"
