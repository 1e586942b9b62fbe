// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "runtime/services.h"

#include "runtime/launch.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace runtime {

bool onWayland()
{
    return QGuiApplication::platformName().startsWith(u"wayland");
}

namespace {

// Qt 6.4's Wayland client aborts now and then when a window is hidden just after it was drawn
// ("wl_proxy_unref: Assertion 'proxy->refcount > 0' failed"): its thread that takes the
// compositor's answer to the last frame, and the main thread hiding the window, both destroy the
// object of that answer. A dialog answered as soon as its answer was typed was hidden so. On
// Wayland a dialog therefore closes only once the answer to its last frame has come, which the
// next update Qt delivers follows, and at most 200 ms later where it does not come (a compositor
// that is not drawing the window). The first answer given stands.
template<typename Base> class WaylandSafeDialog : public Base
{
public:
    using Base::Base;

    void done(int result) override
    {
        if (m_closing)
            return;
        QWindow *window = this->windowHandle();
        if (!onWayland() || !window || !this->isVisible()) {
            Base::done(result);
            return;
        }
        m_closing = true;
        m_result = result;
        window->installEventFilter(this);
        window->requestUpdate();
        QTimer::singleShot(200, this, [this] { finish(); });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_closing && watched == this->windowHandle() &&
            event->type() == QEvent::UpdateRequest) {
            finish();
            return true; // the dialog is going: nothing more is drawn, and no frame awaited
        }
        return Base::eventFilter(watched, event);
    }

private:
    void finish()
    {
        if (QWindow *window = this->windowHandle())
            window->removeEventFilter(this);
        if (m_closing) {
            m_closing = false;
            Base::done(m_result);
        }
    }

    bool m_closing = false; // an answer waits for the frame
    int m_result = 0;
};

// Shows the dialog over the window and waits for its answer. Qt keeps the pointer and the keys
// from a window that a modal dialog blocks, but not assistive technology: its actions reach the
// controls directly (AT-SPI's Press clicks a button behind the dialog). So while the dialog is
// open the window's controls are disabled, as Windows disables a modal dialog's owner, and
// afterwards the focus goes back where it was. (The window itself stays enabled: that would
// disable the dialog, its child, too.)
int execOver(QWidget &window, QDialog &dialog)
{
    const QPointer<QWidget> focus = window.focusWidget();
    QList<QPointer<QWidget>> disabled;
    for (QWidget *control : window.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow() && control->isEnabled()) {
            control->setEnabled(false);
            disabled += control;
        }
    }
    const int result = dialog.exec();
    for (const QPointer<QWidget> &control : std::as_const(disabled))
        if (control)
            control->setEnabled(true);
    if (focus)
        focus->setFocus();
    return result;
}

} // namespace

Services realServices(QWidget &window)
{
    Services services;
    services.inputBox = [&window](const QString &prompt, const QString &title,
                                  const QString &defaultAnswer) {
        WaylandSafeDialog<QInputDialog> dialog(&window);
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setTextValue(defaultAnswer);
        return execOver(window, dialog) == QDialog::Accepted ? dialog.textValue() : QString();
    };
    services.power = launch;
    services.end = [&window](int status) {
        // No click or key reaches the window while the loop winds down: it is hidden first. Not on
        // Wayland, where hiding it can abort Qt 6.4 (above) and the window goes away with the
        // program, which ends there without Qt's teardown (shell/windowsystem.h): there it is
        // disabled.
        if (onWayland())
            window.setEnabled(false);
        else
            window.hide();
        QCoreApplication::exit(status);
    };
    services.report = [&window](RuntimeError error, const QString &detail) {
        WaylandSafeDialog<QMessageBox> box(QMessageBox::Critical, u"Hesap"_s,
                                           u"Çalışma zamanı hatası: %1"_s.arg(errorName(error)),
                                           QMessageBox::Ok, &window);
        box.setInformativeText(detail);
        execOver(window, box);
    };
    return services;
}

} // namespace runtime
