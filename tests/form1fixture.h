// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "runtime/controls.h"
#include "shell/form1.h"
#include "shell/windowsystem.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
namespace controls = runtime::controls;

Q_DECLARE_METATYPE(runtime::ButtonName)

// Every label and every button, in the order of their object names.
inline constexpr runtime::LabelName allLabels[] = {
        controls::sign,       controls::result,     controls::aboutLine1, controls::aboutLine2,
        controls::aboutLine3, controls::aboutLine4, controls::message};
inline constexpr runtime::ButtonName allButtons[] = {
        controls::addButton,      controls::subtractButton, controls::multiplyButton,
        controls::divideButton,   controls::clearButton,    controls::quitButton,
        controls::shutDownButton, controls::restartButton,  controls::aboutButton};

// The platform the program chooses, chosen here too before QTEST_MAIN makes the application.
inline const bool platformChosen = (shell::choosePlatform(), true);

// What the fixture records for the computer buttons: their confirmations, their power actions,
// and the end of the program.
inline const QString shutDownPrompt =
        u"ask Bilgisayarınızı Kapatmak istediğinizden Emin misniz? (E/H)"
        u"|Emin misiniz?|H"_s;
inline const QString restartPrompt =
        u"ask Bilgisayarınızı Yeniden Başlatmak istediğinizden Emin misiniz?"
        u" (E/H)|Emin misiniz?|H"_s;
inline const QString shutDownLaunch = u"power ShutDown"_s;
inline const QString restartLaunch = u"power Restart"_s;
inline const QString ended = u"end 0"_s;

// The real Form1, shown and active, with services that record what the handlers ask of the world
// in the order asked, instead of doing it: "ask PROMPT|TITLE|DEFAULT", "power ShutDown|Restart",
// "report ERROR|DETAIL" and "end STATUS". A failing launch gives launchFailure as its detail.
struct Form1Fixture
{
    QString answer; // what the user answers in the input dialog
    bool launchFails = false;
    static inline const QString launchFailure = u"the launcher's reason"_s;
    QStringList events;
    shell::Form1 form{[this](QWidget &) {
        runtime::Services services;
        services.inputBox = [this](const QString &prompt, const QString &title,
                                   const QString &defaultAnswer) {
            events += u"ask "_s + prompt + u'|' + title + u'|' + defaultAnswer;
            return answer;
        };
        services.power = [this](runtime::PowerAction action) {
            events += action == runtime::PowerAction::ShutDown ? u"power ShutDown"_s
                                                               : u"power Restart"_s;
            if (launchFails)
                runtime::raise(runtime::RuntimeError::LaunchFailed, launchFailure);
        };
        services.report = [this](runtime::RuntimeError error, const QString &detail) {
            events += u"report "_s + runtime::errorName(error) + u'|' + detail;
        };
        services.end = [this](int status) {
            events += u"end "_s + QString::number(status);
        };
        return services;
    }};

    Form1Fixture()
    {
        form.show();
        form.activateWindow();
        if (!QTest::qWaitForWindowActive(&form))
            qFatal("Form1 did not become active");
    }

    QLineEdit *box(runtime::TextBoxName name) const
    {
        return form.findChild<QLineEdit *>(QLatin1StringView(name.objectName));
    }
    QLabel *label(runtime::LabelName name) const
    {
        return form.findChild<QLabel *>(QLatin1StringView(name.objectName));
    }
    QString caption(runtime::LabelName name) const { return label(name)->text(); }
    QPushButton *button(runtime::ButtonName name) const
    {
        return form.findChild<QPushButton *>(QLatin1StringView(name.objectName));
    }

    void click(runtime::ButtonName name) const { QTest::mouseClick(button(name), Qt::LeftButton); }

    // Replaces the box's text as a user would: typing what the key filter lets through, pasting
    // anything else (letters, line breaks). Whether the box then holds the text, said when not:
    // a test goes no further with a box that holds something else, QVERIFY(f.enter(...)).
    [[nodiscard]] bool enter(runtime::TextBoxName name, const QString &text) const
    {
        QLineEdit *target = box(name);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(target, Qt::Key_Delete);
        const bool typeable = std::all_of(text.begin(), text.end(),
                                          [](QChar c) { return c >= u' ' && c <= u'9'; });
        if (typeable) {
            QTest::keyClicks(target, text);
        } else {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        }
        if (target->text() == text)
            return true;
        qWarning("%s holds \"%s\", not \"%s\"", name.objectName, qPrintable(target->text()),
                 qPrintable(text));
        return false;
    }
};
