// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 Hesap Geliştiricileri
// Licensed under the GNU General Public License, version 3 or later.
#pragma once

class QLineEdit;

// An operand box: one of the two line edits that the calculator commands read their operands
// from. What a box takes:
//
// - Typed characters up to "9" in character order: the digits, the blank and the signs below them
//   (! " # $ % & ' ( ) * + , - . /). Every character after "9" (letters, other scripts' digits,
//   the other signs, invisible characters) is discarded as it is typed, and the other characters
//   of the same key press still go in. Whatever a line edit would insert is screened: a key press's
//   text unless the chord is a shortcut (Ctrl or Ctrl+Shift alone: Ctrl+C, Ctrl+V...), so Alt,
//   AltGr (Ctrl+Alt on Windows) and Meta chords are screened too.
// - The control keys keep their usual effect: Backspace, Delete, the arrows, the clipboard
//   shortcuts. Enter and Escape do nothing to the window (there is no default or cancel button).
// - Text an input method commits (a compose sequence, a dead key, a character picked from a
//   list) is screened the same way, and no control character of it goes in, not even one below
//   "9" such as Escape or Tab: a box never holds an invisible control character.
// - Pasted and dropped text is taken as it stands, letters included; the calculator commands
//   refuse a text that does not read as a number.
// - At most 4096 characters, counted as Unicode counts them (code points: a character outside the
//   BMP, an emoji, is one), longer than any number a user means (a Double written out in full has
//   some 310 digits): a longer paste, drop or commit is refused whole, never cut short into a
//   different number. A paste by key (Ctrl+V, Shift+Insert) or middle button reads the clipboard
//   once and takes what it read; one whose clipboard holds more than four bytes for each of them
//   (the most a character takes in UTF-8) is refused without making a text of it.
namespace shell {

inline constexpr int maxOperandLength = 4096;

// Makes the line edit an operand box: gives it its length bound and screens what goes into it.
void makeOperandBox(QLineEdit &box);

} // namespace shell
