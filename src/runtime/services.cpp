// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "runtime/services.h"

#include "runtime/launch.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace runtime {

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
        return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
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
        box.exec();
    };
    return services;
}

} // namespace runtime
