// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

#include <QStringList>

class QTranslator;

// The application's set-up, once the QApplication exists and before the window is built.
namespace shell {

// Names and versions the application, installs Qt's Turkish translation and adds the substitute
// faces the platform lacks.
void setUpApplication();

// Installs Qt's own texts in Turkish (qtbase_tr.qm) from the folder. Returns the translator, which
// the application owns, or nothing when the folder has no translation.
QTranslator *installQtTranslation(const QString &folder);

// Adds the font file for this run unless the family is installed; returns the families added,
// none when the family was there or the file could not be read.
QStringList addFontIfMissing(const QString &family, const QString &file);

} // namespace shell
