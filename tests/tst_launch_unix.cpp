// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
#include "runtime/launch.h"
#include "standinhold.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;

// The launcher on Linux and the like: the two power command lines start systemctl, found on PATH.
namespace {

// PATH holding nothing but a recording systemctl, for as long as it lives.
struct StandInPath
{
    QTemporaryDir dir;
    QString log = dir.filePath(u"systemctl.log"_s);
    StandInHold hold{dir.filePath(u"release"_s)};
    QByteArray savedPath = qgetenv("PATH");

    // The recording stand-in, or a systemctl with the given content.
    explicit StandInPath(const QByteArray &systemctl = {})
    {
        const QString program = dir.filePath(u"systemctl"_s);
        if (systemctl.isNull()) {
            QFile::copy(QStringLiteral(HESAP_STAND_INS "/systemctl"), program);
        } else if (!systemctl.isEmpty()) {
            QFile file(program);
            if (!file.open(QIODevice::WriteOnly) || file.write(systemctl) != systemctl.size())
                qFatal("cannot write %s", qPrintable(program));
            file.setPermissions(file.permissions() | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(dir.path()));
        qputenv("HESAP_SYSTEMCTL_LOG", QFile::encodeName(log));
        qputenv("HESAP_SYSTEMCTL_HOLD", QFile::encodeName(hold.file));
    }
    ~StandInPath()
    {
        hold.release();
        qputenv("PATH", savedPath);
        qunsetenv("HESAP_SYSTEMCTL_HOLD");
    }

    QString recorded() const
    {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

} // namespace

class TestLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void launch_data();
    void launch();
    void launchFailureSaysWhatAndWhy_data();
    void launchFailureSaysWhatAndWhy();
};

void TestLaunch::launch_data()
{
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QString>("recorded"); // null: the launch raises the error

    QTest::newRow("shut down") << u"C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 1"_s
                               << u"poweroff\n"_s;
    QTest::newRow("restart") << u"C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 2"_s
                             << u"reboot\n"_s;
    QTest::newRow("program name in any case")
            << u"c:\\windows\\system32\\rundll32.exe shell32.dll,SHExitWindowsEx 1"_s
            << u"poweroff\n"_s;
    QTest::newRow("another action")
            << u"C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 0"_s << QString();
    QTest::newRow("no path") << u"RUNDLL32.EXE shell32.dll,SHExitWindowsEx 1"_s << QString();
    QTest::newRow("another program")
            << u"C:\\WINDOWS\\NOTEPAD.EXE shell32.dll,SHExitWindowsEx 1"_s << QString();
    QTest::newRow("more after the action")
            << u"C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 1; systemctl halt"_s
            << QString();
    QTest::newRow("two blanks") << u"C:\\WINDOWS\\RUNDLL32.EXE  shell32.dll,SHExitWindowsEx 1"_s
                                << QString();
    QTest::newRow("a bare program") << u"systemctl"_s << QString();
    QTest::newRow("empty") << QString() << QString();
}

void TestLaunch::launch()
{
    QFETCH(QString, commandLine);
    QFETCH(QString, recorded);

    StandInPath path;
    bool failed = false;
    try {
        runtime::launch(commandLine, runtime::WindowStyle::Minimised);
    } catch (const runtime::RuntimeException &e) {
        QCOMPARE(e.error(), runtime::RuntimeError::LaunchFailed);
        // The report names the line it could not carry out.
        QVERIFY2(e.detail().startsWith(commandLine + u": "_s), qPrintable(e.detail()));
        failed = true;
    }
    QCOMPARE(failed, recorded.isNull());
    if (failed) {
        QTest::qWait(100);
        QCOMPARE(path.recorded(), QString());
    } else {
        // Not waited for: the launch has returned while systemctl still runs, and it runs on
        // until the test releases it.
        QTRY_COMPARE(path.recorded(), recorded);
        QCOMPARE(path.hold.ended(), QString());
        path.hold.release();
        QTRY_COMPARE(path.hold.ended(), u"released"_s);
    }
}

void TestLaunch::launchFailureSaysWhatAndWhy_data()
{
    QTest::addColumn<QByteArray>("systemctl"); // empty: none on PATH
    QTest::addColumn<QString>("why"); // how the report ends

    QTest::newRow("no systemctl on PATH")
            << QByteArray("") << u"systemctl PATH içinde bulunamadı."_s;
    // The system's own words for why the program did not start: its interpreter is missing.
    QTest::newRow("a systemctl that cannot run")
            << QByteArray("#!/nonexistent/sh\n") << qt_error_string(ENOENT);
}

void TestLaunch::launchFailureSaysWhatAndWhy()
{
    QFETCH(QByteArray, systemctl);
    QFETCH(QString, why);

    StandInPath path(systemctl);
    QString said;
    try {
        runtime::launch(u"C:\\WINDOWS\\RUNDLL32.EXE shell32.dll,SHExitWindowsEx 2"_s,
                        runtime::WindowStyle::Minimised);
    } catch (const runtime::RuntimeException &e) {
        QCOMPARE(e.error(), runtime::RuntimeError::LaunchFailed);
        said = e.detail();
    }
    // What did not start, then why; Qt may name the call that failed in between.
    QVERIFY2(said.startsWith(u"systemctl reboot: "_s) && said.endsWith(why), qPrintable(said));
}

QTEST_GUILESS_MAIN(TestLaunch)
#include "tst_launch_unix.moc"
