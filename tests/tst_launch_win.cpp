// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
#include "runtime/launch.h"
#include "standinhold.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <qt_windows.h>

using namespace Qt::StringLiterals;

// The launcher on Windows: the two power command lines start the system folder's shutdown.exe.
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

} // namespace

class TestLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void launch_data();
    void launch();
    void launchFailureSaysWhatAndWhy();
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
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<runtime::WindowStyle>("style");
    QTest::addColumn<QString>("arguments"); // null: the launch raises the error
    QTest::addColumn<int>("show"); // the show command shutdown.exe was given

    const auto minimised = runtime::WindowStyle::Minimised;
    QTest::newRow("shut down") << u"C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 1"_s
                               << minimised << u"/s /t 0"_s << SW_SHOWMINIMIZED;
    QTest::newRow("restart") << u"C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 2"_s
                             << minimised << u"/r /t 0"_s << SW_SHOWMINIMIZED;
    QTest::newRow("program name in any case")
            << u"c:\\windows\\system32\\rundll32.exe shell32.dll,SHExitWindowsEx 1"_s << minimised
            << u"/s /t 0"_s << SW_SHOWMINIMIZED;
    // The style reaches the program as it is given.
    QTest::newRow("restart, normal window")
            << u"C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 2"_s
            << runtime::WindowStyle::Normal << u"/r /t 0"_s << SW_SHOWNORMAL;
    QTest::newRow("another action") << u"C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 0"_s
                                    << minimised << QString() << 0;
    QTest::newRow("no path") << u"RUNDLL32.EXE shell32.dll,SHExitWindowsEx 1"_s << minimised
                             << QString() << 0;
    QTest::newRow("another program") << u"C:\\WINDOWS\\NOTEPAD.EXE shell32.dll,SHExitWindowsEx 1"_s
                                     << minimised << QString() << 0;
    QTest::newRow("more after the action")
            << u"C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 1 & shutdown /p"_s
            << minimised << QString() << 0;
    QTest::newRow("two blanks") << u"C:\\WINDOWS\\RUNDLL32.EXE  shell32.dll,SHExitWindowsEx 1"_s
                                << minimised << QString() << 0;
    QTest::newRow("shutdown.exe itself")
            << u"C:\\WINDOWS\\system32\\shutdown.exe /s /t 0"_s << minimised << QString() << 0;
    QTest::newRow("empty") << QString() << minimised << QString() << 0;
}

void TestLaunch::launch()
{
    QFETCH(QString, commandLine);
    QFETCH(runtime::WindowStyle, style);
    QFETCH(QString, arguments);
    QFETCH(int, show);

    StandInLog log;
    bool failed = false;
    try {
        runtime::launch(commandLine, style);
    } catch (const runtime::RuntimeException &e) {
        QCOMPARE(e.error(), runtime::RuntimeError::LaunchFailed);
        // The report names the line it could not carry out.
        QCOMPARE(e.detail(), commandLine + u": bu komut satırının bu sistemde karşılığı yok."_s);
        failed = true;
    }
    QCOMPARE(failed, arguments.isNull());
    if (failed) {
        QTest::qWait(200);
        QCOMPARE(log.recorded(), QString());
    } else {
        // Not waited for: the launch has returned while shutdown.exe still runs, and it runs on
        // until the test releases it.
        const QString exe = shutdownExe();
        QTRY_COMPARE(log.recorded(),
                     u"%1|\"%1\" %2|%3\n"_s.arg(exe, arguments, QString::number(show)));
        QCOMPARE(log.hold.ended(), QString());
        log.hold.release();
        QTRY_COMPARE(log.hold.ended(), u"released"_s);
    }
}

void TestLaunch::launchFailureSaysWhatAndWhy()
{
    // With no shutdown.exe in the system folder the start fails, and the report gives the
    // program, its arguments and the system's own words for why. The suite runs alone (CTest's
    // RUN_SERIAL): nothing else launches while the stand-in is away, and with the stand-in away
    // nothing at all can be started in its place.
    const QString exe = shutdownExe();
    MovedAway standIn(exe, exe + u".away"_s);
    QVERIFY(standIn.moved());
    QString said;
    try {
        runtime::launch(u"C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 2"_s,
                        runtime::WindowStyle::Minimised);
    } catch (const runtime::RuntimeException &e) {
        QCOMPARE(e.error(), runtime::RuntimeError::LaunchFailed);
        said = e.detail();
    }
    QVERIFY(standIn.putBack());

    wchar_t *text = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                           FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, ERROR_FILE_NOT_FOUND, 0, reinterpret_cast<wchar_t *>(&text), 0,
                   nullptr);
    const QString notFound = QString::fromWCharArray(text).trimmed();
    LocalFree(text);
    QVERIFY(!notFound.isEmpty());
    QCOMPARE(said, u"%1 /r /t 0: %2"_s.arg(exe, notFound));
}

QTEST_GUILESS_MAIN(TestLaunch)
#include "tst_launch_win.moc"
