// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#include "shell/description.h"

#include "about/about.h"
#include "calc/calculator.h"
#include "runtime/controls.h"
#include "system/system.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <string_view>

using namespace Qt::StringLiterals;

namespace shell {

namespace {

using enum Kind;
using enum Colour;
using enum FontId;
using namespace runtime::controls;

// Holds the window as constant tables and turns their entries into Qt values. The compiler checks
// the control rows against each other, so a row that breaks a rule stops the build instead of
// showing up in the window. Rows name colours and fonts by enumerator only; colour() and font()
// resolve these at run time, the latter by way of families(), faces() and fontDescription(). Both
// need the QGuiApplication to exist, since they read its palette and the font database.
constexpr WindowDescription form1{u"Form1",          2925, 2265, 6600, 5460, WindowBack,
                                  ToolTipBackground, F0};

// clang-format off
constexpr ControlDescription controls[] = {
    // name                  caption                        left  top   width height tab back        fore               font  handler         accessible name
    {aboutButton,            u"Hakkında",                   4200, 3240, 1935, 375,   12, None,       None,              F1,   about::show},
    {restartButton,          u"Bilgisayarı Yeniden Başlat", 4200, 4680, 1935, 375,   11, None,       None,              F1,   sys::restart},
    {shutDownButton,         u"Bilgisayarı Kapat",          4200, 4200, 1935, 375,   10, None,       None,              F1,   sys::shutDown},
    {quitButton,             u"Çıkış",                      4200, 3720, 1935, 375,    9, None,       None,              F1,   sys::quit},
    {secondOperand,          u"",                            240, 1560, 2535, 405,    7, WindowBack, ToolTipBackground, F2,   {},             u"İkinci sayı"},
    {firstOperand,           u"",                            240,  360, 2535, 375,    5, WindowBack, ToolTipBackground, F2,   {},             u"Birinci sayı"},
    {clearButton,            u"Temizle",                    4200, 2280, 1935, 375,    4, WindowBack, None,              F1,   calc::clear},
    {divideButton,           u"Böl",                        4200, 1800, 1935, 375,    3, WindowBack, None,              F1,   calc::divide},
    {multiplyButton,         u"Çarp",                       4200, 1320, 1935, 375,    2, WindowBack, None,              F1,   calc::multiply},
    {subtractButton,         u"Çıkart",                     4200,  840, 1935, 375,    1, WindowBack, None,              F1,   calc::subtract},
    {addButton,              u"Topla",                      4200,  360, 1935, 375,    0, WindowBack, None,              F1,   calc::add},
    {message,                u"",                            240, 2880, 3255, 735,   17, WindowBack, White,             F3},
    {aboutLine4,             u"",                            240, 5040, 2175, 375,   16, WindowBack, ToolTipBackground, F1},
    {aboutLine3,             u"",                            240, 4680, 2175, 375,   15, WindowBack, White,             F1},
    {aboutLine2,             u"",                            240, 4320, 2175, 375,   14, WindowBack, White,             F1},
    {aboutLine1,             u"",                            240, 3960, 2175, 375,   13, WindowBack, White,             F1},
    {result,                 u"",                            240, 2160, 2535, 375,    8, WindowBack, ToolTipBackground, F2},
    {sign,                   u"",                            240,  960, 2535, 375,    6, WindowBack, ToolTipBackground, F2},
};
// Monotype Corsiva falls back to URW's Z003, a calligraphic italic of the same kind; Times New
// Roman to Liberation Serif, whose metrics are the same.
constexpr std::array<FontDescription, 4> fonts {{
    /* F0 */ {{"Monotype Corsiva", "Z003", "URW Chancery L"}, 8.25, true, 400},
    /* F1 */ {{"Monotype Corsiva", "Z003", "URW Chancery L"}, 9.75, true, 400},
    /* F2 */ {{"Times New Roman", "Liberation Serif", "Tinos", "Nimbus Roman"}, 9.75, false, 400},
    /* F3 */ {{"Times New Roman", "Liberation Serif", "Tinos", "Nimbus Roman"}, 9.75, true, 400},
}};
// clang-format on

// What the rows must agree on, checked as the program compiles.
constexpr bool eachButtonAloneRunsAHandler()
{
    return std::ranges::all_of(controls, [](const ControlDescription &control) {
        // The equality demands both directions: a button without a handler gives true == false,
        // and a label with one false == true. The message row, a label with the default route,
        // passes as false == false.
        return (control.kind == PushButton) == control.route.routed;
    });
}

constexpr bool namesDiffer()
{
    // Starting j below i compares each pair once and no row with itself. Making one side a
    // string_view compares the characters; two plain pointers would compare addresses.
    for (std::size_t i = 0; i < std::size(controls); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (std::string_view(controls[i].name) == controls[j].name)
                return false;
    return true;
}

// Tab indexes run from 0, one a control, as the form designer numbers them.
constexpr bool tabIndexesRunFromZero()
{
    // As many indexes are sought as there are rows, each to be found exactly once, which rules out
    // duplicates, gaps and numbers out of range together. The 18 rows use 0 to 17; a new row takes
    // 18, or the others are renumbered.
    for (int index = 0; index < int(std::size(controls)); ++index)
        if (std::ranges::count(controls, index, &ControlDescription::tabIndex) != 1)
            return false;
    return true;
}

static_assert(eachButtonAloneRunsAHandler(),
              "each button runs a handler, and no other control does");
static_assert(namesDiffer(), "each control has a name of its own");
static_assert(tabIndexesRunFromZero(),
              "each control has a tab index of its own, and they run from 0 without a gap");
static_assert(std::ranges::none_of(controls,
                                   [](const ControlDescription &control) {
                                       return control.kind == Label && control.accessibleName;
                                   }),
              "a label's accessible name is its caption");
// The boxes' rows write {} for the route only to reach the accessible name behind it.
static_assert(std::ranges::all_of(controls,
                                  [](const ControlDescription &control) {
                                      return control.kind != TextBox || control.accessibleName;
                                  }),
              "a box shows no caption: a screen reader needs its name");

} // namespace

const WindowDescription &windowDescription()
{
    return form1;
}

// The span views the constant table without copying it, so it and references to its rows stay
// valid for the whole run.
std::span<const ControlDescription> controlDescriptions()
{
    return controls;
}

QColor colour(Colour colour)
{
    switch (colour) {
    case WindowBack:
        return QColor(40, 72, 128);
    case White:
        return QColor(255, 255, 255);
    case ToolTipBackground:
        // Read from the palette at each call; a colour already handed out does not follow a later
        // change of theme.
        return QGuiApplication::palette().color(QPalette::ToolTipBase);
    case None:
        // None ends in the invalid QColor below, for which isValid() is false; a caller tests that
        // before painting with it.
        break;
    }
    return QColor();
}

const FontDescription &fontDescription(FontId id)
{
    // The enumerator's value is the index, so the table's order must follow FontId: F2 reads entry
    // 2, upright Times New Roman. A new FontId needs an entry in the same place and a larger
    // array.
    return fonts[static_cast<std::size_t>(id)];
}

QStringList faces(FontId id)
{
    QStringList faces;
    for (const char *face : fontDescription(id).faces)
        if (face)
            faces += QString::fromLatin1(face);
    return faces;
}

// The installed list is taken at the first call and kept, so a font file added to the application
// afterwards is not found here. Substitute faces must be added before any font is asked for.
QStringList families(FontId id)
{
    // The families the machine has, read once: without the foundry that the font database names
    // where two have a family ("Z003 [urw]").
    static const QStringList installed = [] {
        QStringList families = QFontDatabase::families();
        // Keeps what stands before the first " [": "Z003 [urw]" becomes "Z003", and a name without
        // a bracket stays whole.
        for (QString &family : families)
            family = family.section(u" ["_s, 0, 0);
        return families;
    }();
    QStringList all = faces(id);
    // The description's order decides, not the machine's: with both Z003 and URW Chancery L
    // installed but no Monotype Corsiva, F0 gives Z003 alone.
    for (const QString &face : all)
        if (installed.contains(face, Qt::CaseInsensitive))
            return {face};
    return all;
}

QFont font(FontId id)
{
    const FontDescription &description = fontDescription(id);
    QFont font;
    font.setFamilies(families(id));
    // The sizes are fractional, which the integer setPointSize could not hold: 9.75 points are 13
    // pixels at 96 dpi, and 8.25 are 11.
    font.setPointSizeF(description.pointSize);
    font.setItalic(description.italic);
    font.setWeight(QFont::Weight(description.weight));
    return font;
}

} // namespace shell
