// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "runtime/services.h"

#include "runtime/launch.h"

#include <QCoreApplication>
#include <QDialog>
#include <QInputDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace runtime {

namespace {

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
        QInputDialog dialog(&window);
        dialog.setInputMode(QInputDialog::TextInput);
        dialog.setWindowTitle(title);
        dialog.setLabelText(prompt);
        dialog.setTextValue(defaultAnswer);
        return execOver(window, dialog) == QDialog::Accepted ? dialog.textValue() : QString();
    };
    services.power = launch;
    services.end = [&window](int status) {
        // Hidden first, so that no click or key reaches the window while the loop winds down.
        window.hide();
        QCoreApplication::exit(status);
    };
    services.report = [&window](RuntimeError error, const QString &detail) {
        QMessageBox box(QMessageBox::Critical, u"Hesap"_s,
                        u"Çalışma zamanı hatası: %1"_s.arg(errorName(error)), QMessageBox::Ok,
                        &window);
        box.setInformativeText(detail);
        execOver(window, box);
    };
    return services;
}

} // namespace runtime
