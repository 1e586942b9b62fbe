// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "runtime/error.h"
#include "runtime/launch.h"
#include "standinhold.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;

// The launcher on Linux and the like: the two power actions start systemctl, found on PATH.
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

Q_DECLARE_METATYPE(runtime::PowerAction)

class TestLaunch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void launch_data();
    void launch();
};

void TestLaunch::launch_data()
{
    QTest::addColumn<runtime::PowerAction>("action");
    QTest::addColumn<QByteArray>("systemctl"); // null: the recording stand-in; empty: none on PATH
    QTest::addColumn<QString>("verb"); // what systemctl is started with
    QTest::addColumn<QString>("why"); // null: it starts; else how the failure's report ends

    const auto shutDown = runtime::PowerAction::ShutDown;
    const auto restart = runtime::PowerAction::Restart;
    QTest::newRow("shut down") << shutDown << QByteArray() << u"poweroff"_s << QString();
    QTest::newRow("restart") << restart << QByteArray() << u"reboot"_s << QString();
    QTest::newRow("no systemctl on PATH") << shutDown << QByteArray("") << u"poweroff"_s
                                          << u"systemctl PATH içinde bulunamadı."_s;
    // The system's own words for why the program did not start: its interpreter is missing.
    QTest::newRow("a systemctl that cannot run") << restart << QByteArray("#!/nonexistent/sh\n")
                                                 << u"reboot"_s << qt_error_string(ENOENT);
}

void TestLaunch::launch()
{
    QFETCH(runtime::PowerAction, action);
    QFETCH(QByteArray, systemctl);
    QFETCH(QString, verb);
    QFETCH(QString, why);

    StandInPath path(systemctl);
    bool raised = false;
    QString said;
    try {
        runtime::launch(action);
    } catch (const runtime::RuntimeException &e) {
        QCOMPARE(e.error(), runtime::RuntimeError::LaunchFailed);
        raised = true;
        said = e.detail();
    }
    QVERIFY2(raised == !why.isNull(), qPrintable(said));
    if (raised) {
        // What did not start, then why; Qt may name the call that failed in between.
        QVERIFY2(said.startsWith(u"systemctl "_s + verb + u": "_s) && said.endsWith(why),
                 qPrintable(said));
        QCOMPARE(path.recorded(), QString());
        return;
    }
    // Not waited for: the launch has returned while systemctl still runs, and it runs on until
    // the test releases it.
    QTRY_COMPARE(path.recorded(), verb + u'\n');
    QCOMPARE(path.hold.ended(), QString());
    path.hold.release();
    QTRY_COMPARE(path.hold.ended(), u"released"_s);
}

QTEST_GUILESS_MAIN(TestLaunch)
#include "tst_launch_unix.moc"
