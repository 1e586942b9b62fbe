// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// The font thread of start-up: whatever it is told, or not, it has ended by the time it is
// finished or destroyed, and it does nothing it was not told to.
#include "shell/fontwarmup.h"

#include <QStringList>
#include <QTest>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

class TestFontWarmUp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fontThreadEndsWhateverItIsTold_data();
    void fontThreadEndsWhateverItIsTold();
};

namespace fontSteps {

// What the font thread's steps did, in order. The font list takes its time, so that a thread
// still loading it is seen.
std::mutex mutex;
QStringList done;
std::atomic<bool> loading = false;

void record(const QString &step)
{
    const std::lock_guard lock(mutex);
    done += step;
}

constexpr shell::FontWarmUp::Steps recorded{
        [] { record(u"configuration"_s); },
        [] {
            loading = true;
            QThread::msleep(50);
            record(u"font list"_s);
        },
};

} // namespace fontSteps

void TestFontWarmUp::fontThreadEndsWhateverItIsTold_data()
{
    QTest::addColumn<bool>("built");
    QTest::addColumn<bool>("finished");
    QTest::addColumn<QStringList>("done");
    const QStringList both{u"configuration"_s, u"font list"_s}, configuration{u"configuration"_s};
    QTest::newRow("told the application exists, then finished") << true << true << both;
    // As when the window system does not open: main() returns before the application exists.
    QTest::newRow("never told, finished") << false << true << configuration;
    QTest::newRow("never told, destroyed") << false << false << configuration;
    QTest::newRow("told, destroyed") << true << false << both;
}

void TestFontWarmUp::fontThreadEndsWhateverItIsTold()
{
    // The thread waits to be told what to do after the configuration. Whatever it is told, or
    // not, it has ended by the time finish() or the destructor returns: what it did is all done,
    // and it loads no font list it was not told to.
    QFETCH(bool, built);
    QFETCH(bool, finished);
    QFETCH(QStringList, done);
    fontSteps::done.clear();
    fontSteps::loading = false;
    {
        shell::FontWarmUp warmUp(fontSteps::recorded);
        if (built) {
            warmUp.applicationBuilt();
            // Finished only once the font list is on its way, which finish() then waits for.
            while (!fontSteps::loading)
                std::this_thread::yield();
        }
        if (finished) {
            warmUp.finish();
            QCOMPARE(fontSteps::done, done);
            warmUp.applicationBuilt(); // too late: nothing more is done
        }
    }
    const std::lock_guard lock(fontSteps::mutex);
    QCOMPARE(fontSteps::done, done);
}

QTEST_GUILESS_MAIN(TestFontWarmUp)
#include "tst_fontwarmup.moc"
