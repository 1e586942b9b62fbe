// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include "design.h"
#include "runtime/controls.h"
#include "runtime/error.h"
#include "runtime/services.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
namespace controls = runtime::controls;

Q_DECLARE_METATYPE(runtime::ButtonName)

// What the recording services record for the computer buttons: their confirmations, their power
// actions, and the end of the program.
inline const QString shutDownPrompt =
        u"ask Bilgisayarınızı Kapatmak istediğinizden Emin misniz? (E/H)"
        u"|Emin misiniz?|H"_s;
inline const QString restartPrompt =
        u"ask Bilgisayarınızı Yeniden Başlatmak istediğinizden Emin misiniz?"
        u" (E/H)|Emin misiniz?|H"_s;
inline const QString shutDownLaunch = u"power ShutDown"_s;
inline const QString restartLaunch = u"power Restart"_s;
inline const QString ended = u"end 0"_s;

// Services that record what the handlers ask of the world in the order asked, instead of doing
// it: "ask PROMPT|TITLE|DEFAULT", "power ShutDown|Restart", "report ERROR|DETAIL" and
// "end STATUS". The input dialog answers what answer holds; a failing launch gives
// launchFailure as its detail.
struct Recorder
{
    QString answer; // what the user answers in the input dialog
    bool launchFails = false;
    static inline const QString launchFailure = u"the launcher's reason"_s;
    QStringList events;

    runtime::Services services()
    {
        runtime::Services services;
        services.inputBox = [this](const QString &prompt, const QString &title,
                                   const QString &defaultAnswer) {
            events += u"ask "_s + prompt + u'|' + title + u'|' + defaultAnswer;
            return answer;
        };
        services.power = [this](runtime::PowerAction action) {
            events += action == runtime::PowerAction::ShutDown ? shutDownLaunch : restartLaunch;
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
    }
};

// A fixture's window, shown and active: its controls by name, and typing into its boxes as a
// user does.
class WindowAccess
{
public:
    QLineEdit *box(runtime::TextBoxName name) const
    {
        return m_window->findChild<QLineEdit *>(QLatin1StringView(name.objectName));
    }
    QLabel *label(runtime::LabelName name) const
    {
        return m_window->findChild<QLabel *>(QLatin1StringView(name.objectName));
    }
    QString caption(runtime::LabelName name) const { return label(name)->text(); }
    QPushButton *button(runtime::ButtonName name) const
    {
        return m_window->findChild<QPushButton *>(QLatin1StringView(name.objectName));
    }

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

protected:
    void showAndActivate(QWidget &window)
    {
        m_window = &window;
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qFatal("%s did not become active", qPrintable(window.objectName()));
    }

private:
    QWidget *m_window = nullptr;
};
