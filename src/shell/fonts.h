#pragma once

#include <QStringList>

// Faces the window description names that the platform may lack. Windows has Times New Roman but
// no Monotype Corsiva; its package brings URW's Z003, a calligraphic italic of the same kind, in
// the fonts folder beside the program. It is added for this run only, and only where the designed
// face is missing, so that a machine that has Monotype Corsiva keeps its metrics. Elsewhere the
// system's font packages provide the substitutes, and nothing is added.
namespace shell {

// Called once at start-up, after the application is made and before the window is built.
void addSubstituteFonts();

// Adds the font file for this run unless the family is installed; returns the families added,
// none when the family was there or the file could not be read.
QStringList addFontIfMissing(const QString &family, const QString &file);

} // namespace shell
