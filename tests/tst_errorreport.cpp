// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
// The runtime's report of a run-time error that no failure path caught, in the real report box:
// what failed and why, and then the end of the program with status 1.
#include "form1fixture.h"

#include <QMessageBox>
#include <QTimer>

#include <string_view>

using namespace Qt::StringLiterals;

class TestErrorReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runtimeReportsAnUncaughtError_data();
    void runtimeReportsAnUncaughtError();
};

void TestErrorReport::runtimeReportsAnUncaughtError_data()
{
    QTest::addColumn<runtime::ButtonName>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("detail");

    // "Temizle" arms no failure path: a control that refuses its caption reaches the runtime.
    QTest::newRow("Temizle, a label gone")
            << design::button(u"Temizle") << u"Çalışma zamanı hatası: Denetim işlemi reddetti"_s
            << QString();
    // A shut-down that cannot be started says what and why.
    QTest::newRow("Bilgisayarı Kapat, a failed launch")
            << design::button(u"Bilgisayarı Kapat")
            << u"Çalışma zamanı hatası: Program başlatılamadı"_s
            << u"systemctl poweroff: systemctl PATH içinde bulunamadı."_s;
}

void TestErrorReport::runtimeReportsAnUncaughtError()
{
    QFETCH(runtime::ButtonName, button);
    QFETCH(QString, text);
    QFETCH(QString, detail);

    // The real report box; the run-time error is reported first, then the program ends with 1.
    QList<int> endedWith;
    shell::Form1 form([&](QWidget &window) {
        runtime::Services services = runtime::realServices(window);
        services.inputBox = [](const QString &, const QString &, const QString &) {
            return u"E"_s;
        };
        services.power = [&](runtime::PowerAction) {
            runtime::raise(runtime::RuntimeError::LaunchFailed, detail);
        };
        services.end = [&](int status) {
            endedWith += status;
        };
        return services;
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto pushButton = [&form](runtime::ButtonName name) {
        return form.findChild<QPushButton *>(QLatin1StringView(name.objectName));
    };
    const auto label = [&form](runtime::LabelName name) {
        return form.findChild<QLabel *>(QLatin1StringView(name.objectName));
    };
    QTest::mouseClick(pushButton(design::button(u"Hakkında")), Qt::LeftButton);
    delete label(controls::aboutLine2);

    QString shownText, shownDetail;
    qsizetype endsBeforeTheReport = -1;
    QTimer::singleShot(0, &form, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            shownText = box->text();
            shownDetail = box->informativeText();
            endsBeforeTheReport = endedWith.size();
            box->accept();
        }
    });
    QTest::mouseClick(pushButton(button), Qt::LeftButton);
    QCOMPARE(shownText, text);
    QCOMPARE(shownDetail, detail);
    QCOMPARE(endsBeforeTheReport, 0);
    QCOMPARE(endedWith, QList<int>({1}));
    if (std::string_view(button.objectName) == design::button(u"Temizle").objectName) {
        // What came before the error was done; what came after it was not.
        QCOMPARE(label(controls::aboutLine1)->text(), QString());
        QCOMPARE(label(controls::aboutLine3)->text(), QStringLiteral(HESAP_ABOUT_WEB));
    }
}

QTEST_MAIN(TestErrorReport)
#include "tst_errorreport.moc"
