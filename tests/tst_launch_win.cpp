// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "runtime/error.h"
#include "runtime/launch.h"
#include "standinhold.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <qt_windows.h>

#include <optional>

using namespace Qt::StringLiterals;

// The launcher on Windows: the two power actions start the system folder's shutdown.exe.
// These tests run under Wine in a prefix whose shutdown.exe is the recording stand-in
// (wine/shutdown.cpp): each start appends "<its path>|<its command line>|<its show command>" to
// the file HESAP_SHUTDOWN_LOG names.
namespace {

QString systemFolder()
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return QString::fromWCharArray(folder, length);
}

QString shutdownExe()
{
    return systemFolder() + u"\\shutdown.exe"_s;
}

// The stand-in's log for as long as it lives. The stand-in runs on until released.
struct StandInLog
{
    QTemporaryDir dir;
    QString log = QDir::toNativeSeparators(dir.filePath(u"shutdown.log"_s));
    StandInHold hold{QDir::toNativeSeparators(dir.filePath(u"release"_s))};

    StandInLog()
    {
        qputenv("HESAP_SHUTDOWN_LOG", log.toUtf8());
        qputenv("HESAP_SHUTDOWN_HOLD", hold.file.toUtf8());
    }
    ~StandInLog()
    {
        hold.release();
        qunsetenv("HESAP_SHUTDOWN_LOG");
        qunsetenv("HESAP_SHUTDOWN_HOLD");
    }

    QString recorded() const
    {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

// Moves a file away for as long as it lives, and back however the test ends.
class MovedAway
{
public:
    MovedAway(const QString &file, const QString &away) : m_file(file), m_away(away)
    {
        m_moved = MoveFileW(file.toStdWString().c_str(), away.toStdWString().c_str());
    }
    ~MovedAway()
    {
        if (!putBack())
            qFatal("cannot put %s back", qPrintable(m_file));
    }
    MovedAway(const MovedAway &) = delete;
    MovedAway &operator=(const MovedAway &) = delete;

    bool moved() const { return m_moved; }
    bool putBack()
    {
        if (m_moved)
            m_moved = !MoveFileW(m_away.toStdWString().c_str(), m_file.toStdWString().c_str());
        return !m_moved;
    }

private:
    QString m_file, m_away;
    bool m_moved;
};

// The system's own words for an error code.
QString systemMessage(DWORD error)
{
    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString message = QString::fromWCharArray(text).trimmed();
    LocalFree(text);
    return message;
}

} // namespace

Q_DECLARE_METATYPE(runtime::PowerAction)

class TestLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void launch_data();
    void launch();
};

void TestLaunch::initTestCase()
{
    // Nothing here may reach a real shutdown.exe: the stand-in must be the file that runs.
    StandInLog log;
    log.hold.release(); // the probe need not run on
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::wstring line = (u'"' + shutdownExe() + u"\" /probe"_s).toStdWString();
    QVERIFY(CreateProcessW(shutdownExe().toStdWString().c_str(), line.data(), nullptr, nullptr,
                           FALSE, 0, nullptr, nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, 10000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (!log.recorded().contains(u"\" /probe|"_s))
        qFatal("%s is not the recording stand-in: refusing to test the launcher",
               qPrintable(shutdownExe()));
}

void TestLaunch::launch_data()
{
    QTest::addColumn<runtime::PowerAction>("action");
    QTest::addColumn<bool>("standInAway"); // no shutdown.exe in the system folder
    QTest::addColumn<QString>("arguments"); // what shutdown.exe is started with
    QTest::addColumn<bool>("fails");

    const auto shutDown = runtime::PowerAction::ShutDown;
    const auto restart = runtime::PowerAction::Restart;
    QTest::newRow("shut down") << shutDown << false << u"/s /t 0"_s << false;
    QTest::newRow("restart") << restart << false << u"/r /t 0"_s << false;
    // The report gives the program, its arguments and the system's own words for why. The suite
    // runs alone (CTest's RUN_SERIAL): nothing else launches while the stand-in is away, and with
    // the stand-in away nothing at all can be started in its place.
    QTest::newRow("no shutdown.exe") << restart << true << u"/r /t 0"_s << true;
}

void TestLaunch::launch()
{
    QFETCH(runtime::PowerAction, action);
    QFETCH(bool, standInAway);
    QFETCH(QString, arguments);
    QFETCH(bool, fails);

    StandInLog log;
    const QString exe = shutdownExe();
    std::optional<MovedAway> away;
    if (standInAway) {
        away.emplace(exe, exe + u".away"_s);
        QVERIFY(away->moved());
    }
    bool raised = false;
    QString said;
    try {
        runtime::launch(action);
    } catch (const runtime::RuntimeException &e) {
        QCOMPARE(e.error(), runtime::RuntimeError::LaunchFailed);
        raised = true;
        said = e.detail();
    }
    if (away)
        QVERIFY(away->putBack());
    QVERIFY2(raised == fails, qPrintable(said));
    if (raised) {
        const QString notFound = systemMessage(ERROR_FILE_NOT_FOUND);
        QVERIFY(!notFound.isEmpty());
        QCOMPARE(said, u"%1 %2: %3"_s.arg(exe, arguments, notFound));
        QCOMPARE(log.recorded(), QString());
        return;
    }
    // Minimised, with the focus (SW_SHOWMINIMIZED), and not waited for: the launch has returned
    // while shutdown.exe still runs, and it runs on until the test releases it.
    QTRY_COMPARE(log.recorded(),
                 u"%1|\"%1\" %2|%3\n"_s.arg(exe, arguments, QString::number(SW_SHOWMINIMIZED)));
    QCOMPARE(log.hold.ended(), QString());
    log.hold.release();
    QTRY_COMPARE(log.hold.ended(), u"released"_s);
}

QTEST_GUILESS_MAIN(TestLaunch)
#include "tst_launch_win.moc"
