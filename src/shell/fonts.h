#pragma once

#include <QStringList>

// Faces the window description names that the platform may lack. Windows has Times New Roman but
// no Monotype Corsiva; its package brings URW's Z003, a calligraphic italic of the same kind, in
// the fonts folder beside the program. It is added for this run only, and only where the designed
// face is missing, so that a machine that has Monotype Corsiva keeps its metrics. Elsewhere the
// system's font packages provide the substitutes, and nothing is added.
namespace shell {

// Called once at start-up, before the application is made. On Windows the window keeps the
// font database of GDI, whose whole-pixel metrics the layout is made for: from Qt 6.8 on Qt
// defaults to DirectWrite's, whose fractional metrics at 150 % make the widest caption a pixel
// wider than its button's contents. Nothing to do elsewhere; QT_QPA_PLATFORM, where set, wins.
void chooseFontDatabase();

// Called once at start-up, after the application is made and before the window is built.
void addSubstituteFonts();

// Adds the font file for this run unless the family is installed; returns the families added,
// none when the family was there or the file could not be read.
QStringList addFontIfMissing(const QString &family, const QString &file);

} // namespace shell
