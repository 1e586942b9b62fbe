/*
 * Registers a font file with Qt unless its family is already known.
 */
#include "shell/fonts.h"

#include <QFontDatabase>

namespace shell {

QStringList addFontIfMissing(const QString &family, const QString &file)
{
    if (QFontDatabase::hasFamily(family))
        return {};
    const int id = QFontDatabase::addApplicationFont(file);
    // Qt gives -1 for a file it cannot load.
    return id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
}

} // namespace shell
