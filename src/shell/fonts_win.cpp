/*
 * Selects Qt's font engine on Windows and supplies a calligraphic face.
 */
#include "shell/fonts.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace shell {

void chooseFontDatabase()
{
    // Qt reads this variable while the application is being constructed; set later, it has no
    // effect.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:nodirectwrite");
}

void addSubstituteFonts()
{
    addFontIfMissing(u"Monotype Corsiva"_s,
                     QCoreApplication::applicationDirPath() + u"/fonts/Z003-MediumItalic.otf"_s);
}

} // namespace shell
