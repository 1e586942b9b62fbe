// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

// Faces the window description names that the platform may lack. Windows has Times New Roman but
// no Monotype Corsiva: its package brings URW's Z003, a calligraphic italic of the same kind, in
// the fonts folder beside the program. It is added for this run only, and only where the designed
// face is missing, so that a machine that has Monotype Corsiva keeps its metrics. Elsewhere the
// system's font packages provide the substitutes (fonts-urw-base35 and fonts-liberation2 on
// Debian, which the program's package depends on), there is no such folder, and nothing is added.
void addSubstituteFonts()
{
    const QString z003 = QCoreApplication::applicationDirPath() + u"/fonts/Z003-MediumItalic.otf"_s;
    if (QFileInfo::exists(z003))
        addFontIfMissing(u"Monotype Corsiva"_s, z003);
}

} // namespace

void setUpApplication()
{
    QCoreApplication::setApplicationName(u"hesap"_s);
    QCoreApplication::setApplicationVersion(QStringLiteral(HESAP_DISPLAY_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(HESAP_APP_ID));
    // The window speaks Turkish whatever the locale, and so do Qt's own texts in it: the dialogs'
    // buttons and the boxes' context menu. Where the translation is not installed they stay in
    // Qt's English.
    installQtTranslation(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    addSubstituteFonts();
}

QTranslator *installQtTranslation(const QString &folder)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(u"qtbase_tr"_s, folder))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator.release();
}

QStringList addFontIfMissing(const QString &family, const QString &file)
{
    if (QFontDatabase::hasFamily(family))
        return {};
    const int id = QFontDatabase::addApplicationFont(file);
    return id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
}

} // namespace shell
